// The screening pass answers from shortcuts (plain-text paths, kept facts); these checks hold
// it to the plain definitions over many titles.
#include "core/accessibility/MenuScreening.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/accessibility/MenuLocalization.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuTitle.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "platform/sim/SimDesktop.hpp"

namespace vz {
namespace {

// Titles from the localization table, the presets and the demo desktop, and forms that test
// the edges of the plain-text paths.
const std::vector<std::string>& corpus() {
    // Built once on first call by the static lambda and shared by every check after that. Titles
    // that come from more than one source are kept as duplicates, so they are simply asked about
    // again.
    static const std::vector<std::string> titles = [] {
        std::vector<std::string> out;
        // Takes each localization entry's English form and every form listed for every language.
        for (const auto& entry : MenuLocalization::table()) {
            out.push_back(entry.english);
            for (const auto& [language, forms] : entry.titles) {
                out.insert(out.end(), forms.begin(), forms.end());
            }
        }
        // Adds every component of every path in every preset slot, so menu names join the item
        // titles.
        for (const auto& preset : MenuPreset::all()) {
            for (const auto& slot : preset.slots) {
                for (const auto& path : slot.paths) {
                    out.insert(out.end(), path.begin(), path.end());
                }
            }
        }
        // Walks depth first with an explicit stack from each demo app's menu bar. Any element that
        // has an AXTitle is added, including the menus and bar items themselves. Children come off
        // the stack in reverse order, which does not matter here.
        auto desktop = SimDesktop::demo();
        for (const SimApp* app : desktop->apps()) {
            std::vector<const SimElement*> stack = {&app->menuBar()};
            while (!stack.empty()) {
                const SimElement* element = stack.back();
                stack.pop_back();
                if (auto title = element->text("AXTitle")) {
                    out.push_back(*title);
                }
                for (const SimElement* child : element->children()) {
                    stack.push_back(child);
                }
            }
        }
        // These cover blanks and Unicode spaces, many spacings and mixes of "…" and "...", and
        // paired, unpaired and straight quote marks. They also cover decomposed accents, joiners
        // and line separators, near misses of risky words such as "Cleared" and "Formatting",
        // non-Latin scripts, and bare numbers.
        std::vector<std::string> edges = {
            "",
            " ",
            "\t",
            "\u00A0",
            "Save",
            "SAVE AS…",
            "Save As...",
            "  Save  …  ",
            "Save… ...",
            "Save…...",
            "\u00A0Save\u00A0",
            "Save\u00A0…",
            "x \u00A0...",
            "Save\n",
            "\nSave",
            "Export as PDF…",
            "Export…",
            "Show/Hide Sidebar",
            "show",
            "Show",
            "Show Sidebar",
            "Hide Toolbar",
            "Turn On Wi-Fi",
            "Turn Off",
            "Pin Tab",
            "Unpin Tab",
            "Enter Full Screen",
            "Exit",
            "Start Dictation",
            "Freeze Panes",
            "Mute",
            "Force Quit…",
            "Log Out Jane…",
            "Move to Trash",
            "Empty Bin",
            "Shut Down…",
            "Sign Out",
            "Neu starten…",
            "Erneu starten",
            "Papierkorb entleeren",
            "Supprimer",
            "Borrar",
            "Cleared",
            "Clearance",
            "Formatting",
            "Format",
            "Quit",
            "Quitting",
            "Undo Typing “hello”",
            "Rename “Report.pdf”…",
            "“Draft”",
            "He said “hi",
            "Say „hallo“ and «salut»",
            "‘x’",
            "‹a›",
            "\"q\"",
            "a—b",
            "a–b",
            "Show All History",
            "Clear History…",
            "Recent Folders",
            "Open Recent",
            "Benutzte",
            "Café",
            "Cafe\u0301",
            "Ölfarbe",
            "ซ่อนแถบ",
            "ปิดเสียง",
            "เปิด/ปิดแถบด้านข้าง",
            "削除",
            "关闭窗口",
            "Закрыть",
            "Ω",
            "2",
            "...",
            "…",
            "Save\u0301",
            "a\u200Db",
            "x\u2028y",
            "Line\tTab",
            "Bookmarks",
            "Favorites Bar",
            "Show Favorites",
            "Help",
            "Window",
            "Fenster",
            "Hilfe",
            "Tab",
            "Tabs",
            "Ablage",
            "Datei",
            "Window\u00A0",
            "Ir",
            "New Tab to the Right",
            "Options 10",
            "More 3",
            "Select All",
            "select next tab",
        };
        out.insert(out.end(), edges.begin(), edges.end());
        return out;
    }();
    return titles;
}

// This is the reference for isRisky: either a risky word or the localization table's unsafe-title
// check makes a title risky.
bool riskyByDefinition(std::string_view title) {
    return hasRiskyWord(title) || MenuLocalization::isUnsafeTitle(title);
}

// This is the reference for coreWords. Erasing '/' from the toggle key joins the text on both
// sides into one run before splitting. The result is the first word, plus the second word unless
// it is a stop word. Words {"a", "b"} give "a b", or just "a" if "b" is a stop word. A single word
// gives itself, and no words give "".
std::string coreWordsByDefinition(std::string_view title) {
    std::string key = MenuPreset::toggleKey(title);
    std::erase(key, '/');
    auto words = lowercasedWords(key);
    if (words.empty()) {
        return {};
    }
    std::string out = words[0];
    if (words.size() > 1 && !MenuPicker::stopWords().contains(words[1])) {
        out += " " + words[1];
    }
    return out;
}

// This is the reference for isPersonalListTitle. It is true if the English key names a personal
// list, or if any word of the raw title or of its English key is a recent-word.
bool personalByDefinition(std::string_view title) {
    std::string key = MenuLocalization::englishKeyOf(title);
    auto recent = [](const std::vector<std::string>& words) {
        return std::any_of(words.begin(), words.end(), [](const std::string& word) {
            return MenuPicker::recentWords().contains(word);
        });
    };
    return MenuPicker::personalListTitles().contains(key) || recent(lowercasedWords(title)) ||
           recent(lowercasedWords(key));
}

// The second round asks the same pass the same questions, so the answers come from what the first
// round kept. Both rounds must equal the plain definitions.
TEST(MenuScreeningPass, AnswersAsTheDefinitionsDo) {
    // One pass serves every title in both rounds, so a fact kept for one title must never answer
    // for another.
    MenuScreening pass;
    // Each question twice: once found, once kept.
    for (int round = 0; round < 2; ++round) {
        for (const auto& title : corpus()) {
            SCOPED_TRACE(title);
            EXPECT_EQ(pass.words(title), lowercasedWords(title));
            EXPECT_EQ(pass.isRisky(title), riskyByDefinition(title));
            EXPECT_EQ(pass.englishKey(title), MenuLocalization::englishKeyOf(title));
            EXPECT_EQ(pass.toggleKey(title), MenuPreset::toggleKey(title));
            EXPECT_EQ(pass.coreWords(title), coreWordsByDefinition(title));
            EXPECT_EQ(pass.hasQuotedText(title), MenuPicker::hasQuotedText(title));
            EXPECT_EQ(pass.isPersonalListTitle(title), personalByDefinition(title));
        }
    }
}

// Every item shares menu "Edit" and index 3, so only the title differs. A fact kept under the
// wrong key would show up as a mismatch.
TEST(MenuScreeningPass, TitleFactsFollowTheItemAskedAbout) {
    MenuScreening pass;
    const auto& titles = corpus();
    std::vector<MenuItemInfo> items;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        items.push_back(MenuItemInfo({.title = titles[i], .menu = "Edit", .menuIndex = 3}));
    }
    for (const auto& item : items) {
        SCOPED_TRACE(item.title);
        EXPECT_EQ(pass.titleEnglishKey(item), MenuLocalization::englishKeyOf(item.title));
        EXPECT_EQ(pass.titleCoreWords(item), coreWordsByDefinition(item.title));
        // A fresh MenuScreening has kept nothing, so this shows the shared pass's kept facts do
        // not change isSafe.
        EXPECT_EQ(pass.isSafe(item), MenuScreening().isSafe(item)) << "a pass of its own";
    }
}

// Thirteen keys times six modifier sets gives 78 items, and three more follow. The sets are each
// single bit 1, 2, 4 and 8, all four bits (15), and none (0). The keys include control characters,
// a multibyte letter, two letters and an empty string.
TEST(MenuScreeningPass, ShortcutTextsMatchTheItems) {
    MenuScreening pass;
    std::vector<MenuItemInfo> items;
    for (const char* key :
         {"a", "Z", "1", ",", "~", " ", "\t", "\x1B", "\x7F", "\x08", "é", "ab", ""}) {
        for (int modifiers : {0, 1, 2, 4, 8, 15}) {
            items.push_back(
                MenuItemInfo({.title = "T", .menu = "M", .cmdChar = key, .modifiers = modifiers}));
        }
    }
    // Three odd cases: a virtual key without a character, a glyph alongside a character, and no
    // key at all.
    items.push_back(MenuItemInfo({.title = "T", .menu = "M", .cmdVirtualKey = 51}));
    items.push_back(MenuItemInfo({.title = "T", .menu = "M", .cmdChar = "x", .cmdGlyph = 23}));
    items.push_back(MenuItemInfo({.title = "T", .menu = "M"}));
    for (const auto& item : items) {
        // Items without a character are traced as "none".
        SCOPED_TRACE(item.cmdChar.value_or("none"));
        EXPECT_EQ(pass.shortcutText(item), item.shortcutText());
    }
}

}  // namespace
}  // namespace vz
