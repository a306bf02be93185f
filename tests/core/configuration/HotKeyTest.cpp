/*
 * Checks HotKey's display text, key comparison, JSON decoding and conflict order, using one shared
 * Control-Option-K value across the tests.
 */
#include "core/configuration/HotKey.hpp"

#include <gtest/gtest.h>

#include "core/base/Json.hpp"

namespace vz {
namespace {

const HotKey controlOptionK{40, HotKey::control | HotKey::option, "K"};

// Modifier symbols always come out in the order ⌃⌥⇧⌘ whatever order the flags are combined in,
// followed by the key label. With no modifiers only the label remains.
TEST(HotKey, DisplayTextPutsCommandLast) {
    EXPECT_EQ(HotKey::defaultHotKey().displayText(), "⌃⌥Space");
    HotKey all{35, HotKey::command | HotKey::shift | HotKey::option | HotKey::control, "P"};
    EXPECT_EQ(all.displayText(), "⌃⌥⇧⌘P");
    EXPECT_EQ((HotKey{40, 0, "K"}).displayText(), "K");
}

// sameKeys compares key code and modifiers with the 0x400 bit masked out and ignores the label,
// while == compares every field. So the copy with the extra bit and a lowercase label has the same
// keys but is not equal.
TEST(HotKey, SameKeysIgnoresLabelAndExtraBitsButEqualityDoesNot) {
    HotKey withCapsLock{40, controlOptionK.modifiers | 0x400, "k"};
    EXPECT_TRUE(withCapsLock.sameKeys(controlOptionK));
    EXPECT_FALSE(withCapsLock == controlOptionK);
    EXPECT_FALSE((HotKey{40, HotKey::control, "K"}).sameKeys(controlOptionK));
}

// keyCode, modifiers and keyLabel must all be present. The two numbers must be whole numbers from
// 0 to 4294967295, so -1, 40.5 and 2^32 fail, as do a string or a boolean in their place. Extra
// keys are ignored, and an array is refused.
TEST(HotKey, JsonNeedsAllThreeKeysAsUnsigned32BitNumbersAndAString) {
    struct Case {
        const char* json;
        bool decodes;
    };
    const Case cases[] = {
        {R"({"keyCode": 40, "modifiers": 6144, "keyLabel": "K"})", true},
        {R"({"keyLabel": "", "modifiers": 0, "keyCode": 40, "extra": 1})", true},
        {R"({"keyCode": 40, "modifiers": 6144})", false},
        {R"({"keyCode": -1, "modifiers": 6144, "keyLabel": "K"})", false},
        {R"({"keyCode": 40.5, "modifiers": 6144, "keyLabel": "K"})", false},
        {R"({"keyCode": 4294967296, "modifiers": 6144, "keyLabel": "K"})", false},
        {R"({"keyCode": "40", "modifiers": 6144, "keyLabel": "K"})", false},
        {R"({"keyCode": 40, "modifiers": true, "keyLabel": "K"})", false},
        {R"([40, 6144, "K"])", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HotKey::fromJson(*Json::parse(c.json)).has_value(), c.decodes) << c.json;
    }
    EXPECT_EQ(HotKey::decode(controlOptionK.encoded()), controlOptionK);
    EXPECT_EQ(HotKey::decode(dataFromString("not json")), std::nullopt);
}

// A key whose only modifier is Shift counts as having no modifier. The other slot is compared with
// sameKeys, so a copy carrying the 0x400 bit still conflicts. The system list is checked last, so
// controlOptionK collides with it only once the other slot holds a different key.
TEST(HotKeyConflict, ChecksModifierThenOtherSlotThenSystem) {
    const HotKey shiftK{40, HotKey::shift, "K"};
    const HotKey controlK{40, HotKey::control, "K"};
    EXPECT_EQ(HotKeyConflict::check(shiftK, std::nullopt, {}), HotKeyConflict::noModifier);
    EXPECT_EQ(HotKeyConflict::check(controlK, std::nullopt, {}), std::nullopt);
    // The other slot is tested before the system's shortcuts.
    EXPECT_EQ(HotKeyConflict::check(controlOptionK, controlOptionK, {controlOptionK}),
              HotKeyConflict::sameAsOther);
    HotKey withCaps{40, controlOptionK.modifiers | 0x400, "K"};
    EXPECT_EQ(HotKeyConflict::check(withCaps, controlOptionK, {}), HotKeyConflict::sameAsOther);
    EXPECT_EQ(
        HotKeyConflict::check(controlOptionK, HotKey::defaultHotKey(), {controlK, controlOptionK}),
        HotKeyConflict::system);
}

}  // namespace
}  // namespace vz
