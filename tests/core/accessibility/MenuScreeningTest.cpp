/*
 * Checks the screening and picker decisions on single menu items. It covers how quoted text is cut
 * from titles, which titles name personal or content lists, and which items are safe, user
 * content, allowed, routine or eligible. It also covers the curated exceptions, and which items of
 * an AI app count as personal and are screened out. Items come from test::at, built from a path,
 * the top menu's index and an options struct. Each check makes a fresh MenuScreening, so no kept
 * fact carries from one case to the next.
 */
#include <gtest/gtest.h>

#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuScreening.hpp"
#include "tests/core/accessibility/MenuItemAt.hpp"

namespace vz {
namespace {

using Path = std::vector<std::string>;
using test::at;

// hasQuotedText needs both an opening and a closing mark. unquotedPrefix keeps the text before the
// opening mark, without its trailing space, so a title that opens with a quote gives "".
// unquotedPath applies the same cut to the components of a path.
TEST(MenuScreening, QuotedText) {
    EXPECT_TRUE(MenuPicker::hasQuotedText("Undo Typing “hello”"));
    EXPECT_EQ(MenuPicker::unquotedPrefix("Undo Typing “hello”"), "Undo Typing");
    EXPECT_EQ(MenuPicker::unquotedPrefix("Rename “Report.pdf”…"), "Rename");
    EXPECT_EQ(MenuPicker::unquotedPrefix("“Draft”"), "");
    EXPECT_FALSE(MenuPicker::hasQuotedText("He said “hi"));
    EXPECT_EQ(MenuPicker::quotedSpan("Say „hallo“ and «salut»"), 4u);
    EXPECT_EQ(MenuPicker::unquotedPath({"Edit", "Undo Typing “hello”"}),
              (Path{"Edit", "Undo Typing"}));
}

// Localized titles count as personal lists too. "Recentness" does not, because whole words are
// matched, not prefixes.
TEST(MenuScreening, PersonalAndContentListTitles) {
    for (const char* title : {"Open Recent", "Benutzte Dokumente", "Services", "Dienste",
                              "Recent Folders", "Share", "Open With", "Ouvrir l’élément récent"}) {
        EXPECT_TRUE(MenuScreening().isPersonalListTitle(title)) << title;
    }
    for (const char* title : {"File", "Find", "History", "Recentness"}) {
        EXPECT_FALSE(MenuScreening().isPersonalListTitle(title)) << title;
    }
    // A content list title needs both a content word, such as history or bookmarks, and a verb
    // that shows or edits it. An empty title has neither.
    EXPECT_TRUE(MenuScreening().isContentListTitle("Show All History"));
    EXPECT_TRUE(MenuScreening().isContentListTitle("Edit Bookmarks"));
    EXPECT_FALSE(MenuScreening().isContentListTitle("Show All Tabs")) << "no content word";
    EXPECT_FALSE(MenuScreening().isContentListTitle("Clear History")) << "clear manages nothing";
    EXPECT_FALSE(MenuScreening().isContentListTitle(""));
}

TEST(MenuScreening, IsSafe) {
    struct Case {
        const char* name;
        MenuItemInfo item;
        bool safe;
    };
    // Builds the same Thai item flagged as sitting beside its toggle partner. Only the top menu,
    // its index and the identifier vary.
    auto thai = [](int index, const char* menu, std::optional<std::string> identifier) {
        return at({menu, "ปิดเสียง"}, index, {.identifier = identifier, .thaiOnSibling = true});
    };
    // The path still ends in "Copy" but the title says "Copy Style". Any mismatch between the
    // title and the last component makes the item unsafe.
    MenuItemInfo otherTitle = at({"Edit", "Copy"}, 3);
    otherTitle.title = "Copy Style";
    // A component that is only a space, anywhere in the path, makes the item unsafe.
    MenuItemInfo blank = at({"Edit", " ", "Copy"}, 3);
    // A risky word such as "Format" bars an item when it names a submenu, but not when it names
    // the top-level menu. Quit is caught by its "q" key even with other modifiers, or by its first
    // word. Index 0 or a menu named Apple counts as the system menu. Delete is caught by virtual
    // key 51. An identifier containing "close" is caught in any letter case. The last Thai case
    // shows the File menu is recognized by its title at another index, not only by position.
    const Case cases[] = {
        {"plain command", at({"Format", "Bold"}, 3), true},
        {"submenu named by a destructive verb", at({"Edit", "Format", "Bold"}, 3), false},
        {"top-level menu title is not word-tested", at({"Format", "Font", "Bold"}, 4), true},
        {"quit by its shortcut", at({"Safari", "Quit Safari"}, 1, {.cmdChar = "q"}), false},
        {"quit by its first word", at({"Safari", "Quit Safari"}, 1), false},
        {"hide others", at({"Safari", "Hide Others"}, 1), false},
        {"Thai hide in the app menu", at({"Safari", "ซ่อนSafari"}, 1), false},
        {"keep windows and quit", at({"Safari", "Leave"}, 1, {.cmdChar = "q", .modifiers = 2}),
         false},
        {"settings", at({"Safari", "Settings…"}, 1, {.cmdChar = ","}), true},
        {"open recent document", at({"File", "Open Recent", "report.pdf"}, 2), false},
        {"services", at({"Finder", "Services", "New Terminal at Folder"}, 1), false},
        {"share", at({"File", "Share", "Mail"}, 2), false},
        {"system menu", at({"Apple", "About This Mac"}, 0), false},
        {"a menu named Apple", at({"Apple", "Sleep"}, 3), false},
        {"unreadable language", at({"View", "Zoom"}, 3, {.unreadableLanguage = true}), false},
        {"delete key", at({"File", "Tidy"}, 2, {.cmdVirtualKey = 51}), false},
        {"unsafe identifier", at({"File", "Tidy"}, 2, {.identifier = "performClose:"}), false},
        {"German delete", at({"Bearbeiten", "Löschen"}, 3), false},
        {"Cyrillic", at({"View", "Закрыть"}, 3), false},
        {"last component is not the title", otherTitle, false},
        {"blank component", blank, false},
        {"Thai toggle beside its partner", thai(4, "มุมมอง", std::nullopt), true},
        {"Thai toggle with a close identifier", thai(4, "มุมมอง", "performCLOSEWindow"), false},
        {"Thai toggle in the File menu", thai(2, "ไฟล์", std::nullopt), false},
        {"Thai toggle in a menu keyed file", thai(5, "ไฟล์", std::nullopt), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuScreening().isSafe(c.item), c.safe) << c.name;
    }
    // Items built directly, without test::at, are unsafe with an empty title, a blank menu or an
    // empty path.
    EXPECT_FALSE(MenuScreening().isSafe(MenuItemInfo({.title = "", .menu = "Edit"})));
    EXPECT_FALSE(MenuScreening().isSafe(MenuItemInfo({.title = "Copy", .menu = " "})));
    EXPECT_FALSE(
        MenuScreening().isSafe(MenuItemInfo({.title = "Copy", .menu = "Edit", .path = Path{}})));
}

TEST(MenuScreening, IsUserContent) {
    struct Case {
        const char* name;
        MenuItemInfo item;
        bool content;
    };
    // Content is decided by menu, section and flags. In the Window menu, marked items or items in
    // the last section are content, but Minimize in section 0 is not. In Help, section 0 holds the
    // app's own commands, and later sections are results unless they name help. Anything inside a
    // Help submenu is content. Visited pages in History and favourites are content, but their
    // managing commands are not. The Window menu is found at index 6 even when it is localized,
    // and a Tabs submenu inside it is not content.
    const Case cases[] = {
        {"marked window", at({"Window", "Report"}, 6, {.section = 1, .hasMark = true}), true},
        {"last group of Window", at({"Window", "Report"}, 6, {.section = 3, .inLastSection = true}),
         true},
        {"minimize", at({"Window", "Minimize"}, 6, {.section = 0}), false},
        {"window title", at({"View", "Report"}, 4, {.isWindowTitle = true}), true},
        {"recent document identifier", at({"File", "x"}, 2, {.identifier = "_openRecentDocument:"}),
         true},
        {"help search", at({"Help", "Search"}, 7, {.section = 0}), false},
        {"the app's help", at({"Help", "Safari Help"}, 7, {.section = 0}), false},
        {"a help search result", at({"Help", "Print a page"}, 7, {.section = 1}), true},
        {"a help result naming help", at({"Help", "More help here"}, 7, {.section = 1}), false},
        {"in a Help submenu", at({"Help", "Topics", "Printing"}, 7, {.section = 0}), true},
        {"show all history", at({"History", "Show All History"}, 5, {.section = 0}), false},
        {"clear history", at({"History", "Clear History…"}, 5, {.section = 0}), false},
        {"a visited page", at({"History", "Example Domain"}, 5, {.section = 2}), true},
        {"a favourite", at({"Bookmarks", "Favorites", "Example"}, 6, {.section = 0}), true},
        {"managing favourites", at({"Bookmarks", "Favorites", "Edit Favorites"}, 6), false},
        {"a German window", at({"Fenster", "Bericht"}, 6, {.hasMark = true}), true},
        {"an item in a tab submenu of Window",
         at({"Window", "Tabs", "Report"}, 6, {.hasMark = true}), false},
        {"a plain command", at({"Edit", "Copy"}, 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuScreening().isUserContent(c.item), c.content) << c.name;
    }
    // Not being content does not make an item safe: Clear History is still refused.
    EXPECT_FALSE(MenuScreening().isSafe(at({"History", "Clear History…"}, 5)));
}

TEST(MenuScreening, AllowedRoutineEligible) {
    // Quoted text in either the last or a middle component bars the item.
    EXPECT_FALSE(MenuScreening().isAllowed(at({"Edit", "Undo Typing “hello”"}, 3)));
    EXPECT_FALSE(MenuScreening().isAllowed(at({"Edit", "Replace “a”", "All"}, 3)));
    EXPECT_TRUE(MenuScreening().isAllowed(at({"Edit", "Find", "Find Next"}, 3)));

    // Settings is routine but not eligible. Copy is routine with its plain "c" key, but not with
    // modifier bit 1 added. Disabling an item makes it ineligible.
    EXPECT_TRUE(MenuScreening().isRoutine(at({"Safari", "Settings…"}, 1)));
    EXPECT_FALSE(MenuScreening().isEligible(at({"Safari", "Settings…"}, 1)));
    EXPECT_TRUE(MenuScreening().isRoutine(at({"Fenster", "Zoom"}, 6)));
    EXPECT_TRUE(MenuScreening().isRoutine(at({"Edit", "Copy"}, 3, {.cmdChar = "c"})));
    EXPECT_FALSE(
        MenuScreening().isRoutine(at({"Edit", "Copy"}, 3, {.cmdChar = "c", .modifiers = 1})));
    EXPECT_TRUE(MenuScreening().isEligible(at({"Edit", "Copy Style"}, 3)));
    EXPECT_FALSE(MenuScreening().isEligible(at({"Edit", "Copy Style"}, 3, {.enabled = false})));
}

TEST(MenuScreening, CuratedExceptions) {
    // The exception matches exactly: a trailing ellipsis, delete virtual key 51, the identifier
    // "delete:", index 0 or the singular "Cache" each break it. Being an exception still leaves
    // isSafe false.
    MenuItemInfo caches = at({"Develop", "Empty Caches"}, 7);
    EXPECT_TRUE(MenuPicker::isCuratedException(caches));
    EXPECT_FALSE(MenuScreening().isSafe(caches));
    MenuItemInfo dotted = caches;
    dotted.title = "Empty Caches…";
    EXPECT_FALSE(MenuPicker::isCuratedException(dotted));
    EXPECT_FALSE(
        MenuPicker::isCuratedException(at({"Develop", "Empty Caches"}, 7, {.cmdVirtualKey = 51})));
    EXPECT_FALSE(MenuPicker::isCuratedException(
        at({"Develop", "Empty Caches"}, 7, {.identifier = "delete:"})));
    EXPECT_FALSE(MenuPicker::isCuratedException(at({"Develop", "Empty Caches"}, 0)));
    EXPECT_TRUE(
        MenuPicker::isCuratedException(at({"Finder", "Services", "New Terminal at Folder"}, 1)));
    EXPECT_FALSE(MenuPicker::isCuratedException(at({"Develop", "Empty Cache"}, 7)));
}

TEST(MenuScreening, AIAppPersonalItems) {
    // This bundle identifier marks the AI app. The cases are also asked with another app's
    // identifier and with none, and both of those must never give personal.
    const std::string claude = "com.anthropic.claudefordesktop";
    struct Case {
        const char* name;
        MenuItemInfo item;
        bool personal;
    };
    // In the AI app's File menu, an item without a key, or with a digit key, is personal. So is a
    // blank key without a virtual key. Letter keys, a blank key backed by virtual key 36, and the
    // app menu are not personal.
    const Case cases[] = {
        {"search chats", at({"File", "Search Chats"}, 2), true},
        {"copy", at({"Edit", "Copy"}, 3, {.cmdChar = "c"}), false},
        {"a project without a key", at({"File", "Project Alpha"}, 2), true},
        {"new chat", at({"File", "New Chat"}, 2, {.cmdChar = "n"}), false},
        {"a chat by its number key", at({"File", "Chat 3"}, 2, {.cmdChar = "3"}), true},
        {"a blank key without a virtual key", at({"File", "Chat"}, 2, {.cmdChar = " "}), true},
        {"a blank key with a virtual key",
         at({"File", "Chat"}, 2, {.cmdChar = " ", .cmdVirtualKey = 36}), false},
        {"app menu", at({"Claude", "Settings…"}, 1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuPicker::isAIAppPersonal(c.item, claude), c.personal) << c.name;
        EXPECT_FALSE(MenuPicker::isAIAppPersonal(c.item, "com.apple.Safari")) << c.name;
        EXPECT_FALSE(MenuPicker::isAIAppPersonal(c.item, std::nullopt)) << c.name;
    }
    // A command of the app's preset is never personal, even without a key equivalent.
    EXPECT_FALSE(
        MenuPicker::isAIAppPersonal(at({"File", "New Temporary Chat…"}, 2), "com.openai.codex"));
    // A key-less title that is not one of the app's preset commands is personal.
    EXPECT_TRUE(
        MenuPicker::isAIAppPersonal(at({"File", "Old Temporary Chat"}, 2), "com.openai.codex"));

    // Of "Search Chats", "Copy" and "Project Alpha", only Copy survives screening for the AI app.
    // For any other identifier, or none, the list comes back unchanged.
    std::vector<MenuItemInfo> items = {cases[0].item, cases[1].item, cases[2].item};
    EXPECT_EQ(MenuPicker::screened(items, claude), std::vector<MenuItemInfo>{cases[1].item});
    EXPECT_EQ(MenuPicker::screened(items, "com.apple.Safari"), items);
    EXPECT_EQ(MenuPicker::screened(items, std::nullopt), items);
}

}  // namespace
}  // namespace vz
