/*
 * Tests the menu-command picker. It lists an app's menu commands under their top-level menus,
 * filters and ranks them as the user types, moves a selection with the arrow keys, and adds a
 * command to the strip by Return, button, accessibility action or drag. The fixture's editor
 * controller drives what the view shows. loadPick and menuPick.set choose between the list and the
 * state views for not running, untrusted, failed and empty. The fake loop and workspace let a test
 * open the app and advance time to trigger reads. The fixture's source records the reads, the
 * picks and the opened privacy pane for the checks.
 */
#include "ui/editor/MenuPickView.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "tests/core/editor/StripEditorFixture.hpp"
#include "ui/editing/EditorDragData.hpp"
#include "ui/editor/MenuPickHeader.hpp"
#include "ui/editor/MenuPickList.hpp"
#include "ui/editor/MenuPickReading.hpp"
#include "ui/editor/MenuPickRow.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/WindowStateView.hpp"

namespace vz::test {
namespace {

// Takes the entry by value and returns the copy with only its shortcut changed, so a built entry
// can be wrapped inline.
MenuPickEntry withShortcut(MenuPickEntry entry, std::string shortcut) {
    entry.shortcut = std::move(shortcut);
    return entry;
}

// An editor's menus: three top-level menus, one command in a submenu, one dimmed.
std::vector<MenuPickEntry> editorMenus() {
    // The shortcuts use glyph notation, and rows are expected to show them in the desktop's key
    // names. The false on Align Left makes it the dimmed entry that rows[3] checks.
    return {
        withShortcut(pickEntry({"File", "Export as PDF…"}), "⇧⌘E"),
        pickEntry({"File", "Share", "Send a Copy"}),
        withShortcut(pickEntry({"Format", "Bold"}), "⌘B"),
        pickEntry({"Format", "Text", "Align Left"}, false),
        withShortcut(pickEntry({"View", "Zoom In"}), "⌘+"),
    };
}

struct MenuPickViewTest : StripEditorFixture {
    // editor is declared before view and set up by make(). The constructor body then relies on it
    // when building the view, so the two members must stay in this order.
    StripEditorController& editor = make();
    std::unique_ptr<MenuPickView> view;

    MenuPickViewTest() {
        testing::qtApp();
        // Installing the app makes the workspace able to find it, which is what puts an Open
        // action in the not-running state.
        workspace->install(appID, "/usr/share/applications/editor.desktop");
        view = std::make_unique<MenuPickView>(editor, "Editor",
                                              MenuPickView::Services{loop, workspace});
        SettingsLook::apply(view.get(), SettingsLook{false, false});
        view->resize(360, 520);
    }

    // The text is set on the field directly. The checks right after expect the list to be filtered
    // and the selection updated as soon as setText returns.
    void type(const QString& text) { view->field()->setText(text); }
    // Keys go to the search field, because arrows and Return are handled there and not on the
    // list.
    void key(int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(view->field(), &press);
    }
    std::vector<std::string> rowTitles() const {
        std::vector<std::string> out;
        for (const MenuPickRow* row : view->list()->rows()) {
            out.push_back(row->entry().title);
        }
        return out;
    }
    // Returns an empty string when no row is selected.
    std::string selectedTitle() const {
        for (const MenuPickRow* row : view->list()->rows()) {
            if (row->isSelected()) {
                return row->entry().title;
            }
        }
        return {};
    }
};

TEST_F(MenuPickViewTest, ListsCommandsGroupedByMenuWithSubmenusBreadcrumbsAndTheDesktopsKeyNames) {
    loadPick(editorMenus());
    // In the loaded state the view's content is the list's container.
    ASSERT_EQ(view->content(), view->list()->parentWidget());
    std::vector<QString> headings;
    for (const MenuPickHeader* header : view->list()->headers()) {
        headings.push_back(header->title());
    }
    // Headings follow the order of the top-level menus as they were loaded.
    EXPECT_EQ(headings, (std::vector<QString>{"File", "Format", "View"}));
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Export as PDF…", "Send a Copy", "Bold",
                                                     "Align Left", "Zoom In"}));

    const auto rows = view->list()->rows();
    // A command right under a top-level menu needs no path. A command in a submenu shows its menus
    // and names the path with › in its accessible name.
    EXPECT_FALSE(rows[0]->showsMenus());
    EXPECT_EQ(rows[0]->accessibleName(), "Export as PDF…");
    // The glyphs ⇧⌘E are expected to read as Ctrl+Shift+E.
    EXPECT_EQ(rows[0]->shortcutText(), "Ctrl+Shift+E");
    EXPECT_EQ(rows[0]->toolTip(), "Drag into the strip, or double-click to add it at the end.");
    EXPECT_TRUE(rows[1]->showsMenus());
    EXPECT_EQ(rows[1]->accessibleName(), "Send a Copy, in File › Share");
    EXPECT_EQ(rows[1]->shortcutText(), "");
    // Only the dimmed entry has an accessible value and the longer tooltip. Enabled rows have an
    // empty value.
    EXPECT_EQ(rows[3]->accessibleValue(), "dimmed now");
    EXPECT_EQ(rows[3]->toolTip(),
              "Dimmed in Editor right now; the button works when the item is "
              "available. Drag or double-click to add.");
    EXPECT_EQ(rows[2]->accessibleValue(), "");

    // While filtering, every row shows its menus, in ranked order, without headings.
    type("align");
    EXPECT_TRUE(view->list()->headers().empty());
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Align Left"}));
    EXPECT_TRUE(view->list()->rows()[0]->showsMenus());
    // Spaces alone are no filter.
    type("   ");
    EXPECT_EQ(view->list()->headers().size(), 3u);
    EXPECT_EQ(rowTitles().size(), 5u);
}

TEST_F(MenuPickViewTest, OutsideTitlesAreDrawnOnOneLineWithoutControls) {
    // The menu title carries a bidirectional control character and the command title a line break.
    // Both are expected to come out as plain one-line text, with the break turned into a space.
    loadPick({pickEntry({"Fi\u202Ele", "Line\nBreak"})});
    const MenuPickRow* row = view->list()->rows().at(0);
    EXPECT_EQ(row->accessibleName(), "Line Break");
    EXPECT_EQ(view->list()->headers().at(0)->title(), "File");
}

TEST_F(MenuPickViewTest, TypingSelectsTheBestMatchAndTheArrowsFollowTheRowsWithoutWrapping) {
    loadPick(editorMenus());
    EXPECT_EQ(view->selection(), std::nullopt);
    EXPECT_FALSE(view->addButton()->isEnabled());
    EXPECT_EQ(view->footer()->text(), "Select a command to add");

    // With no selection, Up selects the first row, and a second Up stays there.
    key(Qt::Key_Up);
    EXPECT_EQ(selectedTitle(), "Export as PDF…") << "nothing selected: the first row";
    key(Qt::Key_Up);
    EXPECT_EQ(selectedTitle(), "Export as PDF…");
    // Six presses over five rows end on the last row, because the selection does not wrap.
    for (int i = 0; i < 6; ++i) {
        key(Qt::Key_Down);
    }
    EXPECT_EQ(selectedTitle(), "Zoom In") << "the last row keeps the selection";
    EXPECT_TRUE(view->addButton()->isEnabled());
    EXPECT_EQ(view->footer()->text(), "Press Add, or drag the command into the strip.");

    type("bold");
    EXPECT_EQ(selectedTitle(), "Bold");
    // Clearing the filter selects the first loaded entry again, not the one last chosen.
    type("");
    EXPECT_EQ(selectedTitle(), "Export as PDF…") << "the first loaded entry";

    type("zzz");
    EXPECT_TRUE(view->list()->rows().empty());
    EXPECT_TRUE(view->noMatchView()->isVisibleTo(view.get()));
    EXPECT_EQ(view->noMatchView()->title(), "No match");
    const QObjectList& layers = view->noMatchView()->parentWidget()->children();
    // The no-match view comes later than the list among its parent's children, which puts it above
    // the list.
    EXPECT_GT(layers.indexOf(view->noMatchView()), layers.indexOf(view->list()))
        << "drawn over the list";
    EXPECT_EQ(view->selection(), std::nullopt);
    EXPECT_FALSE(view->addButton()->isEnabled());
    key(Qt::Key_Return);
    // The fixture strip's two starting items stay unchanged.
    EXPECT_EQ(names().size(), 2u) << "Return adds nothing without a match";
}

TEST_F(MenuPickViewTest, ReturnAddsTheSelectionOrTheFirstEntryAndAnnouncesTheOutcome) {
    loadPick(editorMenus());
    std::vector<std::pair<QString, int>> announced;
    QObject::connect(view.get(), &MenuPickView::announced, [&](const QString& text, int priority) {
        announced.emplace_back(text, priority);
    });

    // Return with nothing selected adds the first loaded entry. Its strip name is expected without
    // the title's trailing ellipsis.
    key(Qt::Key_Return);
    EXPECT_EQ(names().back(), "Export as PDF") << "nothing selected: the first loaded entry";
    EXPECT_EQ(view->footer()->text(), "Added “Export as PDF” to the strip.");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].first, "Added “Export as PDF” to the strip.");
    // The footer text is also sent through the announced signal at the view's announcement
    // priority.
    EXPECT_EQ(announced[0].second, MenuPickView::announcementPriority);
    EXPECT_EQ(source.picked.size(), 1u);

    // Typing selects Bold, and the Add button adds it, bringing the strip to four items.
    type("bold");
    view->addButton()->click();
    EXPECT_EQ(names().back(), "Bold");

    // Already on the strip: unchanged, and said so.
    key(Qt::Key_Return);
    // Adding Bold a second time leaves the count at four, yet still announces. That is why the
    // announced count reaches three.
    EXPECT_EQ(names().size(), 4u);
    EXPECT_EQ(view->footer()->text(), "“Bold” is already on the strip.");
    EXPECT_EQ(announced.size(), 3u);

    // A row's accessibility action adds the same way.
    type("");
    // add() on a row works like its accessibility action. With the filter cleared, the last row is
    // Zoom In.
    view->list()->rows().back()->add();
    EXPECT_EQ(names().back(), "Zoom In");
}

TEST_F(MenuPickViewTest, AFullStripDisablesAddButReturnStillHearsTheRefusal) {
    std::vector<MenuPickEntry> many;
    for (int i = 0; i < 24; ++i) {
        many.push_back(pickEntry({"Edit", "Command " + std::to_string(i)}));
    }
    loadPick(many);
    // Adding 22 commands fills the strip, since it started with two items and has 24 places.
    for (int i = 0; i < 22; ++i) {
        ASSERT_TRUE(editor.addPicked(many[static_cast<std::size_t>(i)].path));
    }
    ASSERT_TRUE(editor.editor->isFull());
    type("Command 23");
    EXPECT_EQ(selectedTitle(), "Command 23");
    // Add is disabled on a full strip, but Return still tries the add and puts the refusal in the
    // footer.
    EXPECT_FALSE(view->addButton()->isEnabled());
    key(Qt::Key_Return);
    EXPECT_EQ(view->footer()->text(), "The strip is full (24 places). Remove a command first.");
}

TEST_F(MenuPickViewTest, EachStateShowsItsWayOut) {
    // Each case pairs a load state with the title, symbol and action buttons the state view should
    // show.
    struct Case {
        MenuPickLoad load;
        QString title;
        std::string symbol;
        QStringList actions;
    };
    const std::vector<Case> cases = {
        {MenuPickLoad::notRunning(),
         "Editor isn't open",
         "app.dashed",
         {"Open Editor", "Try Again"}},
        {MenuPickLoad::untrusted(),
         "Accessibility support needed",
         "lock",
         {"Turn On Accessibility Support", "Try Again"}},
        {MenuPickLoad::failed(),
         "Couldn’t read Editor’s menus",
         "exclamationmark.triangle",
         {"Try Again"}},
        {MenuPickLoad::loaded({}), "No menu commands can be added", "filemenu.and.selection", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // Setting menuPick on the controller is enough to switch the same view to the matching
        // state view.
        editor.menuPick.set(c.load);
        ASSERT_EQ(view->content(), view->stateView());
        const SettingsLabel* title = view->stateView()->findChildren<SettingsLabel*>().at(0);
        // A label whose height is below its heightForWidth at its current width would cut off
        // wrapped text.
        EXPECT_GE(title->height(), title->heightForWidth(title->width()))
            << "the whole title shows";
        const SettingsLabel* detail = view->stateView()->findChildren<SettingsLabel*>().at(1);
        EXPECT_GE(detail->height(), detail->heightForWidth(detail->width()))
            << "the whole detail shows";
        EXPECT_EQ(view->stateView()->title(), c.title);
        EXPECT_EQ(view->stateView()->symbol(), c.symbol);
        EXPECT_EQ(view->stateView()->actionTitles(), c.actions);
        if (c.actions.contains("Try Again")) {
            const auto before = source.reads.size();
            // Try Again asks the source for one more read and switches to the reading view at
            // once, without waiting for the answer.
            view->stateView()->button("Try Again")->click();
            EXPECT_EQ(source.reads.size(), before + 1);
            EXPECT_EQ(view->content(), view->reading());
        }
    }
    // The reading view's text is checked after the loop, once a Try Again has put it on screen.
    EXPECT_EQ(view->reading()->text(), "Reading Editor’s menus…");

    editor.menuPick.set(MenuPickLoad::untrusted());
    view->stateView()->button("Turn On Accessibility Support")->click();
    // Turning on accessibility support opens the privacy pane, which the source counts.
    EXPECT_EQ(source.privacyPaneOpened, 1);

    // "Open" only for an app the system can find.
    auto& unknown = make(safariScope);
    MenuPickView other(unknown, "Safari", MenuPickView::Services{loop, workspace});
    unknown.menuPick.set(MenuPickLoad::notRunning());
    EXPECT_EQ(other.stateView()->title(), "Safari isn't open");
    EXPECT_EQ(other.stateView()->actionTitles(), QStringList{"Try Again"});
}

TEST_F(MenuPickViewTest, OpenShowsTheReadingAtOnceAndReadsAgainUntilTheListHoldsACommand) {
    editor.menuPick.set(MenuPickLoad::notRunning());
    // Open launches the app through the workspace and shows the reading view right away.
    view->stateView()->button("Open Editor")->click();
    EXPECT_EQ(view->content(), view->reading());
    EXPECT_EQ(workspace->openedApplications().size(), 1u);
    // No read happens yet: the loop has to run its pending work and advance by 1 before the first
    // read is asked for.
    loop.runPending();
    loop.advance(1);
    ASSERT_EQ(source.reads.size(), 1u);
    source.answerRead(0, MenuPickLoad::loaded(editorMenus()));
    EXPECT_EQ(view->content(), view->list()->parentWidget());
    // Once the loaded list holds a command, advancing 5 more brings no further read.
    loop.advance(5);
    EXPECT_EQ(source.reads.size(), 1u);
}

TEST_F(MenuPickViewTest, DraggingARowCarriesTheEditorPayloadAndDropsAtTheStageIndex) {
    loadPick(editorMenus());
    const MenuPickEntry bold = editorMenus()[2];
    std::optional<EditorDragPayload> carried;
    std::optional<EditorDragPayload> duringDrag;
    view->runDrag = [&](QDrag& drag) {
        carried = EditorDragData::payload(drag.mimeData());
        duringDrag = editor.dragging.get();
        // The stage takes it at the front.
        editor.drop(*carried, 0);
        return Qt::CopyAction;
    };
    view->startDrag(bold);
    // A row drags a menu-item payload made from its path, and the controller holds that payload
    // for the length of the drag.
    EXPECT_EQ(carried, EditorDragPayload::menuItem(bold.path));
    EXPECT_EQ(duringDrag, carried);
    EXPECT_EQ(names().front(), "Bold");
    EXPECT_EQ(editor.dragging.get(), std::nullopt);

    // Let go anywhere else: nothing is added and no payload stays behind.
    view->runDrag = [](QDrag&) { return Qt::IgnoreAction; };
    view->startDrag(editorMenus()[4]);
    // Only Bold was added to the fixture's two starting items, so the ignored drag left the count
    // at three.
    EXPECT_EQ(names().size(), 3u);
    EXPECT_EQ(editor.dragging.get(), std::nullopt);
}

TEST_F(MenuPickViewTest, Pictures) {
    std::vector<MenuPickEntry> menus = editorMenus();
    menus.push_back(withShortcut(pickEntry({"View", "Show Ruler"}), "⌘R"));
    menus.push_back(pickEntry({"Insert", "Table…"}));
    menus.push_back(pickEntry({"Insert", "Page Break"}));
    for (const bool dark : {false, true}) {
        SettingsLook::apply(view.get(), SettingsLook{dark, false});
        // Each pass reloads the same entries, clears the filter, selects the third entry and adds
        // the first. That puts a selected row and a command already on the strip into each
        // picture.
        loadPick(menus);
        type("");
        view->setSelection(menus[2].id());
        editor.addPicked(menus[0].path);
        view->show();
        QApplication::processEvents();
        EXPECT_TRUE(
            testing::keepPictureOnDesktop(*view, dark, 16, dark ? "menu-pick-dark" : "menu-pick"));
        // Clearing pickStatus removes what the add left behind, so the dark pass starts from the
        // same state.
        editor.pickStatus.set(std::nullopt);
    }
    SettingsLook::apply(view.get(), SettingsLook{false, false});
    // The selection is cleared before the state pictures, which do not show the list.
    view->setSelection(std::nullopt);
    const std::vector<std::pair<MenuPickLoad, std::string>> states = {
        {MenuPickLoad::loading(), "menu-pick-reading"},
        {MenuPickLoad::notRunning(), "menu-pick-not-running"},
        {MenuPickLoad::untrusted(), "menu-pick-untrusted"},
        {MenuPickLoad::failed(), "menu-pick-failed"},
        {MenuPickLoad::loaded({}), "menu-pick-empty"},
    };
    for (const auto& [load, name] : states) {
        editor.menuPick.set(load);
        QApplication::processEvents();
        EXPECT_TRUE(testing::keepPictureOnDesktop(*view, false, 16, name));
    }
    // The list is loaded again after the state pictures so that a filter with no match can show
    // the no-match view.
    loadPick(menus);
    type("qqq");
    QApplication::processEvents();
    EXPECT_TRUE(testing::keepPictureOnDesktop(*view, false, 16, "menu-pick-no-match"));
}

}  // namespace
}  // namespace vz::test
