/*
 * Checks the title helpers the screening builds on. normalizedTitle trims, lowercases and drops a
 * trailing ellipsis. lowercasedWords splits a title into lowercase words. hasRiskyWord finds
 * destructive words. unquotedPrefix cuts off quoted text.
 */
#include <gtest/gtest.h>

#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuTitle.hpp"

namespace vz {
namespace {

TEST(MenuTitle, NormalizedTitle) {
    // Trimming covers Unicode spaces, but an inner tab stays. Lowercasing reaches accented and
    // Greek capitals, and scripts without case pass through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"  Save As…  ", "save as"},
        {"Export...", "export"},
        {"Save... …", "save"},  // first "…", then "..."
        {"Save…...", "save…"},  // "…" is not last, so only "..." goes
        {"Save……", "save…"},    // one ellipsis only
        {"Close\n", "close"},
        {"Open …\n", "open"},
        {"\u00A0Zoom In\u3000", "zoom in"},  // Unicode spaces
        {"Ablage", "ablage"},
        {"ÉDITION", "édition"},
        {"ΣΟΦΊΑ", "σοφία"},
        {"แชท", "แชท"},
        {"", ""},
        {" … ", ""},
        {"Go to\tFolder…", "go to\tfolder"},
    };
    for (const auto& [title, expected] : cases) {
        EXPECT_EQ(normalizedTitle(title), expected) << title;
    }
}

TEST(MenuTitle, LowercasedWords) {
    using Words = std::vector<std::string>;
    // Hyphens, apostrophes, parentheses, "&" and the katakana middle dot all split words. Digits
    // form words, and repeated words are kept.
    EXPECT_EQ(lowercasedWords("Show Path-Bar (2)"), (Words{"show", "path", "bar", "2"}));
    EXPECT_EQ(lowercasedWords("Don't Save"), (Words{"don", "t", "save"}));
    EXPECT_EQ(lowercasedWords("..."), Words{});
    EXPECT_EQ(lowercasedWords("Löschen & Schließen"), (Words{"löschen", "schließen"}));
    EXPECT_EQ(lowercasedWords("close close"), (Words{"close", "close"}));
    // Marks stay with their letters, even decomposed ones.
    EXPECT_EQ(lowercasedWords("ปิด เสียง"), (Words{"ปิด", "เสียง"}));
    EXPECT_EQ(lowercasedWords("Cafe\u0301-Bar"), (Words{"cafe\u0301", "bar"}));
    EXPECT_EQ(lowercasedWords("新規ウインドウ・タブ"), (Words{"新規ウインドウ", "タブ"}));
}

TEST(MenuTitle, RiskyWords) {
    // Matching is by whole word, so "Formatting" and "Quitting" pass. Some risks need two words:
    // "Log", "Sign In", "Out of Office" and "Move to" alone are harmless, while "Log Out", "Sign
    // Out" and "Move to Trash" are not.
    const std::pair<const char*, bool> cases[] = {
        {"Delete", true},
        {"Move to Trash", true},
        {"Move Tab to Trash Bin", true},  // by "trash"
        {"Log Out Jane…", true},
        {"Sign Out", true},
        {"Shut Down…", true},
        {"Force Quit", true},
        {"Empty Bin", true},
        {"Format", true},
        {"Clearance", false},
        {"Formatting", false},
        {"Quitting Time", false},
        {"Log", false},
        {"Sign In", false},
        {"Out of Office", false},
        {"Move to", false},
        {"", false},
    };
    for (const auto& [title, risky] : cases) {
        EXPECT_EQ(hasRiskyWord(title), risky) << title;
    }
}

TEST(MenuPicker, UnquotedPrefix) {
    // Straight double quotes count as a pair, but a lone closing mark such as an apostrophe does
    // not. A title without a pair comes back unchanged, spaces included.
    const std::pair<const char*, const char*> cases[] = {
        {"Undo Typing \u201Chello\u201D", "Undo Typing"},
        {"Rename \u201CReport.pdf\u201D…", "Rename"},
        {"\u201CDraft\u201D", ""},
        {"He said \u201Chi", "He said \u201Chi"},  // no closing mark
        {"Say \u201Ehallo\u201C and \u00ABsalut\u00BB", "Say"},
        {"Search \"cats\" now", "Search"},
        {"It\u2019s fine", "It\u2019s fine"},  // a closing mark alone
        {"Plain", "Plain"},
        {"  Spaced  ", "  Spaced  "},  // unchanged without quotes
    };
    for (const auto& [title, expected] : cases) {
        EXPECT_EQ(MenuPicker::unquotedPrefix(title), expected) << title;
    }
}

}  // namespace
}  // namespace vz
