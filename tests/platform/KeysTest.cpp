/*
 * Tests the pure conversions in Keys: modifier bits to display glyphs, menu item bits and event
 * flags to modifier bits and back, and the table of ANSI key labels with its lookup by label.
 */
#include "platform/api/Keys.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vz {
namespace {

using M = Keys::Modifier;

TEST(Keys, ModifierGlyphsFollowTheFixedOrderAndIgnoreOtherBits) {
    EXPECT_EQ(Keys::modifierGlyphs(0), "");
    // The glyphs come out in one fixed order, whatever order the bits were combined in.
    EXPECT_EQ(Keys::modifierGlyphs(M::command | M::shift | M::option | M::control), "⌃⌥⇧⌘");
    // Bits outside the four modifiers are dropped rather than shown.
    EXPECT_EQ(Keys::modifierGlyphs(M::command | M::shift | 0x1 | 0x400), "⇧⌘");
}

TEST(Keys, MenuItemBitsHoldCommandUnlessTheNoCommandBitIsSet) {
    struct Case {
        int menuBits;
        std::uint32_t modifiers;
    };
    // Menu bits 1, 2 and 4 add shift, option and control to the command held by default, and bit 8
    // takes command away, so 15 gives the other three alone.
    for (const auto& c : {Case{0, M::command}, Case{1, M::shift | M::command},
                          Case{2, M::option | M::command}, Case{4, M::control | M::command},
                          Case{8, 0}, Case{1 | 2 | 4 | 8, M::shift | M::option | M::control}}) {
        EXPECT_EQ(Keys::modifiersOfMenuItem(c.menuBits), c.modifiers) << c.menuBits;
    }
}

TEST(Keys, EventFlagsConvertBothWaysForTheFourModifiersOnly) {
    const std::uint64_t flags = Keys::EventFlag::command | Keys::EventFlag::control |
                                Keys::EventFlag::capsLock | Keys::EventFlag::function;
    // The caps lock and function flags have no modifier and are dropped.
    EXPECT_EQ(Keys::modifiersOfEventFlags(flags), M::command | M::control);
    EXPECT_EQ(Keys::eventFlagsOfModifiers(M::all | 0x1),
              Keys::EventFlag::command | Keys::EventFlag::shift | Keys::EventFlag::option |
                  Keys::EventFlag::control);
    // For the four modifiers the conversion goes both ways without loss.
    EXPECT_EQ(Keys::modifiersOfEventFlags(Keys::eventFlagsOfModifiers(M::all)), M::all);
}

TEST(Keys, AnsiCharactersNameEachKeyOnce) {
    std::set<std::uint16_t> codes;
    std::set<std::string_view> labels;
    for (const auto& [code, label] : Keys::ansiCharacters) {
        EXPECT_TRUE(codes.insert(code).second) << code;
        EXPECT_TRUE(labels.insert(label).second) << label;
        EXPECT_LE(code, Keys::Code::max);
    }
    EXPECT_EQ(Keys::ansiCode("Q"), Keys::Code::q);
    EXPECT_EQ(Keys::ansiCode("Z"), Keys::Code::z);
    // Lookup matches the label exactly, so a lowercase letter finds nothing.
    EXPECT_EQ(Keys::ansiCode("q"), std::nullopt);
}

}  // namespace
}  // namespace vz
