#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/configuration/HotKey.hpp"

namespace vz {

// Every key combination a person reads, written the way this desktop writes it. The core keeps
// the home platform's glyphs in its labels and sentences ("⇧⌘S", "Use ⌘Return to pin
// everywhere."); each view and message passes what it shows through here, so that one change of
// convention changes them all.
//
// Modifiers: Command is Ctrl, Option is Alt, Control is Super and Shift is Shift, joined with "+"
// in the order Qt and KDE write them (Super, Ctrl, Alt, Shift), so ⌃⌥Space reads
// "Super+Alt+Space" and ⇧⌘S "Ctrl+Shift+S". Keys with a glyph take their name (Return, Esc,
// Tab, Backspace, Del, PgUp, …); the arrow keys keep their arrows. The steps of a two-step
// combination are joined with ", " ("Ctrl+K, Z").
struct KeyNames {
    KeyNames() = delete;

    // A key label as the core writes it: any run of modifier glyphs, then the key, in one or two
    // steps separated by spaces ("⇧⌘S", "⌘K Z", "⌃⌥Space", "⌥←"). A label without glyphs
    // comes back as it is.
    static std::string label(std::string_view glyphs);
    static std::string label(const char* glyphs) { return label(std::string_view(glyphs)); }
    static QString label(const QString& glyphs);

    // A modifier mask (the home platform's bits) and a key label: "Super+Alt+Space".
    static std::string combination(std::uint32_t modifiers, std::string_view key);
    static std::string combination(const HotKey& key);

    // A sentence that may hold glyph runs: each run of modifier glyphs with the key written
    // right after it, up to the next space ("⌘Return", "⇧⌘S,", "⌘↩", "⌥⌘Page Up"), a lone
    // modifier glyph ("Hold ⌘") and a lone key glyph ("↩ done") read as this desktop writes
    // them; "Add ⌘, ⌥ or ⌃" reads "Add Ctrl, Alt or Super".
    static std::string text(std::string_view sentence);
    static std::string text(const char* sentence) { return text(std::string_view(sentence)); }
    static QString text(const QString& sentence);

    // Makes Qt's own key sequences (menus' shortcut columns, QKeySequence::NativeText) name the
    // Meta key "Super", as this desktop writes it; Qt already orders the modifiers as above.
    // Needs the application object; installs once.
    static void nameQtKeys();

    // The name of a modifier glyph ("⌘" → "Ctrl"); empty for anything else.
    static std::string_view modifierName(std::string_view glyph);
    // The name of a key glyph ("↩" → "Return"); the glyph itself for the arrows, empty for
    // anything else.
    static std::string_view keyName(std::string_view glyph);
};

}  // namespace vz
