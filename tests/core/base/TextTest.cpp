#include "core/base/Text.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(Text, CaseMappingIsFullAndLocaleIndependent) {
    EXPECT_EQ(Text::uppercased("straße"), "STRASSE");
    EXPECT_EQ(Text::lowercased("ÄRGER Öl"), "ärger öl");
    EXPECT_EQ(Text::lowercased("ΟΔΟΣ"), "οδος");  // final sigma is context sensitive
    EXPECT_EQ(Text::lowercased("ไทย ABC"), "ไทย abc");
    EXPECT_EQ(Text::lowercased("PDFとして書き出す…"), "pdfとして書き出す…");
    EXPECT_EQ(Text::lowercased("latérale É"), "latérale é");
    EXPECT_EQ(Text::lowercased("A\xFF"), "a\uFFFD");  // ill-formed bytes read as U+FFFD
    EXPECT_EQ(Text::uppercased("ｆｕｌｌ"), "ＦＵＬＬ");
    EXPECT_EQ(Text::uppercased("save as 2 [x]"), "SAVE AS 2 [X]");  // the ASCII path
    EXPECT_EQ(Text::uppercased("A\xFF"), "A\uFFFD");
}

TEST(Text, TrimmingKnowsWhiteSpaceFromLineBreaks) {
    EXPECT_EQ(Text::trimmingWhitespaceAndNewlines("\u3000\t Save…\n\r\u0085"), "Save…");
    EXPECT_EQ(Text::trimmingWhitespace(" \tSave\n"), "Save\n");
    EXPECT_EQ(Text::trimmingWhitespace("\u00A0path\u00A0"), "path");
    EXPECT_EQ(Text::trimmingWhitespaceAndNewlines("   "), "");
    // A combining mark after a space is not white space, so the space stays.
    EXPECT_EQ(Text::trimmingWhitespaceAndNewlines("a \u0301"), "a \u0301");
}

TEST(Text, BlankMeansNothingLeftAfterTrimmingWhiteSpace) {
    for (std::string_view blank : {"", " ", " \t ", "\u00A0", " \u3000\t"}) {
        EXPECT_TRUE(Text::isBlank(blank)) << blank;
    }
    for (std::string_view text : {"x", " x ", "\n", "\u00A0x", "é", " \xFF"}) {
        EXPECT_FALSE(Text::isBlank(text)) << text;
    }
}

TEST(Text, TrimmingIntoAViewCopiesOnlyWhenTheUnicodeTablesTrimmed) {
    struct Case {
        std::string_view text;
        bool newlines;
        std::string_view trimmed;
        bool inPlace;
    };
    for (const auto& c :
         {Case{" \tSave…\n", true, "Save…", true}, Case{"«Save»", true, "«Save»", true},
          Case{"\u00A0path\u00A0", false, "path", false}, Case{"\u3000", true, "", false},
          Case{" a\xFF ", false, "a\uFFFD", false}, Case{"   ", false, "", true}}) {
        std::string storage;
        std::string_view out = c.newlines ? Text::trimmingWhitespaceAndNewlines(c.text, storage)
                                          : Text::trimmingWhitespace(c.text, storage);
        EXPECT_EQ(out, c.trimmed) << c.text;
        const bool inText =
            out.data() >= c.text.data() && out.data() <= c.text.data() + c.text.size();
        EXPECT_EQ(inText, c.inPlace) << c.text;
        EXPECT_EQ(std::string(out), c.newlines ? Text::trimmingWhitespaceAndNewlines(c.text)
                                               : Text::trimmingWhitespace(c.text));
    }
}

TEST(Text, NormalFormCComposesCombiningMarks) {
    EXPECT_EQ(Text::nfc("Cafe\u0301"), "Café");
    EXPECT_EQ(Text::nfc("Café"), "Café");
    EXPECT_EQ(Text::nfc("\u1100\u1161"), "\uAC00");  // Hangul jamo compose
}

TEST(Text, NormalFormCPutsAJoinerIntoRunsOfMoreThan30Marks) {
    // Acute (class 230) and grave below (class 220), out of canonical order, after a letter that
    // composes with neither: each run of 30 is reordered on its own.
    auto run = [](int count) {
        std::string marks = "q";
        for (int i = 0; i < count; ++i) {
            marks += i % 2 ? "\u0316" : "\u0301";
        }
        return marks;
    };
    std::string ordered30;
    for (int i = 0; i < 15; ++i) {
        ordered30 += "\u0316";
    }
    for (int i = 0; i < 15; ++i) {
        ordered30 += "\u0301";
    }
    EXPECT_EQ(Text::nfc(run(30)), "q" + ordered30);
    EXPECT_EQ(Text::nfc(run(61)), "q" + ordered30 + "\u034F" + ordered30 + "\u034F\u0301");
    // Runs of up to 30 between letters are left alone.
    EXPECT_EQ(Text::nfc("q" + ordered30 + "q" + ordered30), "q" + ordered30 + "q" + ordered30);
}

TEST(Text, FoldingIgnoresCaseAndAccentsButKeepsLettersOfTheirScript) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {
        {"Save As\u2026", "save as\u2026"},
        {"Caf\u00E9", "cafe"},
        {"CAFE\u0301", "cafe"},
        {"Stra\u00DFe", "strasse"},        // full case folding
        {"\u00DCbersicht", "ubersicht"},   // umlaut
        {"\u0130", "i"},                   // capital I with dot above
        {"\u30AC", "\u30AB"},              // kana voicing mark
        {"\u0E01\u0E31", "\u0E01\u0E31"},  // a Thai vowel sign is a letter of its word
        {"\u00D8", "\u00F8"},              // a letter of its own, not a letter with an accent
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::folded(c.text), c.folded) << c.text;
    }
    // Latin, Greek and Cyrillic text folds character by character; the same characters next to
    // one outside that range take the full path, and give the same.
    std::string letters;
    for (char32_t c = 0x80; c < 0x530; ++c) {
        if (Text::isLetter(c) || Text::isNumber(c)) {
            letters += Text::fromCodePoint(c);
        }
    }
    const std::string alef = "\u05D0";
    EXPECT_EQ(Text::folded(letters) + alef, Text::folded(letters + alef));

    EXPECT_TRUE(Text::isDecimalDigit(U'7'));
    EXPECT_TRUE(Text::isDecimalDigit(U'\u0663'));  // Arabic-Indic three
    EXPECT_FALSE(Text::isDecimalDigit(U'\u00BD'));
}

TEST(Text, GraphemeClustersCountWhatTheUserSees) {
    struct Case {
        const char* text;
        std::size_t count;
    };
    const Case cases[] = {
        {"", 0},        {"abc", 3},
        {"e\u0301", 1}, {"กำ", 1},        // Thai consonant with a vowel sign
        {"ที่", 1},                         // Thai consonant with vowel and tone marks
        {"日本語", 3},  {"👍🏽", 1},  // emoji with a skin tone
        {"🇩🇪🇯🇵", 2},                      // two flags
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::graphemeCount(c.text), c.count) << c.text;
        EXPECT_EQ(Text::graphemeEnds(c.text).size(), c.count) << c.text;
    }
    // Byte offsets: "e" and its accent end at 3, "a" at 4, the emoji with its tone at 12.
    EXPECT_EQ(Text::graphemeEnds("e\u0301a👍🏽"), (std::vector<std::size_t>{3, 4, 12}));
    EXPECT_EQ(Text::graphemeEnds("a\xFF"
                                 "b"),
              (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(Text::firstCodePoint("été"), U'é');
    EXPECT_EQ(Text::firstCodePoint(""), U'\uFFFD');
    EXPECT_EQ(Text::firstCodePoint("\xE9t\xE9"), U'\uFFFD');
    EXPECT_EQ(Text::graphemePrefix("ที่นี่", 1), "ที่");
    EXPECT_EQ(Text::graphemePrefix("Cafe\u0301s", 4), "Cafe\u0301");
    EXPECT_EQ(Text::graphemePrefix("ab", 5), "ab");
    EXPECT_EQ(Text::graphemes("a👍🏽"), (std::vector<std::string>{"a", "👍🏽"}));
}

TEST(Text, DisplayLineIsOneCleanLineOfBoundedLength) {
    struct Case {
        std::string in;
        std::size_t max;
        std::string out;
    };
    const Case cases[] = {
        {"Plain name", 24, "Plain name"},
        {"  two\r\nlines\tand\u2028more  ", 40, "two lines and more"},
        // Control characters, the bidi embeddings, overrides and isolates go; marks that only
        // steer direction (U+200F) and the letters they steer stay.
        {"Report\u202Egnp.exe", 40, "Reportgnp.exe"},
        {std::string("a\0b\a\x1B[0m\x7F\u0085c", 12), 40, "ab[0m c"},
        {"\u2067\u05E9\u05DC\u05D5\u05DD\u2069\u200F", 40, "\u05E9\u05DC\u05D5\u05DD\u200F"},
        {"<img src=/dev/zero>", 100, "<img src=/dev/zero>"},
        // A line cut short ends in "…", within the length: cut by characters the user sees,
        // never inside one, and with no space before the mark.
        {"e\u0301e\u0301e\u0301", 2, "e\u0301\u2026"},
        {"e\u0301e\u0301e\u0301", 3, "e\u0301e\u0301e\u0301"},
        {"abc def", 5, "abc\u2026"},
        {"abc def", 1, "\u2026"},
        {"abc def", 0, ""},
        {"Save As\u2026", 8, "Save As\u2026"},
        {"\n\a\u202E ", 10, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::displayLine(c.in, c.max), c.out) << c.in << " in " << c.max;
    }
    // Only the start of a long text is read.
    const std::string huge = "Name " + std::string(8 << 20, 'x');
    EXPECT_EQ(Text::displayLine(huge, 8), "Name xx\u2026");
}

// A stored name is cleaned the same way but keeps the spaces at its ends, so a clean name reads
// back exactly as it was written.
TEST(Text, KeptLineCleansAndCutsButKeepsTheEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {"  Word  ", "  Word  "},
        {"Big\u202E\a\x1B[31m\r\nnext", "Big[31m\u2026"},
        {"\n\n", " "},
        {"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301",
         "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"},
        // Cut short, it ends in "…", within the length.
        {"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301",
         "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301\u2026"},
        {"  Word  and more", "  Word\u2026"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(Text::keptLine(in, 8), out) << in;
    }
    const std::string huge = " Name\n" + std::string(8 << 20, 'x');
    EXPECT_EQ(Text::keptLine(huge, 8), " Name x\u2026");
}

TEST(Text, CategoriesOfScalars) {
    EXPECT_TRUE(Text::isLetter(U'ß'));
    EXPECT_TRUE(Text::isLetter(U'ก'));
    EXPECT_FALSE(Text::isLetter(U'\u0E48'));  // Thai tone mark is a mark, not a letter
    EXPECT_TRUE(Text::isAlphabetic(U'\u0E31'));
    EXPECT_TRUE(Text::isNumber(U'٣'));
    EXPECT_TRUE(Text::isNumber(U'½'));
    EXPECT_FALSE(Text::isNumber(U'a'));
    EXPECT_TRUE(Text::isControl(U'\u001F'));
    EXPECT_FALSE(Text::isControl(U'\u200B'));
    EXPECT_TRUE(Text::isFormat(U'\u200B'));
    EXPECT_TRUE(Text::isFormat(U'\u202E'));
}

TEST(Text, IllFormedBytesReadAsReplacementCharacters) {
    EXPECT_FALSE(Text::isValidUTF8("ab\xFF"));
    EXPECT_EQ(Text::codePoints("a\xFF"), (std::vector<char32_t>{U'a', U'\uFFFD'}));
    EXPECT_EQ(Text::trimmingWhitespace(" a\xFF "), "a\uFFFD");
}

TEST(Text, LocalizedCaseInsensitiveCompareIgnoresCaseButNotAccents) {
    EXPECT_EQ(Text::localizedCaseInsensitiveCompare("file", "FILE"),
              std::weak_ordering::equivalent);
    EXPECT_EQ(Text::localizedCaseInsensitiveCompare("apple", "Banana"), std::weak_ordering::less);
    EXPECT_NE(Text::localizedCaseInsensitiveCompare("resume", "résumé"),
              std::weak_ordering::equivalent);
}

}  // namespace
}  // namespace vz
