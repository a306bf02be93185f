/*
 * Tests parsing preset key texts into one or two keystroke steps. Each step is a run of modifier
 * glyphs followed by a key name looked up in a table. ParsesChordTexts pairs each text with the
 * key code, modifier mask and label expected for each step, or with no steps where parse must
 * fail. The second argument to parse becomes each step's viaEventTap flag. The other tests cover
 * display text, the path marker, equality and hashing.
 */
#include <gtest/gtest.h>

#include "core/configuration/PresetKeys.hpp"

namespace vz {
namespace {

// One expected step: modifiers is compared with the mask the parser builds, and label with the key
// name as written.
struct KeyStep {
    std::uint16_t keyCode;
    std::uint32_t modifiers;
    const char* label;
};

TEST(PresetKeys, ParsesChordTexts) {
    struct Case {
        const char* text;
        std::vector<KeyStep> steps;  // empty: does not parse
    };
    const Case cases[] = {
        {"⇧⌘R", {{15, 0x300, "R"}}},
        {"⇧⌘.", {{47, 0x300, "."}}},
        {"⌃`", {{50, 0x1000, "`"}}},
        {"⌘\\", {{42, 0x100, "\\"}}},
        {"⇧⌘Space", {{49, 0x300, "Space"}}},
        {"⇧Esc", {{53, 0x200, "Esc"}}},
        {"⌘Return", {{36, 0x100, "Return"}}},
        {"⌥Tab", {{48, 0x800, "Tab"}}},
        {"⌘r", {{15, 0x100, "r"}}},   // upper-cased for the lookup, label as written
        {"⌘⌘K", {{40, 0x100, "K"}}},  // a repeated glyph adds nothing
        {"⌃⌥⇧⌘0", {{29, 0x1B00, "0"}}},
        {"Z", {{6, 0, "Z"}}},
        {"⌘K Z", {{40, 0x100, "K"}, {6, 0, "Z"}}},
        {"  ⌘K   Z ", {{40, 0x100, "K"}, {6, 0, "Z"}}},
        {"⌘L ⌘C", {{37, 0x100, "L"}, {8, 0x100, "C"}}},
        {"", {}},
        {"   ", {}},
        {"⌘", {}},         // glyphs only
        {"⌘A ⌘B ⌘C", {}},  // three steps
        {"⌘return", {}},   // names with more than one letter keep their case
        {"⌘esc", {}},
        {"⌘F1", {}},     // not in the table
        {"⌘K ⌘?", {}},   // one bad step spoils the chord
        {"⌘A\t⌘B", {}},  // only spaces separate steps
    };
    for (const auto& c : cases) {
        auto keys = PresetKeys::parse(c.text, true);
        if (c.steps.empty()) {
            EXPECT_EQ(keys, std::nullopt) << c.text;
            continue;
        }
        ASSERT_TRUE(keys) << c.text;
        ASSERT_EQ(keys->steps.size(), c.steps.size()) << c.text;
        // A result counts as a chord exactly when it has more than one step.
        EXPECT_EQ(keys->isChord(), c.steps.size() > 1);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const auto& step = keys->steps[i];
            EXPECT_EQ(step.keyCode(), c.steps[i].keyCode) << c.text;
            EXPECT_EQ(step.modifiers(), c.steps[i].modifiers) << c.text;
            EXPECT_EQ(step.label(), c.steps[i].label) << c.text;
            EXPECT_EQ(step.layoutID(), std::nullopt);
            EXPECT_TRUE(step.viaEventTap()) << c.text;
        }
    }
    EXPECT_FALSE(PresetKeys::parse("⌘K", false)->steps[0].viaEventTap());
}

TEST(PresetKeys, DisplayText) {
    EXPECT_EQ(PresetKeys::parse("⇧⌘R", false)->displayText(), "⇧⌘R");
    EXPECT_EQ(PresetKeys::parse("⌘K Z", false)->displayText(), "⌘K Z");
    // Glyphs are written back in a fixed order whatever the input order, and the key keeps its
    // written case.
    EXPECT_EQ(PresetKeys::parse("⌘⇧⌃⌥r", false)->displayText(), "⌃⌥⇧⌘r");  // fixed glyph order
    PresetKeys unlabelled{{Keystroke(53, HotKey::option | HotKey::command, "")}};
    // A step with an empty label shows its key code after a hash sign instead.
    EXPECT_EQ(unlabelled.displayText(), "⌥⌘#53");
}

TEST(PresetKeys, MarkerAndEquality) {
    EXPECT_EQ(PresetKeys::pathMarker.size(), 5u);
    EXPECT_EQ(PresetKeys::pathMarker.front(), '\x1F');
    // Leading spaces are dropped before parsing, so both texts give equal keys.
    EXPECT_EQ(PresetKeys::parse("⌘K Z", true), PresetKeys::parse(" ⌘K Z", true));
    // The viaEventTap flag takes part in equality, so the same text parsed both ways compares
    // unequal.
    EXPECT_NE(PresetKeys::parse("⌘K Z", true), PresetKeys::parse("⌘K Z", false));
    EXPECT_EQ(std::hash<PresetKeys>{}(*PresetKeys::parse("⌘K", true)),
              std::hash<PresetKeys>{}(*PresetKeys::parse("⌘K", true)));
}

}  // namespace
}  // namespace vz
