/*
 * Tests WindowText's string builders against exact expected text: possessives, second counts shown
 * and spoken, the capacity line, the scope label and the Search Menus title. A change of spacing,
 * punctuation or the curly apostrophe fails them.
 */
#include "core/design/WindowText.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace vz {
namespace {

TEST(WindowText, Possessives) {
    EXPECT_EQ(WindowText::possessive("Safari"), "Safari\u2019s");
    EXPECT_EQ(WindowText::possessive("Xcode"), "Xcode\u2019s");
    // A final s, lowercase or uppercase, takes the apostrophe alone; any other ending, an empty
    // name included, takes the apostrophe and s.
    EXPECT_EQ(WindowText::possessive("Notes"), "Notes\u2019");
    EXPECT_EQ(WindowText::possessive("OBS"), "OBS\u2019");
    EXPECT_EQ(WindowText::possessive(""), "\u2019s");
    EXPECT_EQ(WindowText::possessive("Café"), "Café\u2019s");
}

TEST(WindowText, SecondsRoundToOneDecimalHalvesAway) {
    // One decimal, half away from zero, trailing .0 dropped: 1.05 gives 1.1, 1.04 gives 1, -1.25
    // gives -1.3, and -0.04 rounds to zero and loses its sign.
    const std::vector<std::pair<double, const char*>> cases = {
        {0.25, "0.3 s"}, {1.04, "1 s"},  {1.05, "1.1 s"}, {10, "10 s"},   {2, "2 s"},
        {0, "0 s"},      {1.5, "1.5 s"}, {0.95, "1 s"},   {-0.04, "0 s"}, {-1.25, "-1.3 s"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(WindowText::seconds(value), text) << value;
    }
}

TEST(WindowText, SecondsSpoken) {
    EXPECT_EQ(WindowText::secondsSpoken(1), "1 second");
    // The singular is chosen from the rounded value, so 0.95 reads as 1 second; zero takes the
    // plural.
    EXPECT_EQ(WindowText::secondsSpoken(0.95), "1 second");
    EXPECT_EQ(WindowText::secondsSpoken(1.5), "1.5 seconds");
    EXPECT_EQ(WindowText::secondsSpoken(2), "2 seconds");
    EXPECT_EQ(WindowText::secondsSpoken(0), "0 seconds");
}

TEST(WindowText, SecondsNeverFailOnExtremeValues) {
    EXPECT_EQ(WindowText::seconds(std::numeric_limits<double>::infinity()), "\u221E s");
    EXPECT_EQ(WindowText::seconds(std::numeric_limits<double>::quiet_NaN()), "0 s");
    EXPECT_EQ(WindowText::seconds(1e20), "100000000000000000000 s");
    EXPECT_FALSE(WindowText::seconds(std::numeric_limits<double>::max()).empty());
    EXPECT_EQ(WindowText::secondsSpoken(std::numeric_limits<double>::infinity()), "\u221E seconds");
}

TEST(WindowText, CapacityLines) {
    struct Case {
        std::int64_t shown, total, leading, cap, overBudget;
        const char* line;
    };
    // Fields are shown, total, leading, cap and overBudget. Places used are shown plus leading,
    // held at the cap: 4 + 2 gives 6 of 6, and 5 + 2 also reads 6 of 6. Total 6 minus shown 4
    // gives 2 won't show. A non-zero overBudget turns the line into a won't-fit count, singular
    // for 1, except when nothing is shown or leading.
    const std::vector<Case> cases = {
        {0, 0, 0, 6, 3, "Nothing on the strip yet"},
        {0, 0, 2, 6, 0, "2 of 6 places used"},
        {5, 5, 2, 6, 0, "6 of 6 places used"},
        {4, 6, 2, 6, 0, "6 of 6 places used \u00B7 2 won't show"},
        {4, 4, 0, 6, 0, "4 of 6 places used"},
        {6, 7, 0, 6, 1, "1 command won't fit"},
        {6, 9, 0, 6, 3, "3 commands won't fit"},
        {1, 1, 0, 12000, 0, "1 of 12000 places used"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowText::capacity(c.shown, c.total, c.leading, c.cap, c.overBudget), c.line);
    }
}

TEST(WindowText, Scope) {
    // asked records whether the name lookup ran; with no bundle id scope never calls it, and an id
    // it cannot name is shown as is.
    bool asked = false;
    const auto names = [&asked](const std::string& id) -> std::optional<std::string> {
        asked = true;
        if (id == "com.apple.Safari") {
            return "Safari";
        }
        return std::nullopt;
    };
    EXPECT_EQ(WindowText::scope(std::nullopt, names), "Every app");
    EXPECT_FALSE(asked);
    EXPECT_EQ(WindowText::scope("com.apple.Safari", names), "Only in Safari");
    EXPECT_EQ(WindowText::scope("org.example.Gone", names), "Only in org.example.Gone");
}

TEST(WindowText, SearchMenusTitle) {
    EXPECT_EQ(WindowText::searchMenusTitle(std::nullopt), "Search Menus\u2026");
    EXPECT_EQ(WindowText::searchMenusTitle("   "), "Search Menus\u2026");
    // A non-breaking space and a tab count as blank, and trimming comes before the possessive, so
    // " Notes " ends in the bare apostrophe.
    EXPECT_EQ(WindowText::searchMenusTitle("\u00A0\t"), "Search Menus\u2026");
    EXPECT_EQ(WindowText::searchMenusTitle("Safari"), "Search Safari\u2019s Menus\u2026");
    EXPECT_EQ(WindowText::searchMenusTitle(" Notes "), "Search Notes\u2019 Menus\u2026");
    // Line breaks are not trimmed.
    EXPECT_EQ(WindowText::searchMenusTitle("Mail\n"), "Search Mail\n\u2019s Menus\u2026");
}

}  // namespace
}  // namespace vz
