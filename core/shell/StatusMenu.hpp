#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuTarget.hpp"
#include "core/base/Date.hpp"
#include "core/configuration/HotKey.hpp"
#include "core/configuration/StripPreferences.hpp"
#include "core/shell/StatusMenuEntry.hpp"
#include "core/shell/StripPause.hpp"
#include "core/shell/UpdateReminder.hpp"

namespace vz {

// The status menu's rows for the state at the moment it opens. The menu keeps nothing between
// openings: it is built again from a fresh state each time.
struct StatusMenu {
    // What the menu is built from.
    struct State {
        HotKey hotKey = HotKey::defaultHotKey();
        HotKey searchHotKey = StripPreferences::defaultSearchHotKey();
        bool isTrusted = false;
        // The app the strip serves.
        std::optional<MenuTarget> target;
        StripPause pause;
        // The moment of opening.
        Date now{};
        // Whether the update controller holds a started updater, its reminder, and whether
        // in-app updates are enabled.
        bool hasUpdater = false;
        UpdateReminder reminder;
        bool updatesEnabled = false;
        // The program's short version ("CFBundleShortVersionString"), when it has one.
        std::optional<std::string> version;
    };

    // The snooze end as a time of day in the user's short style.
    using TimeText = std::function<std::string(Date)>;

    static constexpr const char* title = "Vuviduzo";

    // The rows in order. The update row is preceded by the version line of a beta build (a
    // note), and is left out when updates are enabled but no updater was made.
    static std::vector<StatusMenuEntry> entries(const State& state, const TimeText& timeText);
};

}  // namespace vz
