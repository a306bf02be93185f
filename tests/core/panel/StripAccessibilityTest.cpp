/*
 * Checks the spoken text StripAccessibility derives from a strip button: a label without one
 * trailing ellipsis, a hint and a help string naming the menu path, number key and shortcut, and a
 * value for the pin scope.
 */
#include "core/panel/StripAccessibility.hpp"

#include <gtest/gtest.h>

#include "support/StripButtons.hpp"

namespace vz {
namespace {

using test::button;
using test::contextButton;

TEST(StripAccessibility, LabelDropsOneTrailingEllipsis) {
    // Whitespace is trimmed, then one ellipsis, "…" or "...", is removed with the spaces before
    // it; "Wait…..." keeps its "…", and a lone "…" leaves an empty label.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"  Save As…  ", "Save As"}, {"Export...", "Export"}, {"Wait…...", "Wait…"},
        {"\tSave As … ", "Save As"}, {"Plain", "Plain"},      {"…", ""},
    };
    for (const auto& [title, label] : cases) {
        EXPECT_EQ(StripAccessibility::label(button(title)), label) << title;
    }
}

TEST(StripAccessibility, HintOfAMenuButton) {
    StripButton save = button("Save As…");
    EXPECT_EQ(StripAccessibility::hint(save, 3), "Presses File > Save As. Number key 3.");
    EXPECT_EQ(StripAccessibility::hint(save, std::nullopt), "Presses File > Save As.");
    // Disabling the button replaces the whole hint with an unavailability sentence that drops the
    // number key.
    save.enabled = false;
    EXPECT_EQ(StripAccessibility::hint(save, 3), "File > Save As is not available right now.");
}

TEST(StripAccessibility, HelpOfAMenuButton) {
    StripButton save = button("Save As…");
    save.shortcut = "⇧⌘S";
    // Unlike the hint, help keeps the ellipsis, joins its parts with two spaces, and still shows
    // the key when the button is disabled.
    EXPECT_EQ(StripAccessibility::help(save, 3), "File > Save As…  ⇧⌘S  (key 3)");
    save.enabled = false;
    save.shortcut.reset();
    EXPECT_EQ(StripAccessibility::help(save, 2), "File > Save As…  (key 2)");
}

TEST(StripAccessibility, ContextButton) {
    const StripButton lookUp = contextButton("Look Up");
    EXPECT_EQ(StripAccessibility::hint(lookUp, std::nullopt),
              "Presses Look Up. Available for the current selection.");
    EXPECT_EQ(StripAccessibility::help(lookUp, std::nullopt),
              "Look Up\nAvailable for the current selection.");
    EXPECT_EQ(StripAccessibility::hint(lookUp, 1),
              "Presses Look Up. Available for the current selection. Number key 1.");
}

TEST(StripAccessibility, ButtonsWithoutAMenuPathAreNamedByTheirTitle) {
    StripButton keys = button("Zoom In…");
    // With either path below, hint and help name the button as "Zoom In" or "Open Notes", with no
    // menu prefix and no ellipsis.
    keys.path = {"\x1Fkeys", "Zoom In"};
    EXPECT_EQ(StripAccessibility::hint(keys, std::nullopt), "Presses Zoom In.");
    EXPECT_EQ(StripAccessibility::help(keys, 4), "Zoom In  (key 4)");
    StripButton custom = button("Open Notes");
    custom.path = {
        "\x1F"
        "action",
        "5B1E4C1A-0000-4000-8000-000000000000"};
    EXPECT_EQ(StripAccessibility::hint(custom, std::nullopt), "Presses Open Notes.");
}

TEST(StripAccessibility, PinValue) {
    StripButton b = button("Copy", "Edit");
    EXPECT_EQ(StripAccessibility::value(b), std::nullopt);
    b.pin = PinScope::global;
    EXPECT_EQ(StripAccessibility::value(b), "Pinned everywhere");
    b.pin = PinScope::app;
    EXPECT_EQ(StripAccessibility::value(b), "Pinned for this app");
}

}  // namespace
}  // namespace vz
