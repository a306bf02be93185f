/*
 * Tests the value types the menu strip works with. MenuItemInfo fills its path from menu and title
 * and compares and hashes every field. PinScope has a case-sensitive string form, and StripButton
 * has defaults, an identity string and construction from a menu path. MenuPicker and MenuItemInfo
 * render shortcut text from a key and a modifier mask.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/PinScope.hpp"
#include "core/accessibility/StripButton.hpp"

namespace vz {
namespace {

TEST(MenuItemInfo, PathDefaultsToMenuAndTitle) {
    // Without an explicit path, the constructor builds a two-element path from menu and title. A
    // given path is kept as is.
    MenuItemInfo copy({.title = "Copy", .menu = "Edit"});
    EXPECT_EQ(copy.path, (std::vector<std::string>{"Edit", "Copy"}));

    MenuItemInfo nested({.title = "Bold", .menu = "Format", .path = {{"Format", "Font", "Bold"}}});
    EXPECT_EQ(nested.path, (std::vector<std::string>{"Format", "Font", "Bold"}));
}

TEST(MenuItemInfo, EqualityAndHashCoverEveryField) {
    // b starts as a copy, so equality and hash agree before any field changes.
    MenuItemInfo a({.title = "Copy", .menu = "Edit", .cmdChar = "c"});
    MenuItemInfo b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<MenuItemInfo>{}(a), std::hash<MenuItemInfo>{}(b));

    b.unreadableLanguage = false;  // absent is not false
    EXPECT_NE(a, b);
    b = a;
    // thaiOnSibling also takes part in equality.
    b.thaiOnSibling = true;
    EXPECT_NE(a, b);
    // The set keeps a and b apart and merges the duplicate a, so the hash is consistent with
    // equality.
    EXPECT_EQ((std::unordered_set<MenuItemInfo>{a, b, a}.size()), 2u);
}

TEST(PinScope, RawValuesAreCaseSensitive) {
    // rawValue and pinScope convert both ways. Only the exact lower-case spellings parse, and an
    // empty string gives nullopt.
    EXPECT_EQ(rawValue(PinScope::app), "app");
    EXPECT_EQ(rawValue(PinScope::global), "global");
    EXPECT_EQ(pinScope("global"), PinScope::global);
    EXPECT_EQ(pinScope("app"), PinScope::app);
    EXPECT_EQ(pinScope("Global"), std::nullopt);
    EXPECT_EQ(pinScope(""), std::nullopt);
}

TEST(StripButton, DefaultsAndIdentity) {
    StripButton plain{.title = "Export…", .menu = "File", .path = {"File", "Export…"}};
    // A button given only title, menu and path gets the command symbol, an empty label and none of
    // the optional features.
    EXPECT_EQ(plain.symbol, "command");
    EXPECT_EQ(plain.label, "");
    EXPECT_FALSE(plain.pin || plain.presetSlot || plain.context || plain.custom ||
                 plain.presetKeys || plain.shortcut);
    EXPECT_FALSE(plain.isPreset());
    // id joins the path elements with the 0x1F separator. The literal is split in two because
    // "\x1FE" would otherwise be read as one longer hex escape.
    EXPECT_EQ(plain.id(),
              "File\x1F"
              "Export…");

    StripButton labelled = plain;
    labelled.label = "Export";
    // The label is left out of id but counts for equality, so two buttons can share an id and
    // still differ.
    EXPECT_EQ(labelled.id(), plain.id());
    EXPECT_NE(labelled, plain);

    StripButton preset = plain;
    preset.presetSlot = std::vector<std::string>{"File", "Export"};
    // Setting presetSlot alone makes the button a preset.
    EXPECT_TRUE(preset.isPreset());

    // An empty path gives an empty id.
    EXPECT_EQ((StripButton{.title = "", .menu = "", .path = {}}).id(), "");
}

TEST(StripButton, FromAMenuPathTakesTitleAndMenuFromItsEnds) {
    // fromMenuPath takes the title from the last element and the menu from the first, stores the
    // given label and symbol, and marks the button enabled.
    const auto pdf = StripButton::fromMenuPath({"File", "Export", "PDF…"}, "PDF", "doc");
    EXPECT_EQ(pdf, (StripButton{.title = "PDF…",
                                .menu = "File",
                                .path = {"File", "Export", "PDF…"},
                                .enabled = true,
                                .symbol = "doc",
                                .label = "PDF"}));

    // An empty path leaves title and menu empty rather than failing.
    const auto empty = StripButton::fromMenuPath({}, "", "command");
    EXPECT_EQ(empty.title, "");
    EXPECT_EQ(empty.menu, "");
    EXPECT_TRUE(empty.path.empty());
    EXPECT_TRUE(empty.enabled);

    // With one element, title and menu are the same.
    const auto single = StripButton::fromMenuPath({"Help"}, "Help", "questionmark");
    EXPECT_EQ(single.title, "Help");
    EXPECT_EQ(single.menu, "Help");
}

TEST(StripButton, EqualityComparesContextByKindAndBrowser) {
    StripButton a{.title = "Open in Chrome",
                  .menu = "",
                  .path = {"\x1F"
                           "context",
                           "openIn"}};
    a.context = ContextAction{ContextAction::Kind::openIn, "Google Chrome"};
    StripButton b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<StripButton>{}(a), std::hash<StripButton>{}(b));
    // Changing the context's browser, or clearing it, breaks equality, so equality looks inside
    // the context.
    b.context->browser = "Firefox";
    EXPECT_NE(a, b);
    b.context->browser.reset();
    EXPECT_NE(a, b);
}

TEST(MenuPicker, ShortcutText) {
    struct Case {
        std::optional<std::string> character;
        int modifiers;
        std::optional<std::string> expected;
    };
    // From these cases, 1 adds ⇧, 2 adds ⌥, 4 adds ⌃ and 8 drops ⌘. So 7 gives ⌃⌥⇧⌘ and 12 gives ⌃
    // alone. The key is trimmed and upper-cased, é included, and a blank or missing key gives
    // nullopt.
    const Case cases[] = {
        {"s", 0, "⌘S"},        {"s", 1, "⇧⌘S"},
        {"k", 7, "⌃⌥⇧⌘K"},     {"x", 12, "⌃X"},
        {"é", 0, "⌘É"},        {" \t", 0, std::nullopt},
        {"", 0, std::nullopt}, {std::nullopt, 0, std::nullopt},
        {" p ", 2, "⌥⌘P"},
    };
    for (const auto& c : cases) {
        // The stored string is passed as an optional string_view, which is the type shortcutText
        // takes.
        std::optional<std::string_view> character;
        if (c.character) {
            character = *c.character;
        }
        EXPECT_EQ(MenuPicker::shortcutText(character, c.modifiers), c.expected)
            << (c.character ? *c.character : "none") << " " << c.modifiers;
    }
}

TEST(MenuItemInfo, ShortcutTextShowsTheDeleteKey) {
    struct Case {
        MenuItemInfo::Fields fields;
        std::optional<std::string> expected;
    };
    // Virtual key 51, the characters 0x7F and 0x08, and glyph 23 all render as ⌫. An empty
    // character, any other virtual key or glyph 24 gives no text.
    const Case cases[] = {
        {{.cmdChar = "s"}, "⌘S"},
        {{.modifiers = 0, .cmdVirtualKey = 51}, "⌘⌫"},
        {{.cmdChar = "\x7F", .modifiers = 1}, "⇧⌘⌫"},
        {{.cmdChar = "\x08"}, "⌘⌫"},
        {{.modifiers = 8, .cmdGlyph = 23}, "⌫"},
        // The Delete key wins over whatever character the app reports.
        {{.cmdChar = "d", .cmdVirtualKey = 51}, "⌘⌫"},
        {{.cmdChar = "", .cmdVirtualKey = 2}, std::nullopt},
        {{}, std::nullopt},
        {{.cmdGlyph = 24}, std::nullopt},
    };
    for (const auto& c : cases) {
        MenuItemInfo item(c.fields);
        EXPECT_EQ(item.shortcutText(), c.expected) << c.expected.value_or("none");
    }
}

}  // namespace
}  // namespace vz
