#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/Date.hpp"
#include "core/configuration/StripPreferences.hpp"
#include "core/settings/AppDisplayName.hpp"
#include "core/settings/ThemeScene.hpp"
#include "core/shell/LoginItemStatus.hpp"
#include "core/shell/StripPause.hpp"

namespace vz {

// The rules and texts of the settings window's General page: when the program starts, where and
// how the strip opens, when it hides, the apps it is off for, and the update channel. The page
// keeps no state of its own; each rule here turns the model's published values into what a row
// shows, or a control's new value into the whole value the page assigns back to the model.
struct GeneralPage {
    GeneralPage() = delete;

    struct Section {
        static constexpr const char* startup = "Startup";
        static constexpr const char* opening = "Opening";
        static constexpr const char* hiding = "Hiding";
        static constexpr const char* turnedOff = "Turned off";
        static constexpr const char* updates = "Updates";
    };

    // ---- Startup ---------------------------------------------------------------------------

    static constexpr const char* loginTitle = "Open Vuviduzo at login";
    static constexpr const char* loginHelp =
        "Vuviduzo starts when you log in, so the strip is ready.";
    static constexpr const char* whyTitle = "Why?";
    static constexpr const char* staleText = "An earlier Vuviduzo autostart entry is still on.";
    static constexpr const char* turnOff = "Turn Off";

    // What the Startup section shows for a login-item state.
    struct LoginRows {
        // The switch: on while registered (or waiting for approval); enabled only for a copy
        // that may switch the item.
        bool toggleOn = false;
        bool toggleEnabled = false;
        // The line under the switch, and whether the collapsed "Why?" group follows it.
        std::optional<std::string> explanation;
        bool showsWhy = false;
        // The row that offers to turn off an item an earlier copy left on.
        bool showsStale = false;

        bool operator==(const LoginRows&) const = default;
    };
    static LoginRows loginRows(LoginItemStatus status, bool canToggle);

    // ---- Opening ---------------------------------------------------------------------------

    static constexpr const char* screenTitle = "Show strip on";
    static constexpr const char* positionTitle = "Strip position";
    static constexpr const char* hoverTitle = "Open from the notch (rest the pointer or click)";
    static constexpr Size placementSize{496, 150};
    static constexpr double placementScale = 0.5;
    static constexpr int placementKeys = 4;

    // The placement preview: the strip at the stored position, in the stored theme, tagged with
    // the stored screen choice (named as it is where no display has a notch, for `anyNotch`
    // false).
    static ThemeScene placementScene(const StripPreferences& prefs, bool anyNotch = true);
    // "Preview: the strip top, at the screen's top edge, on Built-in or notch display".
    static std::string placementLabel(const StripPreferences& prefs, bool anyNotch = true);
    // The preferences after the hover switch was turned: the change is kept only while the
    // switch can be changed (the strip at the top, a notch to open from); otherwise the switch
    // is disabled and the stored choice stays.
    static StripPreferences withHoverToOpen(StripPreferences prefs, bool on, bool anyNotch = true);

    // ---- Hiding ----------------------------------------------------------------------------

    static constexpr const char* leaveTitle = "After the pointer leaves";
    static constexpr const char* leaveHelp =
        "How long a strip opened by hovering stays after the pointer leaves it.";
    static constexpr const char* idleTitle = "When opened by shortcut, unused for";
    static constexpr const char* idleHelp =
        "How long a strip opened with the shortcut stays open while you do not use it.";
    static constexpr double leaveMin = 0.3;
    static constexpr double leaveMax = 1.5;
    static constexpr double leaveStep = 0.1;
    static constexpr double idleMin = 2;
    static constexpr double idleMax = 10;
    static constexpr double idleStep = 1;
    // A leave delay that is not finite is stored as this.
    static constexpr double leaveFallback = 0.6;

    // What the leave-delay slider stores for a value: tenths (halves away from zero), within
    // 0.3 … 1.5; a value that is not finite stores 0.6.
    static double leaveDelay(double value);
    static StripPreferences withLeaveDelay(StripPreferences prefs, double value);
    static StripPreferences withHotKeyIdle(StripPreferences prefs, double value);
    // "A strip opened by hovering hides 0.6 s after the pointer leaves it."
    static std::string leaveLine(const StripPreferences& prefs);
    // "A strip opened with the shortcut hides after 4 s without use, or at once with Esc."
    static std::string idleLine(const StripPreferences& prefs);

    // ---- Turned off ------------------------------------------------------------------------

    static constexpr const char* snoozeHelp =
        "Snooze for 1 Hour in the tray icon’s menu hides the strip everywhere for an hour.";
    static constexpr const char* resume = "Resume";
    static constexpr const char* noOffApps =
        "The strip shows for every app. To turn it off for one, bring the app to the front and "
        "choose Turn Off for it in the tray icon’s menu.";
    static constexpr const char* offAppsTitle = "Off for these apps";
    static constexpr const char* offAppsHelp =
        "The strip never shows while one of these apps is in front.";
    static constexpr const char* turnOn = "Turn On";

    // Whether the snooze row shows: a snooze whose end is still ahead.
    static bool showsSnooze(const StripPause& pause, Date now);
    // "Snoozed until " and the end as the caller writes a time of day.
    static std::string snoozeTitle(const std::string& timeOfDay);
    static StripPause resumed(StripPause pause);
    // The apps the strip is off for, by bundle id in plain string order (not by name).
    static std::vector<std::string> offApps(const StripPause& pause);
    static StripPause turnedOn(StripPause pause, const std::string& bundleID);
    // The name a switched-off app is listed by: the installed app's name, less ".app"; the
    // bundle id itself when the app is not installed.
    static std::string displayName(const std::string& bundleID, const AppNames& names);
    // "Turn On for Mousepad".
    static std::string turnOnLabel(const std::string& name);

    // ---- Updates ---------------------------------------------------------------------------

    static constexpr const char* channelTitle = "Update channel";
};

}  // namespace vz
