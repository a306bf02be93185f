/*
 * Checks the editing value types. EditorItem's constructor normalises label and symbol, while
 * direct assignment keeps text as given, and its menuPaths and actionID are set only for matching
 * content. EditorScope equality and hashing use both bundle id and name. EditorChipKind keeps a
 * fixed order of raw values, titles, symbols, help and action kinds, and which kinds can be
 * created depends on the scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "core/editing/EditorChipKind.hpp"
#include "core/editing/EditorItem.hpp"
#include "core/editing/EditorScope.hpp"
#include "tests/support/FixedIDs.hpp"

namespace vz {
namespace {

using Content = EditorItem::Content;

using test::idA;

TEST(EditorItem, InitializerCleansLabelAndSymbolButSettersDoNot) {
    struct Case {
        std::optional<std::string> in;
        std::optional<std::string> label;
    };
    // Runs of whitespace, newlines included, become one space and the ends are trimmed; all-blank
    // text becomes no label, and 30 characters are cut to 24.
    const Case labels[] = {
        {std::nullopt, std::nullopt},
        {"  Zoom\nIn  ", "Zoom In"},
        {" \n \n ", std::nullopt},
        {std::string(30, 'x'), std::string(24, 'x')},
    };
    for (const auto& c : labels) {
        EXPECT_EQ(EditorItem(idA, Content::pin({}), c.in).label, c.label) << c.in.value_or("none");
    }
    struct SymbolCase {
        std::optional<std::string> in;
        std::optional<std::string> symbol;
    };
    // Symbols are trimmed but never cut: an inner space or more than 64 characters drops the
    // symbol entirely, as does empty text.
    const SymbolCase symbols[] = {
        {" star ", "star"},
        {"star fill", std::nullopt},
        {std::string(64, 's'), std::string(64, 's')},
        {std::string(65, 's'), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : symbols) {
        EXPECT_EQ(EditorItem(idA, Content::pin({}), std::nullopt, c.in).symbol, c.symbol)
            << c.in.value_or("none");
    }

    EditorItem item(idA, Content::pin({"View", "Zoom"}));
    item.label = "  two\nlines  ";
    EXPECT_EQ(item.label, "  two\nlines  ");
}

TEST(EditorItem, ComputedMembersFollowTheContent) {
    const EditorItem menu(idA, Content::menu({{"View", "Zoom"}}));
    const EditorItem pin(idA, Content::pin({"View", "Zoom"}));
    // idA serves as both the item's id and the action's id.
    const EditorItem action(idA, Content::action(idA));
    EXPECT_EQ(menu.menuPaths(), (std::vector<EditorItem::Path>{{"View", "Zoom"}}));
    EXPECT_EQ(menu.actionID(), std::nullopt);
    // menuPaths is set only for menu content and actionID only for action content; a pin has
    // neither.
    EXPECT_EQ(pin.menuPaths(), std::nullopt);
    EXPECT_EQ(pin.actionID(), std::nullopt);
    EXPECT_EQ(action.actionID(), idA);
    EXPECT_EQ(action.menuPaths(), std::nullopt);
}

TEST(EditorScope, AppScopesDifferByBundleIDAndName) {
    const auto safari = EditorScope::app("com.apple.Safari", "Safari");
    EXPECT_EQ(safari, EditorScope::app("com.apple.Safari", "Safari"));
    // A different name alone makes a different scope.
    EXPECT_NE(safari, EditorScope::app("com.apple.Safari", "Safari Beta"));
    EXPECT_NE(safari, EditorScope::everywhere());
    EXPECT_EQ(safari.bundleID(), "com.apple.Safari");
    EXPECT_EQ(EditorScope::everywhere().bundleID(), std::nullopt);
    // The repeated app scope collapses, leaving two.
    std::unordered_set<EditorScope> scopes = {safari, EditorScope::everywhere(),
                                              EditorScope::app("com.apple.Safari", "Safari")};
    EXPECT_EQ(scopes.size(), 2u);
}

TEST(EditorChipKind, TableOfKinds) {
    struct Row {
        EditorChipKind kind;
        const char* raw;
        const char* title;
        const char* symbol;
        std::optional<CustomActionKind> actionKind;
    };
    const Row rows[] = {
        {EditorChipKind::keystroke, "keystroke", "Keystroke", "keyboard",
         CustomActionKind::keystroke},
        {EditorChipKind::menuItem, "menuItem", "Menu Command", "filemenu.and.selection",
         std::nullopt},
        {EditorChipKind::shortcut, "shortcut", "Shortcuts", "square.stack.3d.up",
         CustomActionKind::shortcut},
        {EditorChipKind::link, "link", "Link", "link", CustomActionKind::url},
        {EditorChipKind::app, "app", "App", "app", CustomActionKind::app},
        {EditorChipKind::appleScript, "appleScript", "AppleScript", "applescript",
         CustomActionKind::appleScript},
        {EditorChipKind::shell, "shell", "Shell Script", "terminal", CustomActionKind::shell},
    };
    // The rows follow allCases' order, and every column is checked against the kind at the same
    // index.
    const auto all = EditorChipKind::allCases();
    // ASSERT stops before rows is indexed past its end.
    ASSERT_EQ(all.size(), std::size(rows));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(all[i], row.kind);
        EXPECT_EQ(row.kind.rawValue(), row.raw);
        EXPECT_EQ(row.kind.title(), row.title);
        EXPECT_EQ(row.kind.symbol(), row.symbol);
        // menuItem is the one kind with no action kind.
        EXPECT_EQ(row.kind.actionKind(), row.actionKind) << row.raw;
        EXPECT_EQ(EditorChipKind::fromRaw(row.raw), row.kind);
    }
    EXPECT_EQ(EditorChipKind(EditorChipKind::link).help(),
              "Opens an http, https, mailto or Raycast link.");
    EXPECT_EQ(EditorChipKind(EditorChipKind::shell).help(),
              "Runs a zsh script you write, after you confirm it.");
    // fromRaw is case sensitive and refuses empty text.
    EXPECT_EQ(EditorChipKind::fromRaw("Keystroke"), std::nullopt);
    EXPECT_EQ(EditorChipKind::fromRaw(""), std::nullopt);
}

TEST(EditorChipKind, PaletteOrderAndScopes) {
    // An app scope with an empty name still counts as an app scope.
    const auto app = EditorScope::app("com.example.any", "");
    using K = EditorChipKind;
    // Shortcuts and AppleScript cannot run on this desktop: no chip makes them.
    EXPECT_EQ(K::creatable(EditorScope::everywhere()),
              (std::vector<K>{K::keystroke, K::link, K::app, K::shell}));
    // menuItem joins the list only in an app scope, at the end, and allowed() agrees.
    EXPECT_EQ(K::creatable(app),
              (std::vector<K>{K::keystroke, K::link, K::app, K::shell, K::menuItem}));
    EXPECT_TRUE(K(K::menuItem).allowed(app));
    EXPECT_FALSE(K(K::menuItem).allowed(EditorScope::everywhere()));
    EXPECT_TRUE(K(K::shell).allowed(EditorScope::everywhere()));
}

}  // namespace
}  // namespace vz
