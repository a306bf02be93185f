#include "platform/desktop/X11HotKeyRegistrar.hpp"

#include <gtest/gtest.h>

#include "platform/api/Keys.hpp"
#include "platform/desktop/X11Modifiers.hpp"
#include "platform/desktop/X11MouseEventMonitor.hpp"

namespace vz {
namespace {

using M = Keys::Modifier;
using Grab = X11HotKeyRegistrar::Grab;

// A keyboard laid out as an X server with an evdev keymap reports it, cut down to the keys used
// here: X key codes 10 to 21, two symbols each.
X11KeyMap::Mapping keyboard() {
    X11KeyMap::Mapping mapping;
    mapping.minKeycode = 10;
    mapping.perKeycode = 2;
    mapping.keysyms = {
        0xffe1, 0,       // 10 Shift_L
        0xffe5, 0,       // 11 Caps_Lock
        0xffe3, 0,       // 12 Control_L
        0xffe9, 0xffe7,  // 13 Alt_L, Meta_L
        0xff7f, 0,       // 14 Num_Lock
        0xffeb, 0,       // 15 Super_L
        0xffed, 0,       // 16 Hyper_L
        ' ',    0,       // 17 space
        'k',    'K',     // 18
        '&',    '1',     // 19: "1" only on the shifted level, as on a French keyboard
        0xffe7, 0,       // 20 Meta_L alone
        0xff1b, 0,       // 21 Escape
    };
    return mapping;
}

// Shift, Lock, Control, Mod1 … Mod5.
X11Modifiers::ModifierKeys modifierKeys(std::vector<std::uint8_t> mod1,
                                        std::vector<std::uint8_t> mod2,
                                        std::vector<std::uint8_t> mod4) {
    return {{{10}, {11}, {12}, std::move(mod1), std::move(mod2), {}, std::move(mod4), {}}};
}

TEST(X11Modifiers, AltSuperAndNumLockAreFoundOnTheModifierMapping) {
    // The usual arrangement: Alt on Mod1, Num Lock on Mod2, Super (and Hyper) on Mod4.
    const auto usual = X11Modifiers::read(keyboard(), modifierKeys({13}, {14}, {15, 16}));
    EXPECT_EQ(usual, (X11Modifiers{.alt = 0x08, .super = 0x40, .numLock = 0x10}));
    // Meta and Hyper stand in where no Alt or Super key is mapped; no Num Lock, no bit.
    const auto bare = X11Modifiers::read(keyboard(), modifierKeys({}, {20}, {16}));
    EXPECT_EQ(bare, (X11Modifiers{.alt = 0x10, .super = 0x40, .numLock = 0}));
    // Alt comes before Meta, wherever each sits.
    EXPECT_EQ(X11Modifiers::read(keyboard(), modifierKeys({20}, {13}, {})).alt, 0x10);
}

TEST(X11Modifiers, HomeModifiersMapCommandToControlOptionToAltControlToSuper) {
    const X11Modifiers usual{.alt = 0x08, .super = 0x40, .numLock = 0x10};
    const std::pair<std::uint32_t, std::optional<std::uint16_t>> cases[] = {
        {0, 0},
        {M::command, 0x04},
        {M::option, 0x08},
        {M::control, 0x40},
        {M::shift, 0x01},
        {M::all, 0x4d},
        {M::control | M::option | 0x1, 0x48},  // bits outside the four are ignored
    };
    for (const auto& [home, x] : cases) {
        EXPECT_EQ(usual.of(home), x) << std::hex << home;
    }
    const X11Modifiers noSuper{.alt = 0x08, .super = 0, .numLock = 0};
    EXPECT_EQ(noSuper.of(M::control), std::nullopt);
    EXPECT_EQ(noSuper.of(M::command | M::option), 0x0c);
}

TEST(X11Modifiers, GrabsCoverEveryLockAndPressesDropThem) {
    const X11Modifiers usual{.alt = 0x08, .super = 0x40, .numLock = 0x10};
    EXPECT_EQ(usual.withLocks(0x48), (std::vector<std::uint16_t>{0x48, 0x4a, 0x58, 0x5a}));
    const X11Modifiers noNumLock{.alt = 0x08, .super = 0x40, .numLock = 0};
    EXPECT_EQ(noNumLock.withLocks(0), (std::vector<std::uint16_t>{0, 0x02}));
    // Caps Lock, Num Lock and a held pointer button (0x100) are not part of the press.
    EXPECT_EQ(usual.withoutLocks(0x48 | 0x02 | 0x10 | 0x100), 0x48);
    EXPECT_EQ(noNumLock.withoutLocks(0x10), 0x10);
}

TEST(X11HotKeyRegistrar, AHotKeyGrabsTheKeyThatTypesItsSymbol) {
    const X11Modifiers usual{.alt = 0x08, .super = 0x40, .numLock = 0x10};
    const X11KeyMap::Mapping mapping = keyboard();
    struct Case {
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        std::optional<Grab> grab;
    };
    const Case cases[] = {
        // The strip's default: Control-Option-Space.
        {Keys::Code::space, M::control | M::option, Grab{17, 0x48}},
        {Keys::Code::escape, 0, Grab{21, 0}},
        {Keys::Code::k, M::command | M::shift, Grab{18, 0x05}},
        // The digit's key is grabbed as it is, without the Shift that would type the digit.
        {*Keys::ansiCode("1"), 0, Grab{19, 0}},
        // No key types "q" here; key codes without a symbol; out of range.
        {Keys::Code::q, 0, std::nullopt},
        {63, 0, std::nullopt},
        {0x10000 + Keys::Code::space, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(X11HotKeyRegistrar::grabFor(mapping, usual, c.keyCode, c.modifiers), c.grab)
            << c.keyCode << " " << std::hex << c.modifiers;
    }
    // Control needs Super, which this mapping lacks.
    EXPECT_EQ(X11HotKeyRegistrar::grabFor(mapping, X11Modifiers{.alt = 0x08}, Keys::Code::space,
                                          M::control),
              std::nullopt);
}

TEST(X11MouseEventMonitor, RawButtonsBecomeMouseEventsThroughThePointerMapping) {
    using T = MouseEventMonitor::EventType;
    const std::tuple<std::uint32_t, bool, std::optional<T>> cases[] = {
        {1, true, T::leftMouseDown}, {1, false, T::leftMouseUp},   {3, true, T::rightMouseDown},
        {3, false, T::rightMouseUp}, {2, true, T::otherMouseDown}, {8, false, T::otherMouseUp},
        {4, true, std::nullopt},     {7, true, std::nullopt},      {0, true, std::nullopt},
    };
    for (const auto& [button, down, type] : cases) {
        EXPECT_EQ(X11MouseEventMonitor::eventType(button, down), type) << button;
    }
    // A left-handed mapping swaps the first and third buttons; buttons past its end stay.
    const std::vector<std::uint8_t> leftHanded = {3, 2, 1, 4, 5};
    EXPECT_EQ(X11MouseEventMonitor::mappedButton(leftHanded, 1), 3u);
    EXPECT_EQ(X11MouseEventMonitor::mappedButton(leftHanded, 3), 1u);
    EXPECT_EQ(X11MouseEventMonitor::mappedButton(leftHanded, 9), 9u);
    EXPECT_EQ(X11MouseEventMonitor::mappedButton({}, 1), 1u);
}

}  // namespace
}  // namespace vz
