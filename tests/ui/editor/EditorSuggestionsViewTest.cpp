/*
 * Exercises the suggestions panel of the strip editor. Each test builds it through the fixture's
 * controller, places it in a styled window and drives it by key, click, accessibility action or
 * drag. Each test then checks both the panel's own widgets and the controller's strip, selection
 * and drag state. The panel shows suggestion cards for the current scope, an empty line once none
 * are left, a browse button for a single app, and creation chips while creating. A full strip
 * disables all of these tiles. The two Pictures passes keep light and dark images of the panel.
 */
#include "ui/editor/EditorSuggestionsView.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QVBoxLayout>

#include "core/commands/Keystroke.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "tests/core/editor/StripEditorFixture.hpp"
#include "ui/design/WindowButton.hpp"
#include "ui/editing/EditorDragData.hpp"
#include "ui/editor/EditorCreateButton.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz::test {
namespace {

// UUID::nameBased gives the same id for the same name on every call, so a test can rebuild the
// expected id from the name alone.
CustomAction namedCommand(const std::string& name, CustomActionKind kind, std::string payload,
                          std::optional<std::string> symbol = std::nullopt) {
    return CustomAction(UUID::nameBased(name), name, std::move(symbol), kind, std::move(payload),
                        std::nullopt, false);
}

struct EditorSuggestionsViewTest : StripEditorFixture {
    std::unique_ptr<QWidget> window;
    EditorSuggestionsView* view = nullptr;

    // The Qt application has to exist before any widget below is created.
    EditorSuggestionsViewTest() { testing::qtApp(); }

    // The panel on a page of the window's colour, as the editor page holds it.
    EditorSuggestionsView& show(const EditorScope& scope, const std::string& name,
                                bool dark = false) {
        // make(scope) has to run first because the view is built from *controller, which it sets
        // up for that scope.
        make(scope);
        window = std::make_unique<QWidget>();
        window->setAutoFillBackground(true);
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(32, 0, 32, 24);
        view = new EditorSuggestionsView(*controller, name, window.get());
        column->addWidget(view);
        SettingsLook::apply(window.get(), SettingsLook{dark, false});
        // The width stays at 620 and the height follows the hint the laid-out, styled content asks
        // for.
        window->resize(620, window->sizeHint().height());
        window->show();
        // Processing events lets the show and layout take effect, so the isVisible checks that
        // follow see the real state.
        QApplication::processEvents();
        return *view;
    }
    // Collects the titles in the order the view holds its cards, so a test can compare the whole
    // list at once.
    std::vector<std::string> cardTitles() const {
        std::vector<std::string> out;
        for (const auto* card : view->cards()) {
            out.push_back(card->title());
        }
        return out;
    }
};

TEST_F(EditorSuggestionsViewTest, CardsAddAtTheEndAndLeaveTheirPlaceToTheEmptyLine) {
    // The payload is built from a Keystroke, and the card is expected to render it in this
    // desktop's key names.
    const std::string keys = Keystroke(40, 0x100 | 0x200, "K").payload();
    source.actionList = {namedCommand("Reply All", CustomActionKind::keystroke, keys)};
    auto& panel = show(appScope, "Editor");
    ASSERT_EQ(cardTitles(), std::vector<std::string>{"Reply All"});
    EditorPaletteTile* card = panel.cards()[0];
    EXPECT_EQ(card->detailText(), "Sends Ctrl+Shift+K") << "keys as this desktop writes them";
    EXPECT_EQ(card->toolTip(),
              "Sends Ctrl+Shift+K. Drag into the strip, or click to add it at the end.");
    EXPECT_FALSE(panel.emptyLine()->isVisible());
    EXPECT_TRUE(panel.browseButton()->isVisible());
    EXPECT_EQ(panel.browseButton()->toolTip(),
              "List Editor’s menu commands and add or drag one into the strip");

    // Return sent to a focused card adds it just as a click does. The card then leaves the panel,
    // the new strip item becomes the selection, and, with no card left, the empty line takes its
    // place.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(card, &enter);
    EXPECT_EQ(names().back(), "Reply All");
    EXPECT_EQ(controller->selection.get(), controller->editor->items().back().id);
    EXPECT_TRUE(panel.cards().empty());
    EXPECT_TRUE(panel.emptyLine()->isVisible());
    EXPECT_EQ(panel.emptyLine()->text(),
              "Every suggestion is on the strip. Browse all commands for more.");

    // Browsing opens one panel for the app name given to show. The fixture records that panel in
    // panels.
    panel.browseButton()->click();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->appName, "Editor");
}

TEST_F(EditorSuggestionsViewTest, ChipsShowWhileCreatingAndFollowTheScope) {
    // The everywhere scope has no single app whose menus could be browsed, so the browse button
    // stays hidden and the empty line points to other ways in.
    auto& panel = show(EditorScope::everywhere(), "every app");
    EXPECT_FALSE(panel.browseButton()->isVisible());
    EXPECT_EQ(panel.emptyLine()->text(),
              "Pin a command from any app's strip, or create a custom command.");
    EXPECT_TRUE(panel.chips().empty());
    // The create button reports its collapsed or expanded state in its accessible description,
    // which the click below flips.
    EXPECT_EQ(panel.createButton()->accessibleDescription(), "collapsed");

    panel.createButton()->click();
    EXPECT_TRUE(panel.creating());
    EXPECT_EQ(panel.createButton()->accessibleDescription(), "expanded");
    std::vector<std::string> titles;
    for (const auto* chip : panel.chips()) {
        titles.push_back(chip->title());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Keystroke", "Link", "App", "Shell Script"}))
        << "no Shortcuts or AppleScript chips on this desktop";
    // The second chip is Link. Clicking it adds one item to the strip, which starts empty in this
    // scope, and that item becomes the selection.
    panel.chips()[1]->click();
    ASSERT_EQ(controller->editor->items().size(), 1u);
    EXPECT_EQ(controller->selection.get(), controller->editor->items()[0].id);
}

// Assistive technology sees each card and chip as a button whose one action adds it.
TEST_F(EditorSuggestionsViewTest, CardsAndChipsOfferAddToStripToAssistiveTechnology) {
    source.actionList = {namedCommand("Open Site", CustomActionKind::url, "https://example.com")};
    auto& panel = show(appScope, "Editor");
    // Expanding creation makes the chips exist, so the loop can test a card and a chip with the
    // same steps.
    panel.createButton()->click();
    ASSERT_EQ(panel.cards().size(), 1u);
    ASSERT_FALSE(panel.chips().empty());
    const std::size_t before = names().size();
    for (const bool card : {true, false}) {
        ASSERT_FALSE(card ? panel.cards().empty() : panel.chips().empty());
        EditorPaletteTile* tile = card ? panel.cards()[0] : panel.chips()[0];
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(tile);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        ASSERT_NE(actions, nullptr) << tile->title();
        EXPECT_EQ(actions->actionNames(), QStringList{"Add to Strip"}) << tile->title();
        actions->doAction("Add to Strip");
        // Events are processed after each action so that the add and the panel's rebuild finish
        // before the next tile is looked up.
        QApplication::processEvents();
    }
    // The count goes up by two: one item from the card and one from the chip.
    EXPECT_EQ(names().size(), before + 2) << "each action added its command";
}

TEST_F(EditorSuggestionsViewTest, AFullStripDisablesEveryTileAndFadesTheCards) {
    source.actionList = {namedCommand("Docs", CustomActionKind::url, "https://example.com/docs")};
    auto& panel = show(appScope, "Editor");
    // setCreating shows the chips directly, without the create button.
    panel.setCreating(true);
    // Chips are added through the controller until the editor reports full. The tooltips below
    // show that full means 24 places.
    while (!controller->editor->isFull()) {
        controller->perform(EditorCommand::addChip(EditorChipKind::keystroke));
    }
    QApplication::processEvents();
    ASSERT_EQ(panel.cards().size(), 1u);
    const EditorPaletteTile* card = panel.cards()[0];
    EXPECT_FALSE(card->isEnabled());
    // A card is both disabled and faded to 0.55. A chip is only disabled and keeps full opacity,
    // though both carry the same tooltip.
    EXPECT_DOUBLE_EQ(card->faceOpacity(), 0.55);
    EXPECT_EQ(card->toolTip(), "The strip has 24 places, all used.");
    ASSERT_FALSE(panel.chips().empty());
    EXPECT_FALSE(panel.chips()[0]->isEnabled());
    EXPECT_DOUBLE_EQ(panel.chips()[0]->faceOpacity(), 1.0) << "chips keep their opacity";
    EXPECT_EQ(panel.chips()[0]->toolTip(), "The strip has 24 places, all used.");
}

TEST_F(EditorSuggestionsViewTest, ADragCarriesThePayloadAndLeavesNothingBehind) {
    source.actionList = {namedCommand("Docs", CustomActionKind::url, "https://example.com/docs")};
    auto& panel = show(appScope, "Editor");
    std::optional<EditorDragPayload> carried;
    std::optional<EditorDragPayload> duringDrag;
    // runDrag stands in for Qt's drag loop, so the test can read the mime data and the
    // controller's dragging value while the drag is running. Returning IgnoreAction plays a drop
    // outside any target.
    panel.runDrag = [&](QDrag& drag) {
        carried = EditorDragData::payload(drag.mimeData());
        duringDrag = controller->dragging.get();
        return Qt::IgnoreAction;
    };
    panel.cards()[0]->startDrag();
    const auto expected = EditorDragPayload::action(source.actionList[0].id);
    EXPECT_EQ(carried, expected);
    EXPECT_EQ(duringDrag, expected);
    // The view clears dragging once the drag returns, whatever the outcome.
    EXPECT_EQ(controller->dragging.get(), std::nullopt);
    // The strip keeps the two items it started with, since nothing accepted the drop.
    EXPECT_EQ(names().size(), 2u) << "let go outside the stage: nothing added";
}

TEST_F(EditorSuggestionsViewTest, Pictures) {
    // The preset's bundle is registered in the workspace before the panel is built, so it is known
    // when the panel reads its suggestions.
    workspace->install(RaycastPreset::bundleID, "/usr/share/applications/raycast.desktop");
    source.actionList = {
        namedCommand("Reply All", CustomActionKind::keystroke,
                     Keystroke(40, 0x100 | 0x200, "K").payload()),
        namedCommand("Deploy Preview", CustomActionKind::shell, "make preview", "terminal"),
    };
    for (const bool dark : {false, true}) {
        auto& panel = show(safariScope, "Safari", dark);
        // The strip is changed after the panel is shown, and creation is turned on, so the window
        // is resized again to the new size hint before the picture is taken.
        controller->perform(EditorCommand::deleteItem(idAt(1)));
        panel.setCreating(true);
        window->resize(620, window->sizeHint().height());
        QApplication::processEvents();
        // Each theme keeps its own picture name, so the light and dark images are stored side by
        // side.
        EXPECT_TRUE(testing::keepPictureOnDesktop(
            *window, dark, 16, dark ? "editor-suggestions-dark" : "editor-suggestions"));
    }
}

}  // namespace
}  // namespace vz::test
