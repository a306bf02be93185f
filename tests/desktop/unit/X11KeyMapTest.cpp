#include "platform/desktop/X11KeyMap.hpp"

#include <gtest/gtest.h>

#include "platform/api/Keys.hpp"

namespace vz {
namespace {

using Modifier = X11KeyMap::Modifier;
using Plan = X11KeyMap::Plan;

TEST(X11KeyMap, HomeKeyCodesNameTheSymbolsOfTheirPlacesOnAUSKeyboard) {
    const std::pair<std::uint16_t, std::optional<std::uint32_t>> cases[] = {
        {0, 'a'},
        {12, 'q'},
        {29, '0'},
        {24, '='},
        {50, '`'},
        {36, 0xff0d},
        {48, 0xff09},
        {51, 0xff08},  // Delete is BackSpace
        {117, 0xffff},
        {53, 0xff1b},
        {123, 0xff51},
        {126, 0xff52},
        {122, 0xffbe},
        {111, 0xffc9},
        {105, 0xffca},
        {90, 0xffd1},  // F1, F12, F13, F20
        {87, 0xffb5},
        {76, 0xff8d},
        {114, 0xff63},
        {72, 0x1008ff13},
        {63, std::nullopt},  // Fn has no key here
        {127, std::nullopt},
        {200, std::nullopt},
    };
    for (const auto& [code, symbol] : cases) {
        EXPECT_EQ(X11KeyMap::keysym(code), symbol) << "key code " << code;
    }
}

TEST(X11KeyMap, CommandIsControlOptionIsAltControlIsSuper) {
    EXPECT_EQ(X11KeyMap::modifiers(0), std::vector<Modifier>{});
    EXPECT_EQ(X11KeyMap::modifiers(Keys::EventFlag::command | Keys::EventFlag::option |
                                   Keys::EventFlag::control | Keys::EventFlag::shift | 0x10000),
              (std::vector<Modifier>{Modifier::control, Modifier::alt, Modifier::super,
                                     Modifier::shift}));
    EXPECT_EQ(X11KeyMap::modifierOf(0xffe7), Modifier::alt);    // Meta_L
    EXPECT_EQ(X11KeyMap::modifierOf(0xffed), Modifier::super);  // Hyper_L
    EXPECT_EQ(X11KeyMap::modifierOf(0xffe5), std::nullopt);     // Caps Lock is left alone
}

// A small keyboard: X key codes 10 to 19, two symbols each.
X11KeyMap::Mapping smallKeyboard() {
    X11KeyMap::Mapping mapping;
    mapping.minKeycode = 10;
    mapping.perKeycode = 2;
    mapping.keysyms = {
        'a',    'A',     // 10
        's',    'S',     // 11
        '0',    ')',     // 12
        0xffe1, 0,       // 13 Shift_L
        0xffe3, 0,       // 14 Control_L
        0xffe9, 0xffe7,  // 15 Alt_L, Meta_L
        0xffe4, 0,       // 16 Control_R
        '1',    '=',     // 17: '=' only shifted
        0xffeb, 0,       // 18 Super_L
        '=',    '+',     // 19: '=' unshifted too
    };
    return mapping;
}

X11KeyMap::KeysDown down(std::initializer_list<unsigned> keycodes) {
    X11KeyMap::KeysDown keys{};
    for (unsigned code : keycodes) {
        keys[code / 8] = static_cast<std::uint8_t>(keys[code / 8] | (1U << (code % 8)));
    }
    return keys;
}

TEST(X11KeyMap, FindsTheKeyThatTypesASymbolUnshiftedFirst) {
    const auto mapping = smallKeyboard();
    EXPECT_EQ(X11KeyMap::find(mapping, 's'), (X11KeyMap::Key{11, false}));
    EXPECT_EQ(X11KeyMap::find(mapping, '='), (X11KeyMap::Key{19, false}));
    EXPECT_EQ(X11KeyMap::find(mapping, ')'), (X11KeyMap::Key{12, true}));
    EXPECT_EQ(X11KeyMap::find(mapping, 'q'), std::nullopt);
    EXPECT_EQ(X11KeyMap::find(mapping, 0), std::nullopt);
}

TEST(X11KeyMap, PlansPressTheWantedModifiersAndLetGoOfTheOthersHeld) {
    const auto mapping = smallKeyboard();
    // Command-S with nothing held.
    EXPECT_EQ(X11KeyMap::plan(mapping, down({}), 1, Keys::EventFlag::command),
              (Plan{{}, {14}, 11}));
    // The user still holds Control and Alt (the hot key that ran the command): Alt goes, the
    // held Control serves and is not pressed again.
    EXPECT_EQ(X11KeyMap::plan(mapping, down({14, 15}), 1, Keys::EventFlag::command),
              (Plan{{15}, {}, 11}));
    // Control-Option-Shift-A, with the right Control held, which is not wanted.
    EXPECT_EQ(X11KeyMap::plan(
                  mapping, down({16, 10}), 0,
                  Keys::EventFlag::control | Keys::EventFlag::option | Keys::EventFlag::shift),
              (Plan{{16}, {15, 18, 13}, 10}));
    // No modifiers at all: every held modifier goes.
    EXPECT_EQ(X11KeyMap::plan(mapping, down({13, 14, 18}), 0, 0), (Plan{{13, 14, 18}, {}, 10}));
    // A symbol this keyboard types only shifted gets Shift.
    auto shiftedOnly = mapping;
    shiftedOnly.keysyms[2 * (19 - 10)] = 0;
    EXPECT_EQ(X11KeyMap::plan(shiftedOnly, down({}), 24, Keys::EventFlag::command),
              (Plan{{}, {14, 13}, 17}));
}

TEST(X11KeyMap, AShortcutIsHeldWhileItsKeyOrOneOfItsModifiersOfEitherSideIsDown) {
    const auto mapping = smallKeyboard();
    // Command-Option-S: Control and Alt here, S at key 11.
    const auto flags = Keys::EventFlag::command | Keys::EventFlag::option;
    const std::pair<std::vector<unsigned>, bool> cases[] = {
        {{}, false},       {{11}, true},  // its key
        {{14}, true},                     // Control_L
        {{16}, true},                     // Control_R
        {{15}, true},                     // Alt_L
        {{13, 18}, false},                // Shift and Super are not its modifiers
        {{10, 12}, false},                // other keys
    };
    for (const auto& [keys, held] : cases) {
        X11KeyMap::KeysDown pressed{};
        for (unsigned code : keys) {
            pressed[code / 8] = static_cast<std::uint8_t>(pressed[code / 8] | (1U << (code % 8)));
        }
        EXPECT_EQ(X11KeyMap::held(mapping, pressed, 1, flags), held)
            << ::testing::PrintToString(keys);
    }
    // A symbol typed only shifted is found on its shifted level.
    EXPECT_TRUE(X11KeyMap::held(mapping, down({17}), 24, 0));
}

TEST(X11KeyMap, NoPlanWithoutAKeyForTheSymbolOrOneOfItsModifiers) {
    auto mapping = smallKeyboard();
    EXPECT_EQ(X11KeyMap::plan(mapping, down({}), 12, 0), std::nullopt);  // no Q on this keyboard
    EXPECT_EQ(X11KeyMap::plan(mapping, down({}), 63, 0), std::nullopt);  // Fn
    mapping.keysyms[2 * (18 - 10)] = 0;                                  // no Super key
    EXPECT_EQ(X11KeyMap::plan(mapping, down({}), 0, Keys::EventFlag::control), std::nullopt);
    // Without a left Control, the right one stands in.
    mapping.keysyms[2 * (14 - 10)] = 0;
    EXPECT_EQ(X11KeyMap::plan(mapping, down({}), 0, Keys::EventFlag::command),
              (Plan{{}, {16}, 10}));
}

TEST(X11KeyMap, APressedXKeyIsTheHomeKeyThatTypesItsFirstLevel) {
    auto mapping = smallKeyboard();
    mapping.keysyms.insert(mapping.keysyms.end(), {
                                                      0xff95, 0xffb7,  // 20 KP_Home, KP_7
                                                      'Q', 'q',        // 21 a capital first
                                                      0x1008ff2d, 0,   // 22 a key of no home key
                                                      0xffe5, 0,       // 23 Caps Lock
                                                  });
    const std::pair<std::uint8_t, std::optional<std::uint16_t>> cases[] = {
        {10, 0},
        {11, 1},
        {12, 29},
        {17, 18},
        {19, 24},
        {20, 89},
        {21, 12},
        {13, std::nullopt},
        {14, std::nullopt},
        {15, std::nullopt},
        {18, std::nullopt},
        {22, std::nullopt},
        {23, std::nullopt},
        {9, std::nullopt},
        {200, std::nullopt},
    };
    for (const auto& [xKey, home] : cases) {
        EXPECT_EQ(X11KeyMap::keyCode(mapping, xKey), home) << "X key " << int(xKey);
    }
    // Every home key with a symbol but the modifier keys comes back as itself.
    for (std::uint16_t code = 0; code <= Keys::Code::max; ++code) {
        const auto sym = X11KeyMap::keysym(code);
        if (!sym || X11KeyMap::modifierOf(*sym) || *sym == 0xffe5) {
            continue;
        }
        EXPECT_EQ(X11KeyMap::keyCode(*sym), code) << "key code " << code;
    }
}

}  // namespace
}  // namespace vz
