#pragma once

#include <optional>
#include <string>

namespace vz {

// Whether an update found on schedule waits for the user, and what the status menu shows for it.
struct UpdateReminder {
    bool isPending = false;

    // A scheduled update is shown by the updater itself only when the app has immediate focus;
    // otherwise the gentle reminder takes over.
    static bool frameworkShowsScheduledUpdate(bool immediateFocus) { return immediateFocus; }

    void willShow(bool handledByFramework, bool userInitiated) {
        if (!handledByFramework && !userInitiated) {
            isPending = true;
        }
    }
    void clear() { isPending = false; }

    std::string menuTitle() const { return isPending ? "Update Available…" : "Check for Updates…"; }
    std::optional<std::string> menuSymbol() const {
        if (isPending) {
            return "arrow.down.circle";
        }
        return std::nullopt;
    }

    bool operator==(const UpdateReminder&) const = default;
};

}  // namespace vz
