#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace vz {

// The platform can report this process as trusted for accessibility while refusing it every
// read (after an update of the program, for instance). This record tells that state from the
// outcomes of menu scans, and decides when to tell the user, once, how to mend it.
struct AccessHealth {
    // The verdict of a one-shot check.
    enum class Verdict : std::uint8_t {
        ok,
        notAllowed,
        broken,
    };

    // How many distinct apps must read as nothing before access counts as broken.
    static constexpr int threshold = 3;
    // What the user is told about the broken state.
    static constexpr std::string_view fixNote =
        "Accessibility support is on, but your apps aren’t showing Vuviduzo their menus. This can "
        "happen after an update. Turn assistive technologies off and on again in your desktop’s "
        "accessibility settings, then reopen the apps.";

    // Process ids whose menus read as nothing while trusted, since the last success.
    std::set<std::int32_t> failedApps{};
    // Whether the broken state has been reported since the last reset.
    bool notified = false;

    bool isBroken() const { return failedApps.size() >= static_cast<std::size_t>(threshold); }

    // Feeds the outcome of one scan: `items` is the number of items found, none when no menu bar
    // could be read. True exactly when this call makes the state broken and it had not been
    // reported yet. A successful scan or missing trust starts over.
    bool record(std::optional<std::int32_t> pid, bool trusted, std::optional<int> items);

    // A one-shot verdict over the item counts of a few recent scans.
    static Verdict verdict(bool trusted, const std::vector<std::optional<int>>& items);

    bool operator==(const AccessHealth&) const = default;
};

}  // namespace vz
