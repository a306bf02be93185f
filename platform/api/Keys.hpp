#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vz {

// The home platform's keyboard vocabulary, which core and stored data use everywhere: virtual key
// codes (positions on the ANSI keyboard, whatever the layout types there), the modifier masks
// stored with hot keys and keystrokes, the flag bits of keyboard events, the modifier bits of a
// menu item's key equivalent, and the glyphs that show modifiers. Only a real desktop backend
// translates any of them.
struct Keys {
    Keys() = delete;

    // Virtual key codes of the keys that have no character of their own, and of the few
    // character keys the program names.
    struct Code {
        static constexpr std::uint16_t z = 6;
        static constexpr std::uint16_t q = 12;
        static constexpr std::uint16_t k = 40;
        static constexpr std::uint16_t returnKey = 36;
        static constexpr std::uint16_t tab = 48;
        static constexpr std::uint16_t space = 49;
        // Delete to the left (Backspace).
        static constexpr std::uint16_t deleteKey = 51;
        static constexpr std::uint16_t escape = 53;
        static constexpr std::uint16_t keypadDecimal = 65;
        static constexpr std::uint16_t keypadMultiply = 67;
        static constexpr std::uint16_t keypadPlus = 69;
        static constexpr std::uint16_t keypadClear = 71;
        static constexpr std::uint16_t keypadDivide = 75;
        static constexpr std::uint16_t keypadEnter = 76;
        static constexpr std::uint16_t keypadMinus = 78;
        static constexpr std::uint16_t keypadEquals = 81;
        static constexpr std::uint16_t keypad0 = 82;
        static constexpr std::uint16_t keypad1 = 83;
        static constexpr std::uint16_t keypad2 = 84;
        static constexpr std::uint16_t keypad3 = 85;
        static constexpr std::uint16_t keypad4 = 86;
        static constexpr std::uint16_t keypad5 = 87;
        static constexpr std::uint16_t keypad6 = 88;
        static constexpr std::uint16_t keypad7 = 89;
        static constexpr std::uint16_t keypad8 = 91;
        static constexpr std::uint16_t keypad9 = 92;
        static constexpr std::uint16_t f1 = 122;
        static constexpr std::uint16_t f2 = 120;
        static constexpr std::uint16_t f3 = 99;
        static constexpr std::uint16_t f4 = 118;
        static constexpr std::uint16_t f5 = 96;
        static constexpr std::uint16_t f6 = 97;
        static constexpr std::uint16_t f7 = 98;
        static constexpr std::uint16_t f8 = 100;
        static constexpr std::uint16_t f9 = 101;
        static constexpr std::uint16_t f10 = 109;
        static constexpr std::uint16_t f11 = 103;
        static constexpr std::uint16_t f12 = 111;
        static constexpr std::uint16_t f13 = 105;
        static constexpr std::uint16_t f14 = 107;
        static constexpr std::uint16_t f15 = 113;
        static constexpr std::uint16_t f16 = 106;
        static constexpr std::uint16_t f17 = 64;
        static constexpr std::uint16_t f18 = 79;
        static constexpr std::uint16_t f19 = 80;
        static constexpr std::uint16_t f20 = 90;
        static constexpr std::uint16_t help = 114;
        static constexpr std::uint16_t home = 115;
        static constexpr std::uint16_t pageUp = 116;
        // Delete to the right.
        static constexpr std::uint16_t forwardDelete = 117;
        static constexpr std::uint16_t end = 119;
        static constexpr std::uint16_t pageDown = 121;
        static constexpr std::uint16_t leftArrow = 123;
        static constexpr std::uint16_t rightArrow = 124;
        static constexpr std::uint16_t downArrow = 125;
        static constexpr std::uint16_t upArrow = 126;
        // The power key, which the system's shut-down and restart shortcuts use.
        static constexpr std::uint16_t power = 127;
        // The highest virtual key code.
        static constexpr std::uint16_t max = 127;
    };

    // The character keys and what each is labelled on the ANSI keyboard (letters upper-case).
    static constexpr std::array<std::pair<std::uint16_t, std::string_view>, 48> ansiCharacters = {{
        {0, "A"},   {11, "B"}, {8, "C"},  {2, "D"},  {14, "E"}, {3, "F"},  {5, "G"},  {4, "H"},
        {34, "I"},  {38, "J"}, {40, "K"}, {37, "L"}, {46, "M"}, {45, "N"}, {31, "O"}, {35, "P"},
        {12, "Q"},  {15, "R"}, {1, "S"},  {17, "T"}, {32, "U"}, {9, "V"},  {13, "W"}, {7, "X"},
        {16, "Y"},  {6, "Z"},  {29, "0"}, {18, "1"}, {19, "2"}, {20, "3"}, {21, "4"}, {23, "5"},
        {22, "6"},  {26, "7"}, {28, "8"}, {25, "9"}, {27, "-"}, {24, "="}, {33, "["}, {30, "]"},
        {42, "\\"}, {41, ";"}, {39, "'"}, {43, ","}, {47, "."}, {44, "/"}, {50, "`"}, {10, "§"},
    }};

    // The key code of an ANSI character key's label; none for any other text.
    static constexpr std::optional<std::uint16_t> ansiCode(std::string_view label) {
        for (const auto& [code, text] : ansiCharacters) {
            if (text == label) {
                return code;
            }
        }
        return std::nullopt;
    }

    // The modifier mask stored with hot keys and keystrokes.
    struct Modifier {
        static constexpr std::uint32_t command = 0x100;
        static constexpr std::uint32_t shift = 0x200;
        static constexpr std::uint32_t option = 0x800;
        static constexpr std::uint32_t control = 0x1000;
        // The four bits above.
        static constexpr std::uint32_t all = command | shift | option | control;
    };

    // The flag bits of a keyboard event.
    struct EventFlag {
        static constexpr std::uint64_t capsLock = 0x10000;
        static constexpr std::uint64_t shift = 0x20000;
        static constexpr std::uint64_t control = 0x40000;
        static constexpr std::uint64_t option = 0x80000;
        static constexpr std::uint64_t command = 0x100000;
        static constexpr std::uint64_t numericPad = 0x200000;
        static constexpr std::uint64_t function = 0x800000;
    };

    // The modifier bits of a menu item's key equivalent ("AXMenuItemCmdModifiers"). Command is
    // held unless `noCommand` is set.
    struct MenuModifier {
        static constexpr int shift = 1;
        static constexpr int option = 2;
        static constexpr int control = 4;
        static constexpr int noCommand = 8;
    };

    // Each modifier with its glyph, in the order the glyphs are shown.
    static constexpr std::array<std::pair<std::uint32_t, std::string_view>, 4> modifierGlyphTable =
        {{
            {Modifier::control, "⌃"},
            {Modifier::option, "⌥"},
            {Modifier::shift, "⇧"},
            {Modifier::command, "⌘"},
        }};

    // The glyphs of the modifier mask's bits, in the order ⌃ ⌥ ⇧ ⌘; other bits are ignored.
    static std::string modifierGlyphs(std::uint32_t modifiers) {
        std::string text;
        for (const auto& [bit, glyph] : modifierGlyphTable) {
            if (modifiers & bit) {
                text += glyph;
            }
        }
        return text;
    }

    // The modifier mask of a menu item's modifier bits.
    static constexpr std::uint32_t modifiersOfMenuItem(int menuModifiers) {
        std::uint32_t out = 0;
        out |= (menuModifiers & MenuModifier::shift) ? Modifier::shift : 0;
        out |= (menuModifiers & MenuModifier::option) ? Modifier::option : 0;
        out |= (menuModifiers & MenuModifier::control) ? Modifier::control : 0;
        out |= (menuModifiers & MenuModifier::noCommand) ? 0 : Modifier::command;
        return out;
    }

    // The modifier mask of an event's command, shift, option and control flags; every other flag
    // is dropped.
    static constexpr std::uint32_t modifiersOfEventFlags(std::uint64_t flags) {
        std::uint32_t out = 0;
        out |= (flags & EventFlag::command) ? Modifier::command : 0;
        out |= (flags & EventFlag::shift) ? Modifier::shift : 0;
        out |= (flags & EventFlag::option) ? Modifier::option : 0;
        out |= (flags & EventFlag::control) ? Modifier::control : 0;
        return out;
    }

    // The event flags of a modifier mask's four bits; every other bit is dropped.
    static constexpr std::uint64_t eventFlagsOfModifiers(std::uint32_t modifiers) {
        std::uint64_t out = 0;
        out |= (modifiers & Modifier::command) ? EventFlag::command : 0;
        out |= (modifiers & Modifier::shift) ? EventFlag::shift : 0;
        out |= (modifiers & Modifier::option) ? EventFlag::option : 0;
        out |= (modifiers & Modifier::control) ? EventFlag::control : 0;
        return out;
    }
};

}  // namespace vz
