/*
 * Recognises a browser from its bundle id or its Linux desktop-entry id, and gives its bundle id
 * and display name.
 */
#include "core/meeting/MeetingBrowser.hpp"

namespace vz {

std::optional<MeetingBrowser> MeetingBrowser::browser(std::optional<std::string_view> bundleID) {
    if (!bundleID) {
        return std::nullopt;
    }
    // Exact matches of "com.google.Chrome" and "com.apple.Safari" are tried before the desktop
    // entries.
    for (Value value : allCases()) {
        if (MeetingBrowser(value).bundleID() == *bundleID) {
            return MeetingBrowser(value);
        }
    }
    // On a Linux desktop an app's id is its desktop entry's.
    if (*bundleID == "google-chrome") {
        return MeetingBrowser(chrome);
    }
    static constexpr std::string_view chromiumEntries[] = {"chromium", "chromium-browser",
                                                           "org.chromium.Chromium"};
    for (std::string_view entry : chromiumEntries) {
        if (entry == *bundleID) {
            // These ids give the Chrome family marked as Chromium; "google-chrome" above keeps the
            // default member.
            return MeetingBrowser(chrome, Member::chromium);
        }
    }
    return std::nullopt;
}

std::string_view MeetingBrowser::bundleID() const {
    // A Chromium member has the value chrome, so it returns Chrome's bundle id.
    return value_ == chrome ? "com.google.Chrome" : "com.apple.Safari";
}

std::string_view MeetingBrowser::displayName() const {
    if (value_ == safari) {
        return "Safari";
    }
    return isChromium() ? "Chromium" : "Chrome";
}

}  // namespace vz
