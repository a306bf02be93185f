#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/configuration/StripPreferences.hpp"

namespace vz {

// An app that opens its own panel when the pointer rests on the notch.
struct NotchApp {
    std::string bundleID;
    bool operator==(const NotchApp&) const = default;
};

// The two ways out when another notch app runs: stop opening the strip from the notch (the hot
// key and the menu-bar icon still open it), or move the strip to the bottom of the screen. Each
// changes one preference.
class NotchAppFix {
  public:
    enum Value { shortcutOnly, bottom };

    constexpr NotchAppFix(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 2> allCases() { return {shortcutOnly, bottom}; }
    static std::optional<NotchAppFix> fromRaw(std::string_view raw);
    std::string rawValue() const;
    // The button's title, its tooltip, and what is announced once it is applied.
    std::string title() const;
    std::string help() const;
    std::string announcement() const;
    // The preferences with the fix's one field changed.
    StripPreferences apply(StripPreferences prefs) const;

  private:
    Value value_;
};

// The notice that another app may open from the notch together with the strip.
struct NotchAppNotice {
    static constexpr std::string_view text =
        "Another app that may also open from the notch is running, so both could open at once. "
        "Nothing changes unless you pick one of these:";

    std::vector<NotchApp> apps;
    std::vector<NotchAppFix> fixes{NotchAppFix::shortcutOnly, NotchAppFix::bottom};

    bool operator==(const NotchAppNotice&) const = default;
};

// The apps that may open from the notch at the same time as the strip.
struct NotchApps {
    NotchApps() = delete;

    // The known notch apps. A table of bundle ids: adding an app needs no other change.
    static const std::vector<NotchApp>& known();
    // The known apps, in the known list's order, whose bundle id equals one of the running bundle
    // ids without regard to case; absent running ids are ignored.
    static std::vector<NotchApp> running(const std::vector<std::optional<std::string>>& running,
                                         const std::vector<NotchApp>& known);
    // Whether the preferences open the strip from the notch: hovering opens it, at the top.
    static bool opensOnNotchHover(const StripPreferences& prefs);
    // The notice, exactly when such apps run, a screen the strip may use has a notch hover zone,
    // and the preferences open the strip from the notch.
    static std::optional<NotchAppNotice> notice(const std::vector<NotchApp>& running,
                                                const StripPreferences& prefs, bool hasHoverZone);
};

}  // namespace vz
