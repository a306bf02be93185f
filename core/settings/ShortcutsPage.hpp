#pragma once

#include <cstddef>
#include <string>

#include "core/cheatsheet/CheatSheetTriggerMode.hpp"
#include "core/hotkeys/ButtonHotKeyCandidate.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/settings/AppDisplayName.hpp"

namespace vz {

// The texts and rules of the settings window's Shortcuts page: the strip and search keys, how
// the cheat sheet opens, and a key for any command of the strip. The recording itself, its
// checks and warnings are the window's recorder's; the page shows their state. Texts keep the
// home platform's key glyphs; views show them the way this desktop writes keys.
struct ShortcutsPage {
    ShortcutsPage() = delete;

    static constexpr const char* keysHeading = "Strip and search";
    static constexpr const char* restoreDefaults = "Restore Defaults";
    static constexpr const char* toggleTitle = "Show or hide the strip";
    static constexpr const char* searchTitle = "Search the menus";
    static constexpr const char* keyHelp =
        "Click the shortcut, then type a new one with ⌘, ⌥ or ⌃. Esc cancels.";
    static constexpr const char* keysFooter =
        "Click a shortcut, then type a new one with ⌘, ⌥ or ⌃. Esc cancels. Vuviduzo's shortcuts "
        "are paused while you type.";
    static constexpr const char* cheatSheetHeading = "Cheat sheet";
    static constexpr const char* cheatSheetTitle = "Show the app’s shortcuts";
    static constexpr const char* commandsHeading = "Command shortcuts";
    static constexpr const char* commandsFooterFixed =
        "A shortcut runs its command without opening the strip. A command for one app works only "
        "while that app is in front; other apps keep those keys. ";
    static constexpr const char* emptyTitle = "No commands yet";
    static constexpr const char* emptySymbol = "keyboard";
    static constexpr const char* emptyText =
        "Pin a menu command, make a custom command, or edit an app's strip; each can then get its "
        "own shortcut here.";
    static constexpr const char* everywhere = "Everywhere";
    static constexpr const char* clearHelp = "Clear this shortcut";
    static constexpr const char* clearSymbol = "xmark.circle.fill";

    // The title of a slot's row.
    static std::string slotTitle(HotKeyCenter::Slot slot);
    // What each way of opening the cheat sheet does.
    static std::string cheatSheetHelp(CheatSheetTriggerMode mode);
    // The commands' footer: the fixed text, then "3 of 32 used.".
    static std::string commandsFooter(std::size_t used);
    // Where a command works: "Everywhere" for every app, else the app's name, else its bundle
    // id.
    static std::string scope(const ButtonHotKeyCandidate& candidate, const AppSetStore& sets,
                             const AppNames& names);
    // "Clear shortcut for Export as PDF…".
    static std::string clearLabel(const std::string& name);
};

}  // namespace vz
