/*
 * Builds the Shortcuts page's texts that depend on a value: a slot's row title, the cheat sheet
 * help for each trigger mode, the commands footer with its count, a command's scope and a clear
 * button's label. Every function is static and reads only its arguments and the page's constants.
 */
#include "core/settings/ShortcutsPage.hpp"

#include "core/hotkeys/ButtonHotKey.hpp"

namespace vz {

std::string ShortcutsPage::slotTitle(HotKeyCenter::Slot slot) {
    // Only the toggle slot gets the strip title; every other slot gets the search title.
    return slot == HotKeyCenter::Slot::toggle ? toggleTitle : searchTitle;
}

std::string ShortcutsPage::cheatSheetHelp(CheatSheetTriggerMode mode) {
    switch (mode) {
        case CheatSheetTriggerMode::hold:
            return "Hold ⌘ alone for a second to see the shortcuts of the app in front; let go to "
                   "close. To type a filter, press Tab or an arrow key first. Typing a shortcut "
                   "never opens it. Needs the desktop’s accessibility support.";
        case CheatSheetTriggerMode::doubleTap:
            return "Press ⌘ twice quickly to see the shortcuts of the app in front. Needs the "
                   "desktop’s accessibility support.";
        case CheatSheetTriggerMode::off:
            return "The cheat sheet is off. Vuviduzo does not watch the ⌘ key.";
    }
    // Reached only by a mode value outside the three cases, which gets an empty help text.
    return {};
}

std::string ShortcutsPage::commandsFooter(std::size_t used) {
    // With used = 3 this is the fixed text followed by "3 of ", the store's cap and " used.".
    return std::string(commandsFooterFixed) + std::to_string(used) + " of " +
           std::to_string(ButtonHotKeyStore::cap) + " used.";
}

std::string ShortcutsPage::scope(const ButtonHotKeyCandidate& candidate, const AppSetStore& sets,
                                 const AppNames& names) {
    // A candidate without a bundle id works in every app.
    if (!candidate.bundleID) {
        return everywhere;
    }
    return appNameOrID(*candidate.bundleID, sets, names);
}

std::string ShortcutsPage::clearLabel(const std::string& name) {
    return "Clear shortcut for " + name;
}

}  // namespace vz
