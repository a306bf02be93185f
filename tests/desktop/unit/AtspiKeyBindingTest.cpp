#include <gtest/gtest.h>

#include "platform/desktop/AtspiKeyBinding.hpp"

namespace vz {
namespace {

using Equivalent = AtspiKeyBinding::Equivalent;

struct Case {
    const char* binding;
    const char* title;
    std::optional<Equivalent> expected;
};

Equivalent key(const char* character, int modifiers) {
    return Equivalent{
        .character = character, .glyph = {}, .virtualKey = {}, .modifiers = modifiers};
}

Equivalent named(int glyph, int virtualKey, int modifiers) {
    return Equivalent{
        .character = {}, .glyph = glyph, .virtualKey = virtualKey, .modifiers = modifiers};
}

TEST(AtspiKeyBinding, ReadsEachToolkitsBindingsAsMenuKeyEquivalents) {
    const Case cases[] = {
        // GTK: the accelerator is the third field; Ctrl is Command, so its absence sets bit 8.
        {"n;<Alt>f:n;<Primary>n", "New", key("N", 0)},
        {"a;<Alt>f:a;<Primary><Shift>s", "Save As...", key("S", 1)},
        {"o;<Alt>e:r:o;<Primary><Alt>u", "To Opposite Case", key("U", 2)},
        {"x;<Alt>e:x;<Control><Super>x", "Cut", key("X", 4)},
        {"u;<Alt>e:m:u;<Alt>Up", "Line Up", named(104, 0x7E, 2 | 8)},
        {"d;<Alt>e:d;Delete", "Delete Selection", named(10, 0x75, 8)},
        {"p;<Alt>d:p;<Primary>Page_Up", "Previous Tab", named(98, 0x74, 0)},
        {"f;<Alt>v:f;F11", "Fullscreen", named(121, 0x67, 8)},
        {"c;<Alt>h:c;F1", "Contents", named(111, 0x7A, 8)},
        {"z;<Alt>v:z;<Primary>plus", "Zoom In", key("+", 0)},
        {"<Primary>KP_Subtract", "Zoom Out", key("-", 0)},
        {"r;<Alt>v:r;<Primary>0", "Reset", key("0", 0)},
        // Only mnemonics, or keys and modifiers the home menus cannot show: no equivalent.
        {"<Alt>f;<Alt>f;", "File", std::nullopt},
        {"l;<Alt>f:l;", "Save All", std::nullopt},
        {"h;<Alt>x:h;<Hyper>h", "Hyper", std::nullopt},
        {"k;<Alt>x:k;<Primary>XF86Calculator", "Calculator", std::nullopt},
        // LibreOffice writes keys it cannot name (F-keys, Return) as letters: in upper case,
        // or alone, or with Shift only, none of which is a GTK accelerator of a menu.
        {"p;<Alt>ip;<Control>P", "Page Break", std::nullopt},
        {"t;<Alt>at;<Control>T", "Insert Table...", std::nullopt},
        {"y;<Alt>yy;y", "Manage Styles", std::nullopt},
        {"s;<Alt>ts;S", "Spelling...", std::nullopt},
        {"i;<Alt>ibi;<Shift>I", "Insert Manual Row Break", std::nullopt},
        {"y;<Alt>oxy;<Shift>y", "Cycle Case", std::nullopt},
        {"1;<Alt>y1;<Control>1", "Heading 1", key("1", 0)},
        {"e;<Alt>fe;<Shift><Control>o", "Print Preview", key("O", 1)},
        // Qt.
        {"Ctrl+N", "New", key("N", 0)},
        {"Ctrl+Alt+Shift+V", "Paste and Match Style", key("V", 1 | 2)},
        {"Meta+E", "Use Selection for Find", key("E", 4 | 8)},
        {"Ctrl++", "Zoom In", key("+", 0)},
        {"Ctrl+-", "Zoom Out", key("-", 0)},
        {"Ctrl+,", "Preferences…", key(",", 0)},
        {"Ctrl+;", "Comment", key(";", 0)},
        {"F3", "Find Next", named(113, 0x63, 8)},
        {"Shift+F3", "Find Previous", named(113, 0x63, 1 | 8)},
        {"Ctrl+Return", "Send", named(11, 0x24, 0)},
        {"Ctrl+PgDown", "Next Tab", named(107, 0x79, 0)},
        {"Backspace", "Delete", named(23, 0x33, 8)},
        // Qt's mnemonic of an item without a shortcut, and a real Alt shortcut.
        {"Alt+R", "Rename Tab", std::nullopt},
        {"Alt+B", "Show Status Bar", std::nullopt},
        {"Alt+X", "Run", key("X", 2 | 8)},
        // A lone letter or digit is a mnemonic, whatever the title.
        {"Y", "Manage Styles", std::nullopt},
        {"t", "Table", std::nullopt},
        {"2", "Tab Width", std::nullopt},
        {"+", "Zoom In", key("+", 8)},
        // A sequence of strokes has no menu key equivalent.
        {"Ctrl+G, L", "Go to Line", std::nullopt},
        {"Ctrl+K, Ctrl+C", "Comment", std::nullopt},
        {"", "Nothing", std::nullopt},
        {"Hyper+K", "Odd", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AtspiKeyBinding::parse(c.binding, c.title), c.expected)
            << "binding \"" << c.binding << "\" of \"" << c.title << "\"";
    }
}

}  // namespace
}  // namespace vz
