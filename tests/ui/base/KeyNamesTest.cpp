/*
 * Pins how KeyNames turns the core's glyph spellings of shortcuts into this desktop's words. It
 * covers whole labels, combinations built from hot keys or modifier flags, and glyph runs inside
 * ordinary sentences. The expected strings fix the mapping: ⌘ reads as Ctrl, ⌃ as Super, ⌥ as Alt
 * and ⇧ as Shift, and modifiers are written in the order Super, Ctrl, Alt, Shift.
 */
#include "ui/base/KeyNames.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/configuration/HotKey.hpp"
#include "core/configuration/PresetKeys.hpp"
#include "platform/api/Keys.hpp"

namespace vz {
namespace {

TEST(KeyNames, LabelsReadAsThisDesktopWritesThem) {
    // A space between two glyph groups makes a two-step chord, written with a comma. A lone
    // modifier and a plain key come out as names, and the empty string stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"⇧⌘S", "Ctrl+Shift+S"},
        {"⌃⌥Space", "Super+Alt+Space"},
        {"⌥⌘W", "Ctrl+Alt+W"},
        {"⌃⌥⇧⌘K", "Super+Ctrl+Alt+Shift+K"},
        {"⌘↩", "Ctrl+Return"},
        {"⇧⌘⌫", "Ctrl+Shift+Backspace"},
        {"⎋", "Esc"},
        {"⇥", "Tab"},
        {"⌥←", "Alt+←"},
        {"⇧⌘.", "Ctrl+Shift+."},
        {"⌘,", "Ctrl+,"},
        {"⌃`", "Super+`"},
        {"⌘K Z", "Ctrl+K, Z"},
        {"⌘L ⌘C", "Ctrl+L, Ctrl+C"},
        {"⌥⌘Page Up", "Ctrl+Alt+Page Up"},
        {"⌘Delete", "Ctrl+Backspace"},
        {"⌥", "Alt"},
        {"F5", "F5"},
        {"", ""},
    };
    for (const auto& [glyphs, expected] : cases) {
        EXPECT_EQ(KeyNames::label(glyphs), expected) << glyphs;
    }
}

TEST(KeyNames, CoreDisplayTextsComeOutInOneConvention) {
    // The strip's hot key as the core writes it, and as every view must show it.
    EXPECT_EQ(KeyNames::label(HotKey::defaultHotKey().displayText()), "Super+Alt+Space");
    // Control with option must give the same string as the default hot key's label above, so both
    // routes agree.
    EXPECT_EQ(KeyNames::combination(Keys::Modifier::control | Keys::Modifier::option, "Space"),
              "Super+Alt+Space");
    // A chord parsed by the core must read back the same as the literal ⌘K Z label case.
    const auto chord = PresetKeys::parse("⌘K Z", false);
    ASSERT_TRUE(chord);
    EXPECT_EQ(KeyNames::label(chord->displayText()), "Ctrl+K, Z");
}

TEST(KeyNames, GlyphRunsInsideSentencesAreNamed) {
    // Glyph runs are replaced wherever they stand in prose, arrows and single keys included.
    // Words, punctuation and glyph-free text such as the menu path pass through untouched.
    const std::pair<const char*, const char*> cases[] = {
        {"This app cannot have its own pins. Use \u2318Return to pin everywhere.",
         "This app cannot have its own pins. Use Ctrl+Return to pin everywhere."},
        {"Add ⌘, ⌥ or ⌃ so the shortcut cannot take ordinary typing.",
         "Add Ctrl, Alt or Super so the shortcut cannot take ordinary typing."},
        {"Hold ⌘", "Hold Ctrl"},
        {"⌃⌥Space is already Vuviduzo's other shortcut.",
         "Super+Alt+Space is already Vuviduzo's other shortcut."},
        {"Send ⇧⌘S to Kate?", "Send Ctrl+Shift+S to Kate?"},
        {"\u2190 \u2192 select  \u2325 move  \u232B remove  \u2318Z undo  \u21A9 done",
         "← → select  Alt move  Backspace remove  Ctrl+Z undo  Return done"},
        {"Undo (⌘Z while editing)", "Undo (Ctrl+Z while editing)"},
        {"⌃⌥- is already Vuviduzo's other shortcut.",
         "Super+Alt+- is already Vuviduzo's other shortcut."},
        {"Send ⌘#53 to Kate?", "Send Ctrl+#53 to Kate?"},
        {"File › Export as PDF…", "File › Export as PDF…"},
    };
    for (const auto& [sentence, expected] : cases) {
        EXPECT_EQ(KeyNames::text(sentence), expected) << sentence;
    }
    // The QString overload must give the same result as the std::string one.
    EXPECT_EQ(KeyNames::text(QStringLiteral("\u2318\u21A9 Pin everywhere")),
              QStringLiteral("Ctrl+Return Pin everywhere"));
}

TEST(KeyNames, HotKeysAndTheirMessagesReadAsThisDesktopWritesThem) {
    EXPECT_EQ(KeyNames::combination(HotKey::defaultHotKey()), "Super+Alt+Space");
    EXPECT_EQ(KeyNames::combination(HotKey{1, HotKey::command | HotKey::shift, "S"}),
              "Ctrl+Shift+S");
    // Key code 51 named Delete reads Ctrl+Backspace, matching the label case for ⌘Delete.
    EXPECT_EQ(KeyNames::combination(HotKey{51, HotKey::command, "Delete"}), "Ctrl+Backspace");
    // ⌘ followed by a comma reads as a lone Ctrl in a list of modifiers, but as Ctrl+, when it
    // opens a sentence; both readings are pinned here.
    const std::vector<std::pair<std::string, std::string>> sentences = {
        {"Add ⌘, ⌥ or ⌃ so the shortcut cannot take ordinary typing.",
         "Add Ctrl, Alt or Super so the shortcut cannot take ordinary typing."},
        {"⌃⌥Space is already Vuviduzo's other shortcut.",
         "Super+Alt+Space is already Vuviduzo's other shortcut."},
        {"“Mail” sends ⇧⌘K, so it cannot also be a Vuviduzo shortcut.",
         "“Mail” sends Ctrl+Shift+K, so it cannot also be a Vuviduzo shortcut."},
        {"⌘, is already the shortcut of “Settings”.",
         "Ctrl+, is already the shortcut of “Settings”."},
        {"⌥⌘Page Up already opens the menu search.",
         "Ctrl+Alt+Page Up already opens the menu search."},
        {"Hold ⌘ alone for a second.", "Hold Ctrl alone for a second."},
    };
    for (const auto& [core, shown] : sentences) {
        EXPECT_EQ(KeyNames::text(core), shown) << core;
    }
}

}  // namespace
}  // namespace vz
