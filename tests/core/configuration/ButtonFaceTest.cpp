/*
 * Tests how ButtonFace turns a menu title into a short button label and a symbol name. A label
 * must fit a maximum counted in graphemes. It drops trailing ellipses and spaces, and drops whole
 * words from the end until the rest fits. A single word that is still too long is cut, with "…"
 * counted as one character. The symbol comes from whole-word phrases, with "command" when none
 * match.
 */
#include <gtest/gtest.h>

#include "core/base/Text.hpp"
#include "core/configuration/ButtonFace.hpp"

namespace vz {
namespace {

TEST(ButtonFace, Labels) {
    struct Case {
        const char* title;
        std::size_t max;
        const char* label;
    };
    // Each case gives a title, a maximum and the expected label. In the "Show Sidebar" case the
    // 12-character title is over 11, so the leading "Show" goes and "Sidebar" is kept.
    const Case cases[] = {
        {"Show Developer Tools", 12, "Show"},
        {"Show Sidebar", 11, "Sidebar"},
        {"Export as PDF…", 12, "Export"},
        {"Go to the Enclosing Folder", 5, "Go t…"},
        {"Hello", 1, "Hello"},
        {"  Copy…  ", 12, "Copy"},
        {"Save As...", 12, "Save As"},
        {"Duplicate", 9, "Duplicate"},   // exactly at the maximum
        {"Duplicates", 9, "Duplicat…"},  // one word too long
        {"Move Tab to New Window", 11, "Move Tab"},
        {"Show Markup Toolbar", 11, "Show Markup"},  // without "Show " still 14
        {"Supercalifragilistic", 8, "Superca…"},
        {"Élément récent", 7, "Élément"},  // characters, not bytes
        {"ดูตัวอย่างก่อนพิมพ์เอกสาร", 6, "ดูตัวอย่…"},
        {"Make the Text Bigger", 11, "Make"},
        {"Add to the Dock", 9, "Add to t…"},  // stop word dropped, then too short
        {"", 12, ""},
        {" \n ", 12, ""},
    };
    for (const auto& c : cases) {
        // Streaming the title and maximum names the failing case among many.
        EXPECT_EQ(ButtonFace::label(c.title, c.max), c.label) << c.title << " / " << c.max;
    }
}

// Checks only the bound, for every maximum from 2 to 14, so accented, curly-quoted and Thai titles
// are measured in graphemes rather than bytes.
TEST(ButtonFace, LabelsNeverExceedTheirMaximum) {
    const char* titles[] = {"Show Developer Tools",     "Go to the Enclosing Folder",
                            "Ouvrir l’élément récent…", "A B C D E F G H",
                            "Export as PDF…",           "ดูตัวอย่างก่อนพิมพ์เอกสาร"};
    for (const char* title : titles) {
        for (std::size_t max = 2; max <= 14; ++max) {
            EXPECT_LE(Text::graphemeCount(ButtonFace::label(title, max)), max) << title << max;
        }
    }
}

// A title of any length, as a settings file may hold one, gets the face of its start.
TEST(ButtonFace, ALongTitleGetsTheFaceOfItsStart) {
    // 1 << 20 gives 1,048,576 copies of 'x' forming one unbroken word, so the 12-wide label is 11
    // of them plus "…".
    const std::string filling(1 << 20, 'x');
    EXPECT_EQ(ButtonFace::label("Export as PDF " + filling, 11), "Export");
    EXPECT_EQ(ButtonFace::label(filling, 12), std::string(11, 'x') + "…");
    EXPECT_EQ(ButtonFace::symbol("New Window " + filling), "macwindow");
    // A phrase that only follows the filler is not matched, so the fallback "command" comes back.
    EXPECT_EQ(ButtonFace::symbol(filling + " New Window"), "command");
}

TEST(ButtonFace, Symbols) {
    // The comments mark which phrase wins when a title holds two. Titles with no phrase, such as
    // an empty or German one, get "command".
    const std::pair<const char*, const char*> cases[] = {
        {"Show Reader", "doc.plaintext"},  // "reader" comes before "show"
        {"Quick Look", "eye"},
        {"Quick Looks", "command"},  // a phrase needs whole words
        {"Toggle Full-Screen", "arrow.up.left.and.arrow.down.right"},
        {"Bookmarks", "book"},
        {"Add Bookmark…", "bookmark"},
        {"Mute Audio", "command"},
        {"Make Plain Text", "textformat"},
        {"Show Path Bar", "point.topleft.down.to.point.bottomright.curvepath"},
        {"New Window", "macwindow"},  // "window" comes before "new"
        {"New Tab", "square.on.square"},
        {"Get Info", "info.circle"},
        {"AirDrop", "dot.radiowaves.left.and.right"},
        {"", "command"},
        {"Öffnen", "command"},
    };
    for (const auto& [title, symbol] : cases) {
        EXPECT_EQ(ButtonFace::symbol(title), symbol) << title;
    }
}

}  // namespace
}  // namespace vz
