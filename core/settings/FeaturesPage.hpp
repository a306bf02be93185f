#pragma once

#include <string>
#include <vector>

#include "core/configuration/StripPreferences.hpp"

namespace vz {

class StripModel;

// The Features & Access page: whether the program may read other apps (and the way to allow
// it), and the switches for the strip's extras. Every switch writes one field of the strip
// preferences through the model; the page keeps nothing of its own.
struct FeaturesPage {
    static constexpr const char* accessHeader = "Accessibility";
    // Whether the desktop's accessibility support is on: what lets the program read other apps
    // here (no permission is asked for).
    static constexpr const char* permissionTitle = "Accessibility support";
    static constexpr const char* allowed = "On";
    static constexpr const char* notAllowed = "Off";
    static constexpr const char* allowedSymbol = "checkmark.circle.fill";
    static constexpr const char* notAllowedSymbol = "exclamationmark.triangle.fill";
    static constexpr const char* openSettings = "Turn On Accessibility Support";
    static constexpr const char* accessHelp =
        "Vuviduzo reads the menu commands of the app in front and runs only what you choose. "
        "Menus never leave your computer; no keystrokes are recorded.";
    static constexpr const char* stripHeader = "Strip";
    static constexpr const char* meetingsHeader = "Meetings";
    static constexpr const char* detailsTitle = "How detection works";
    static constexpr const char* detailsFirst =
        "Vuviduzo reads the address of the selected tab and, on a call page, the names of its "
        "buttons (which can include participant names) to find Mute, Camera and Leave. The call "
        "must be the selected tab in its window; the window may be in the background.";
    static constexpr const char* detailsSecond =
        "Chrome and Chromium: Vuviduzo reads the pages their windows show on the accessibility "
        "bus, which the browser offers once its accessibility is on (for instance when started "
        "with --force-renderer-accessibility); that costs the browser extra CPU and memory.";
    static constexpr const char* chromeWarning =
        "Chrome did not allow Vuviduzo to read its tab addresses, so Chrome meetings are "
        "unavailable. Start Chrome with its accessibility on (--force-renderer-accessibility), "
        "then turn this setting off and on.";
    static constexpr const char* chromeWarningSymbol = "exclamationmark.triangle.fill";

    // One switch: its title, the preference field it writes and its help lines.
    struct Toggle {
        const char* title;
        bool StripPreferences::*field;
        std::vector<const char*> help;
    };

    // "Commands for what is selected", "Live controls".
    static const std::vector<Toggle>& stripToggles();
    // "Meeting mode", "Browser meetings (Chrome, Safari)".
    static const std::vector<Toggle>& meetingToggles();

    // Writes one field through the model (which saves and applies the preferences).
    static void set(StripModel& model, bool StripPreferences::*field, bool on);
    // The browser-meetings switch can be changed only while meeting mode is on.
    static bool canChangeBrowserMeetings(const StripPreferences& prefs);
    // The Chrome warning shows while browser meetings are on and Chrome refused.
    static bool showsChromeWarning(bool browserMeetings, bool chromeDenied);

    // The page came on screen: asks the reader whether access is granted, publishes a change
    // (scanning the front app at once when access arrived while the strip shows) and leaves
    // exactly one trust check running while access is missing, none once it is granted.
    static void refreshAccess(StripModel& model);
};

}  // namespace vz
