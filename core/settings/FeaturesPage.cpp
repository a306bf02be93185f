/*
 * Supplies the Features & Access page's switch tables and the rules behind them. Each `Toggle`
 * pairs a title and help lines with a pointer to one `StripPreferences` bool. `set` copies the
 * model's preferences, changes that one field and writes the whole struct back through the model.
 * The other helpers gate the browser-meetings switch and the Chrome warning, and they hand the
 * access check to the model.
 */
#include "core/settings/FeaturesPage.hpp"

#include "core/strip/StripModel.hpp"

namespace vz {

const std::vector<FeaturesPage::Toggle>& FeaturesPage::stripToggles() {
    // The table is built on the first call and returned by reference, so the page may keep the
    // list across redraws.
    static const std::vector<Toggle> toggles = {
        {"Commands for what is selected",
         &StripPreferences::contextButtons,
         {"Selected text, files in the file manager or a browser's address get matching "
          "commands."}},
        {"Live controls",
         &StripPreferences::liveControls,
         {"Now Playing, Volume and Zoom chips at the end of the strip."}},
    };
    return toggles;
}

const std::vector<FeaturesPage::Toggle>& FeaturesPage::meetingToggles() {
    static const std::vector<Toggle> toggles = {
        {"Meeting mode",
         &StripPreferences::meetingMode,
         {"Zoom and Teams calls get Mute, Camera and Leave at the start of the strip; "
          "Leave asks for a second press within 2 seconds."}},
        {"Browser meetings (Chrome, Chromium)",
         &StripPreferences::browserMeetings,
         {"Google Meet and Microsoft Teams calls get the same commands. Off by default.",
          "The browser's accessibility must be on. Everything is read on this computer; nothing "
          "is stored or sent.",
          "With its accessibility on, the browser uses some extra CPU and memory."}},
    };
    return toggles;
}

void FeaturesPage::set(StripModel& model, bool StripPreferences::*field, bool on) {
    StripPreferences prefs = model.prefs().get();
    // An unchanged value returns early, so `setPrefs` (which saves and applies) is not called when
    // nothing changes.
    if (prefs.*field == on) {
        return;
    }
    prefs.*field = on;
    model.setPrefs(prefs);
}

bool FeaturesPage::canChangeBrowserMeetings(const StripPreferences& prefs) {
    // The browser-meetings switch depends on meeting mode: while meeting mode is off, that switch
    // cannot be changed, whatever its stored value.
    return prefs.meetingMode;
}

bool FeaturesPage::showsChromeWarning(bool browserMeetings, bool chromeDenied) {
    // The warning needs both conditions, so a Chrome refusal stays hidden while browser meetings
    // are off.
    return browserMeetings && chromeDenied;
}

void FeaturesPage::refreshAccess(StripModel& model) {
    // The model's own check does each step: ask, publish a change, scan when access arrived
    // while the strip shows, then keep one trust timer while access is missing.
    model.refreshTrust();
}

}  // namespace vz
