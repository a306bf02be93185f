#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/configuration/HotKey.hpp"

namespace vz {

// Key combinations as this desktop writes them, for the settings views: "Super+Alt+Space" for
// the core's Control-Option-Space (Command is Ctrl here, Option Alt, Control Super). The core
// keeps the home platform's glyphs in its texts; these two functions are the one place where the
// settings views turn them into this desktop's names.
struct SettingsKeyText {
    // Modifier names, then the key's label: "Ctrl+Shift+S".
    static QString combination(const HotKey& key);
    static QString combination(std::uint32_t modifiers, std::string_view label);
    // A sentence with glyph combinations in it ("⌃⌥Space is already …", "Add ⌘, ⌥ or ⌃ so …"),
    // every combination and lone modifier glyph written as this desktop writes keys.
    static QString sentence(std::string_view text);
};

}  // namespace vz
