/*
 * Checks the static texts of the shortcuts page: the commands footer with its count against the 32
 * cap, the scope shown for a command, the cheat-sheet help for each mode, and the slot titles and
 * clear labels.
 */
#include "core/settings/ShortcutsPage.hpp"

#include <gtest/gtest.h>

#include "platform/posix/PosixFileDisplayNames.hpp"
#include "platform/sim/SimWorkspace.hpp"

namespace vz {
namespace {

TEST(ShortcutsPage, TheFooterCountsTheStoredKeysAgainstTheCap) {
    const std::string fixed =
        "A shortcut runs its command without opening the strip. A command for one app works only "
        "while that app is in front; other apps keep those keys. ";
    // The fixed text stays the same and only the count changes. 32 is the cap and is reached, not
    // exceeded.
    EXPECT_EQ(ShortcutsPage::commandsFooter(0), fixed + "0 of 32 used.");
    EXPECT_EQ(ShortcutsPage::commandsFooter(3), fixed + "3 of 32 used.");
    EXPECT_EQ(ShortcutsPage::commandsFooter(32), fixed + "32 of 32 used.");
}

// The scope is found in order: no bundle id gives "Everywhere", then an app set's name, then the
// installed app's name, then the bundle id itself.
TEST(ShortcutsPage, ACommandsScopeIsEverywhereItsAppsNameOrItsBundleID) {
    SimWorkspace workspace;
    workspace.install("org.example.editor", "/usr/share/applications/Editor.app");
    PosixFileDisplayNames files;
    const AppNames names{&workspace, &files};
    AppSetStore sets;
    // The mail app is not installed and has only a stored set, whose name "Letters" is used.
    sets.store(AppSet{"org.example.mail", "Letters", {}, false});

    struct Case {
        std::optional<std::string> bundleID;
        std::string scope;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "Everywhere"},
        // A strip of its own names it first, then the installed app.
        {"org.example.mail", "Letters"},
        {"org.example.editor", "Editor"},
        // Neither installed nor with a strip: the bundle id itself.
        {"org.example.gone", "org.example.gone"},
    };
    for (const auto& c : cases) {
        // Each candidate targets the Save menu item, and only the bundle id changes from case to
        // case.
        ButtonHotKeyCandidate candidate{ButtonTarget::menu(c.bundleID, {"File", "Save"}),
                                        "Save",
                                        c.bundleID,
                                        {{"File", "Save"}}};
        EXPECT_EQ(ShortcutsPage::scope(candidate, sets, names), c.scope)
            << c.bundleID.value_or("every app");
    }
}

TEST(ShortcutsPage, EachCheatSheetModeHasItsHelpAndEachSlotItsTitle) {
    EXPECT_EQ(ShortcutsPage::cheatSheetHelp(CheatSheetTriggerMode::off),
              "The cheat sheet is off. Vuviduzo does not watch the ⌘ key.");
    EXPECT_EQ(ShortcutsPage::cheatSheetHelp(CheatSheetTriggerMode::doubleTap),
              "Press ⌘ twice quickly to see the shortcuts of the app in front. Needs the "
              "desktop’s accessibility support.");
    // Only the start of the hold-mode help is checked.
    EXPECT_TRUE(ShortcutsPage::cheatSheetHelp(CheatSheetTriggerMode::hold).starts_with("Hold ⌘"));
    EXPECT_EQ(ShortcutsPage::slotTitle(HotKeyCenter::Slot::toggle), "Show or hide the strip");
    EXPECT_EQ(ShortcutsPage::slotTitle(HotKeyCenter::Slot::search), "Search the menus");
    EXPECT_EQ(ShortcutsPage::clearLabel("Save"), "Clear shortcut for Save");
}

}  // namespace
}  // namespace vz
