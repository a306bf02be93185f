/*
 * Tests two pickers. The symbol grid shows common symbols the system has, highlights the current
 * one, reports a click through pick, and offers a typed exact name when nothing common matches.
 * The menu-item sheet takes a reader function and calls it when the sheet shows. The sheet waits
 * in its reading state until the test calls the stored reply. It then shows a searchable list, a
 * failure text, or an empty text. A chosen path or a cancel goes out through done.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include "core/editing/SymbolSearch.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "ui/base/QtText.hpp"
#include "ui/editor/MenuItemPickerSheet.hpp"
#include "ui/editor/SymbolPickerView.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"

namespace vz::test {
namespace {

// The title is the last element of the path and the menu is the first, so a one-element path gives
// both the same value.
MenuItemInfo command(std::vector<std::string> path) {
    MenuItemInfo::Fields fields;
    fields.title = path.back();
    fields.menu = path.front();
    fields.path = std::move(path);
    fields.menuIndex = 3;
    return MenuItemInfo(fields);
}

struct PickerViewsTest : ::testing::Test {
    PickerViewsTest() { testing::qtApp(); }
};

TEST_F(PickerViewsTest, TheSymbolGridHighlightsTheCurrentSymbolAndTakesAnExactName) {
    const auto& common = SymbolSearch::common();
    const std::string missing = common[2];
    std::vector<std::string> picked;
    SymbolPickerView picker(
        common[1], [&](std::string_view name) { return !name.empty() && (name != missing); });
    picker.pick = [&](const std::string& name) { picked.push_back(name); };
    SettingsLook::apply(&picker, SettingsLook{false, false});
    picker.show();
    QApplication::processEvents();

    const auto shown = picker.shownNames();
    // The grid shows at most 60 names, starting with the first common symbol.
    EXPECT_LE(shown.size(), 60u);
    EXPECT_EQ(shown.front(), common[0]);
    EXPECT_EQ(picker.cell(missing), nullptr) << "a symbol the system lacks is not shown";
    EXPECT_TRUE(picker.isHighlighted(common[1]));
    EXPECT_FALSE(picker.useNameButton()->isVisible());
    EXPECT_TRUE(testing::keepPictureOnDesktop(picker, false, 16, "symbol-picker"));

    picker.cell(common[0])->click();
    EXPECT_EQ(picked, std::vector<std::string>{common[0]});

    // Nothing common matches: the exact name is offered, trimmed.
    picker.searchField()->setText("  custom.exact.name ");
    EXPECT_TRUE(picker.shownNames().empty());
    ASSERT_TRUE(picker.useNameButton()->isVisible());
    EXPECT_EQ(picker.useNameButton()->text(), "Use “custom.exact.name”");
    picker.useNameButton()->click();
    EXPECT_EQ(picked.back(), "custom.exact.name");
    // The use-name button takes the place of the no-match text, so the two are not shown together.
    EXPECT_FALSE(picker.noMatchText()->isVisible());
}

TEST_F(PickerViewsTest, TheMenuPickerReadsThenListsSearchesAndChooses) {
    std::function<void(MenuItemPickerSheet::Items)> answer;
    std::vector<std::optional<std::vector<std::string>>> done;
    // The reader only stores the reply, so the test decides when the menus arrive and with what.
    MenuItemPickerSheet sheet([&](auto reply) { answer = std::move(reply); }, "Pages");
    sheet.done = [&](auto path) { done.push_back(std::move(path)); };
    SettingsLook::apply(&sheet, SettingsLook{false, false});
    EXPECT_EQ(sheet.windowTitle(), "Choose from Pages’ Menus");
    sheet.show();
    QApplication::processEvents();
    EXPECT_EQ(sheet.state(), MenuItemPickerSheet::State::reading);
    ASSERT_TRUE(answer) << "the menus are read when the sheet shows";

    // Each of these items gets the same menuIndex of 3 from command().
    std::vector<MenuItemInfo> items = {command({"Format", "Font", "Bold"}),
                                       command({"Format", "Font", "Italic"}),
                                       command({"Insert", "Table"})};
    answer(items);
    EXPECT_EQ(sheet.state(), MenuItemPickerSheet::State::list);
    EXPECT_EQ(sheet.shownPaths().size(), 3u);
    EXPECT_FALSE(sheet.emptyText()->isVisible());
    EXPECT_TRUE(testing::keepPictureOnDesktop(sheet, false, 16, "menu-item-picker"));

    sheet.searchField()->setText("   ");
    EXPECT_EQ(sheet.shownPaths().size(), 3u) << "blank is unfiltered";
    // The search for ital keeps only Italic.
    sheet.searchField()->setText("ital");
    ASSERT_EQ(sheet.shownPaths().size(), 1u);
    sheet.searchField()->setText("nothing like it");
    EXPECT_TRUE(sheet.shownPaths().empty());
    EXPECT_TRUE(sheet.emptyText()->isVisible());
    EXPECT_EQ(sheet.emptyText()->text(), "No match.");

    sheet.searchField()->clear();
    // With the search cleared, index 0 is the first listed path, and done receives that full path.
    sheet.choose(0);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], (std::vector<std::string>{"Format", "Font", "Bold"}));
    sheet.cancelButton()->click();
    // Cancel reports no path at all.
    EXPECT_EQ(done.back(), std::nullopt);
}

TEST_F(PickerViewsTest, TheMenuPickerSaysWhenMenusCannotBeReadOrHoldNothing) {
    for (const bool fails : {true, false}) {
        std::function<void(MenuItemPickerSheet::Items)> answer;
        MenuItemPickerSheet sheet([&](auto reply) { answer = std::move(reply); }, "Notes");
        sheet.show();
        QApplication::processEvents();
        ASSERT_TRUE(answer);
        // A default Items() answer is treated as a failed read. An empty vector is a successful
        // read that simply holds no commands, so the sheet shows the list state with its empty
        // text.
        answer(fails ? MenuItemPickerSheet::Items() : std::vector<MenuItemInfo>{});
        if (fails) {
            EXPECT_EQ(sheet.state(), MenuItemPickerSheet::State::failure);
            EXPECT_EQ(sheet.failureText()->text(), "Notes’ menus can’t be read right now.");
            EXPECT_EQ(sheet.failureDetail()->text(),
                      "Open Notes and try again. Vuviduzo also needs the desktop’s accessibility "
                      "support.");
        } else {
            EXPECT_EQ(sheet.state(), MenuItemPickerSheet::State::list);
            EXPECT_EQ(sheet.emptyText()->text(), "No menu commands can be added.");
        }
    }
}

}  // namespace
}  // namespace vz::test
