#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vz {

// The key bindings that toolkits report for menu items, read as the home platform's menu key
// equivalents. GTK reports "mnemonic;mnemonic path;accelerator" with accelerators such as
// "<Primary><Shift>s"; Qt reports "Ctrl+Shift+S", and an item's mnemonic ("Alt+F") when it has
// no shortcut. Modifiers map as everywhere on this desktop: Ctrl is Command, Alt is Option,
// Super is Control, Shift is Shift.
class AtspiKeyBinding {
  public:
    // One key equivalent, in the home platform's menu values.
    struct Equivalent {
        // The key's character for printable keys (letters upper-cased).
        std::optional<std::string> character;
        // The menu glyph of a named key (Return, arrows, function keys, …).
        std::optional<int> glyph;
        // The home platform's virtual key code of a named key.
        std::optional<int> virtualKey;
        // Menu modifier bits (Keys::MenuModifier): 1 Shift, 2 Option, 4 Control, 8 no Command.
        int modifiers = 0;

        bool operator==(const Equivalent&) const = default;
    };

    // The key equivalent of an item titled `title` whose toolkit reports `binding`; none when
    // the binding is empty, is only a mnemonic, takes more than one stroke, or names a key or
    // modifier the home platform's menus cannot show.
    static std::optional<Equivalent> parse(std::string_view binding, std::string_view title);
};

}  // namespace vz
