/*
 * Checks ScriptInspection, which counts the lines and Unicode scalars of a script and sorts
 * scalars into control, bidi and invisible kinds. It records each flagged scalar with its line and
 * builds a warning sentence and a visible form with ⟦U+…⟧ markers. Each test builds an inspection
 * from a text and reads its public fields (lines, characters, flags) or calls its static helpers
 * (kind, marker, visible), so no call order is needed beyond construction.
 */
#include "core/commands/ScriptInspection.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

using Kind = ScriptInspection::Kind;

// A line is counted for each line break plus a final unterminated line, so "a\n" is one line and
// "a\nb" is two. CRLF counts as one break and a lone CR as a break, while U+2028 and U+0085 do not
// end a line. Characters are scalars, not bytes or graphemes: CRLF is two, and a thumbs-up with a
// skin tone modifier is two.
TEST(ScriptInspection, CountsLinesAndScalars) {
    struct Case {
        std::string text;
        int lines;
        int characters;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"a", 1, 1},
        {"a\n", 1, 2},
        {"a\nb", 2, 3},
        {"a\r\nb", 2, 4},
        {"a\rb", 2, 3},
        {"\n", 1, 1},
        {"\n\n", 2, 2},
        {"a\u2028b", 1, 3},
        {"a\u0085b", 1, 3},
        {"\U0001F44D\U0001F3FD", 1, 2},
    };
    // Each case is streamed on failure so the offending text shows in the report.
    for (const auto& c : cases) {
        const ScriptInspection inspection(c.text);
        EXPECT_EQ(inspection.lines, c.lines) << c.text;
        EXPECT_EQ(inspection.characters, c.characters) << c.text;
    }
    // The summary uses the singular at exactly one and joins the counts with a middle dot;
    // "ab\ncd\nef" is six letters plus two newlines, so 8 characters.
    EXPECT_EQ(ScriptInspection("").summary(), "0 lines \u00B7 0 characters");
    EXPECT_EQ(ScriptInspection("a").summary(), "1 line \u00B7 1 character");
    EXPECT_EQ(ScriptInspection("ab\ncd\nef").summary(), "3 lines \u00B7 8 characters");
}

// Tab, LF and CR are allowed. Other C0 and C1 controls, including NUL, DEL and U+0085, are
// control; directional marks, embeddings and isolates are bidi; zero-width characters, the byte
// order mark, the soft hyphen and tag characters are invisible. U+2028, the no-break space and
// letters are not flagged.
TEST(ScriptInspection, ClassifiesScalars) {
    const std::pair<char32_t, std::optional<Kind>> cases[] = {
        {U'\t', std::nullopt},     {U'\n', std::nullopt},      {U'\r', std::nullopt},
        {0x1B, Kind::control},     {0x00, Kind::control},      {0x7F, Kind::control},
        {0x85, Kind::control},     {0x9F, Kind::control},      {0x202E, Kind::bidi},
        {0x061C, Kind::bidi},      {0x2066, Kind::bidi},       {0x200E, Kind::bidi},
        {0x200B, Kind::invisible}, {0x200D, Kind::invisible},  {0xFEFF, Kind::invisible},
        {0x00AD, Kind::invisible}, {0xE0041, Kind::invisible}, {0x2028, std::nullopt},
        {0x00A0, std::nullopt},    {U'a', std::nullopt},
    };
    for (const auto& [scalar, kind] : cases) {
        const auto found = ScriptInspection::kind(scalar);
        // Presence is compared first so that a missing kind fails without dereferencing; the hex
        // output names the failing scalar.
        EXPECT_EQ(found.has_value(), kind.has_value()) << std::hex << static_cast<unsigned>(scalar);
        if (found && kind) {
            EXPECT_EQ(Kind::Value(*found), Kind::Value(*kind))
                << std::hex << static_cast<unsigned>(scalar);
        }
    }
    // fromRaw is case sensitive: "Bidi" yields nothing, while rawValue gives back the lowercase
    // name.
    EXPECT_EQ(Kind::Value(*Kind::fromRaw("bidi")), Kind::bidi);
    EXPECT_FALSE(Kind::fromRaw("Bidi"));
    EXPECT_EQ(Kind(Kind::invisible).rawValue(), "invisible");
}

TEST(ScriptInspection, WarnsWithKindsAndLines) {
    const ScriptInspection clean("echo hi\n\tls");
    EXPECT_TRUE(clean.isClean());
    EXPECT_FALSE(clean.warning());

    const ScriptInspection mixed("echo\na\u202Eb\u200B\n\n\n\u200Bz");
    ASSERT_EQ(mixed.flags.size(), 3u);
    EXPECT_EQ(mixed.flags[0], (ScriptInspection::Flag{0x202E, Kind::bidi, 2}));
    EXPECT_EQ(mixed.flags[2], (ScriptInspection::Flag{0x200B, Kind::invisible, 5}));
    EXPECT_EQ(mixed.warning(),
              "This script contains 1 text-direction character, 2 invisible characters that can "
              "hide or reorder what you see (line 2, 5). They are shown below as "
              "\u27E6U+\u2026\u27E7. Do not run it unless you expected them.");

    // Ten lines with a control character each: only the first eight are listed.
    std::string many;
    // Each line holds two BEL characters, so the count is 20 over ten lines while the line list
    // stops after eight.
    for (int i = 0; i < 10; ++i) {
        many += "\x07\x07\n";
    }
    EXPECT_EQ(ScriptInspection(many).warning(),
              "This script contains 20 control characters that can hide or reorder what you see "
              "(line 1, 2, 3, 4, 5, 6, 7, 8). They are shown below as \u27E6U+\u2026\u27E7. Do "
              "not run it unless you expected them.");
}

// Markers write at least four uppercase hex digits and more when the scalar needs them, as for
// U+E0041. visible leaves tab, CRLF and unflagged scalars such as the no-break space as they are
// and replaces only flagged ones, even a zero-width joiner inside an emoji sequence.
TEST(ScriptInspection, VisibleFormMarksEveryFlaggedScalar) {
    EXPECT_EQ(ScriptInspection::marker(0x200B), "\u27E6U+200B\u27E7");
    EXPECT_EQ(ScriptInspection::marker(0x7), "\u27E6U+0007\u27E7");
    EXPECT_EQ(ScriptInspection::marker(0xE0041), "\u27E6U+E0041\u27E7");
    EXPECT_EQ(ScriptInspection::visible(""), "");
    EXPECT_EQ(ScriptInspection::visible("ab\u202Ecd"), "ab\u27E6U+202E\u27E7cd");
    EXPECT_EQ(ScriptInspection::visible("a\tb\r\nc\u00A0"), "a\tb\r\nc\u00A0");
    EXPECT_EQ(ScriptInspection::visible("\U0001F468\u200D\U0001F469"),
              "\U0001F468\u27E6U+200D\u27E7\U0001F469");
}

}  // namespace
}  // namespace vz
