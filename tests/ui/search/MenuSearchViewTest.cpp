/*
 * Drives MenuSearchView through a real MenuSearchState. Each test begins a snapshot of a notes
 * app's menus, sets a query, and checks the rows, field, clear button, footer, empty state and
 * accessibility interfaces the view builds. The fixture backs the state's isPinned and addPin
 * hooks with a set of (id, scope) pairs and logs every pin request in order, so pin buttons, menus
 * and accessible actions are checked against one record. Changes made to the state after the view
 * exists, such as setQuery or move, appear in the view with no further calls. The ManualLoop lets
 * a test step time past the assist's debounce and run a delivered answer.
 */
#include "ui/search/MenuSearchView.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cstdlib>
#include <set>

#include "core/base/ManualLoop.hpp"
#include "core/search/MenuSearch.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/PanelEmptyState.hpp"
#include "ui/design/PanelFooter.hpp"
#include "ui/design/PanelHeading.hpp"
#include "ui/design/PanelRow.hpp"
#include "ui/search/MenuSearchClearButton.hpp"
#include "ui/search/MenuSearchList.hpp"
#include "ui/search/MenuSearchPinButton.hpp"
#include "ui/search/MenuSearchRow.hpp"

namespace vz {
namespace {

using L = MenuSearchView::Layout;

// The title is the path's last element and the menu its first; the key and modifiers are optional,
// and every item gets the same menu index.
MenuItemInfo item(std::vector<std::string> path, std::optional<std::string> key = std::nullopt,
                  int modifiers = 0) {
    MenuItemInfo::Fields fields;
    fields.title = path.back();
    fields.menu = path.front();
    fields.path = path;
    fields.cmdChar = std::move(key);
    fields.modifiers = modifiers;
    fields.menuIndex = 3;
    return MenuItemInfo(fields);
}

// A notes app's menus.
SearchSnapshot notes(std::optional<std::string> bundleID = "com.example.notes") {
    // Eleven items across five menus with process id 42; passing nullopt as the bundle id gives an
    // app that cannot hold pins of its own.
    return SearchSnapshot(
        MenuTarget{42, "Notes", std::move(bundleID)},
        {item({"File", "New Note"}, "n"), item({"File", "Share", "Send a Copy…"}),
         item({"Edit", "Show Spelling and Grammar"}, ":"), item({"Format", "Show Fonts"}, "t"),
         item({"Format", "Text", "Strikethrough"}, "x", 1), item({"View", "Show Folders"}, "s", 2),
         item({"View", "Show Note Count"}), item({"View", "Show Attachments Browser"}, "1"),
         item({"View", "Zoom In"}, ">"), item({"Window", "Show All Windows"}),
         item({"Window", "Bring All to Front"})});
}

// The results' titles in the list's row order.
std::vector<std::string> titles(const std::vector<MenuSearchRow*>& rows) {
    std::vector<std::string> out;
    for (const auto* row : rows) {
        out.push_back(row->result().title());
    }
    return out;
}

void keepPicture(MenuSearchView& view, const char* name) {
    // The test fails if the helper reports that it could not keep the picture; the view's own dark
    // flag picks the desktop behind it.
    EXPECT_TRUE(testing::keepPictureOnDesktop(view, view.appearance().dark, 24, name));
}

class MenuSearchViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::qtApp();
        // A result counts as pinned only for the exact scope it was pinned with.
        state.isPinned = [this](const SearchResult& r, PinScope scope) {
            return pins.contains({r.id(), scope});
        };
        // Each request is logged before the insert, duplicates included; insert's second is false
        // for a pair already present, which maps to alreadyPinned.
        state.addPin = [this](const SearchResult& r, PinScope scope) {
            pinned.emplace_back(r.title(), scope);
            return pins.insert({r.id(), scope}).second ? PinOutcome{PinOutcome::pinned}
                                                       : PinOutcome{PinOutcome::alreadyPinned};
        };
    }

    // A full press and release at one point, by default just inside the widget's top-left corner.
    void press(QWidget* widget, QPoint at = QPoint(4, 4)) {
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), widget->mapToGlobal(QPointF(at)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), widget->mapToGlobal(QPointF(at)),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &up);
    }
    void enter(QWidget* widget) {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(widget, &event);
    }

    ManualLoop loop;
    MenuSearchState state{loop};
    std::set<std::pair<std::string, PinScope>> pins;
    std::vector<std::pair<std::string, PinScope>> pinned;
};

TEST_F(MenuSearchViewTest, ShowsTheRankedCommandsWithTheirPinControls) {
    state.begin(notes());
    state.setQuery("show");
    // Index 1 of the ranked results is "Show Folders"; it is pinned for the app before the view
    // exists, so the view must read the pin from the start.
    const SearchResult folders = state.results().get()[1];
    ASSERT_EQ(folders.title(), "Show Folders");
    pins.insert({folders.id(), PinScope::app});

    MenuSearchView view(state);
    view.resize(view.sizeHint());
    view.show();
    // Two moves from the first result select index 2.
    state.move(1);
    state.move(1);

    const auto rows = view.list()->rows();
    // Prefixes: the shorter the title, the closer the match.
    EXPECT_EQ(titles(rows), (std::vector<std::string>{
                                "Show Fonts", "Show Folders", "Show Note Count", "Show All Windows",
                                "Show Attachments Browser", "Show Spelling and Grammar"}));
    // The view is a fixed 520 wide; only its height follows its content.
    EXPECT_EQ(view.size(), QSize(520, view.sizeHint().height()));
    // The placeholder and the accessible name both carry the target app's name.
    EXPECT_EQ(view.field()->placeholderText(), "Search Notes\u2019 menus");
    EXPECT_EQ(view.field()->accessibleName(), "Search Notes\u2019 menus");
    EXPECT_EQ(view.field()->text(), "show");
    EXPECT_TRUE(view.clearButton()->isVisibleTo(&view));
    EXPECT_TRUE(view.footer()->showsHints());

    // The selected row shows its pin control; a pinned row elsewhere shows only its mark.
    EXPECT_TRUE(rows[2]->isSelected());
    EXPECT_TRUE(rows[2]->pinButton()->isVisibleTo(rows[2]));
    EXPECT_EQ(rows[2]->pinButton()->title(), "Pin");
    EXPECT_EQ(rows[2]->pinButton()->accessibleName(), "Pin Show Note Count");
    EXPECT_TRUE(rows[1]->isPinned());
    EXPECT_FALSE(rows[1]->pinButton()->isVisibleTo(rows[1]));

    // Hovering shows the control too; it reads "Pinned" on a pinned row.
    enter(rows[1]);
    // Hover is reported by result id, and it shows the pin control even on a row that is not
    // selected.
    EXPECT_EQ(view.hovered(), folders.id());
    EXPECT_TRUE(rows[1]->pinButton()->isVisibleTo(rows[1]));
    EXPECT_EQ(rows[1]->pinButton()->title(), "Pinned");

    keepPicture(view, "menu-search");

    const QImage image = view.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QColor field = image.pixelColor(6, 6);
    const QColor selected =
        image.pixelColor(rows[1]->geometry().center() + view.list()->geometry().topLeft());
    EXPECT_NE(field, selected) << "the selected row is filled";
}

TEST_F(MenuSearchViewTest, ClickingSelectsAndThePinControlPinsForTheAppOrByItsMenu) {
    state.begin(notes());
    state.setQuery("zoom");
    MenuSearchView view(state);
    view.resize(view.sizeHint());
    // The query changes after the view is built, so the list rebuilds its rows for the new
    // results.
    state.setQuery("show");

    MenuSearchRow* row = view.list()->row(2);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->result().title(), "Show Note Count");
    press(row);
    // A click moves the selection to the clicked row and does not pin it.
    EXPECT_EQ(state.selection().get(), 2) << "a click selects";
    EXPECT_TRUE(pinned.empty()) << "and pins nothing";

    // The pin control's own click pins for the app scope; the state's message then replaces the
    // footer's hints.
    row->pinButton()->click();
    EXPECT_EQ(pinned,
              (std::vector<std::pair<std::string, PinScope>>{{"Show Note Count", PinScope::app}}));
    EXPECT_EQ(state.message().get(), "Pinned “Show Note Count” for Notes.");
    EXPECT_FALSE(view.footer()->showsHints());
    EXPECT_EQ(view.footer()->messageLines(), QStringList{"Pinned “Show Note Count” for Notes."});
    EXPECT_EQ(row->pinButton()->title(), "Pinned");
    DesignTokens::Glass::Environment dark;
    dark.dark = true;
    view.setAppearance(dark);
    keepPicture(view, "menu-search-dark");

    // makeMenu returns an owned menu, held here in a unique_ptr; its two actions are the app scope
    // and the global scope.
    std::unique_ptr<QMenu> menu(row->pinButton()->makeMenu(nullptr));
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "Pin for Notes");
    // The app action is disabled because that scope is already pinned, while the global one stays
    // enabled and pins on trigger.
    EXPECT_FALSE(actions[0]->isEnabled()) << "already pinned for the app";
    EXPECT_EQ(actions[1]->text(), "Pin Everywhere");
    EXPECT_TRUE(actions[1]->isEnabled());
    actions[1]->trigger();
    EXPECT_EQ(pinned.back(),
              (std::pair<std::string, PinScope>{"Show Note Count", PinScope::global}));
    EXPECT_EQ(state.message().get(), "Pinned “Show Note Count” for every app.");

    // An app without a bundle id cannot have pins of its own: the menu says so by its state,
    // while the control itself still asks (and the state shows the refusal).
    state.begin(notes(std::nullopt));
    state.setQuery("zoom");
    std::unique_ptr<QMenu> noApp(view.list()->row(0)->pinButton()->makeMenu(nullptr));
    EXPECT_FALSE(noApp->actions()[0]->isEnabled());
    EXPECT_TRUE(noApp->actions()[1]->isEnabled());
}

TEST_F(MenuSearchViewTest, TheClearButtonEmptiesEvenABlankQuery) {
    state.begin(notes());
    MenuSearchView view(state);
    EXPECT_FALSE(view.clearButton()->isVisibleTo(&view));
    EXPECT_EQ(view.clearButton()->toolTip(), "Clear the search");
    EXPECT_EQ(view.clearButton()->accessibleName(), "Clear search");

    // setText does not emit textEdited, so the edit is emitted by hand as typing would; a blank
    // query is kept as is and still shows the clear button.
    view.field()->setText(" ");
    Q_EMIT view.field()->textEdited(" ");
    EXPECT_EQ(state.query().get(), " ");
    EXPECT_TRUE(view.clearButton()->isVisibleTo(&view));
    // The selection moves away from 0 so the check after clearing shows it was reset.
    state.move(1);
    view.clearButton()->click();
    EXPECT_EQ(state.query().get(), "");
    EXPECT_EQ(view.field()->text(), "");
    EXPECT_FALSE(view.clearButton()->isVisibleTo(&view));
    EXPECT_EQ(state.selection().get(), 0) << "the results were ranked again";
}

TEST_F(MenuSearchViewTest, EmptyAndReadingStates) {
    MenuSearchView view(state);
    // Before any snapshot begins, the empty state shows the reading text and the placeholder names
    // no app.
    EXPECT_TRUE(view.emptyState()->isVisibleTo(&view));
    EXPECT_TRUE(view.emptyState()->isReading());
    EXPECT_EQ(view.emptyState()->texts(), QStringList{"Reading menus\u2026"});
    EXPECT_EQ(view.field()->placeholderText(), "Search menus");

    state.begin(notes());
    EXPECT_FALSE(view.emptyState()->isVisibleTo(&view));
    EXPECT_TRUE(view.list()->isVisibleTo(&view));

    state.setQuery("qqq");
    EXPECT_TRUE(view.emptyState()->isVisibleTo(&view));
    EXPECT_EQ(view.emptyState()->texts(),
              (QStringList{"No matching commands",
                           "Try a shorter word, or part of the menu\u2019s name."}));
    // The accessible name joins the two lines with a full stop and a space.
    EXPECT_EQ(view.emptyState()->accessibleName(),
              "No matching commands. Try a shorter word, or part of the menu\u2019s name.");

    // While the assist works, the empty state says so.
    state.ask = [](const std::string&, const MenuAsk::Titles&, std::stop_token, MenuAsk::Deliver) {
    };
    state.askAvailable = [] { return true; };
    state.setQuery("qqq www eee");
    EXPECT_EQ(view.emptyState()->texts()[1], "Looking for commands that fit\u2026");
    keepPicture(view, "menu-search-empty");
}

TEST_F(MenuSearchViewTest, SuggestionsStandUnderTheirHeader) {
    // The deliver callbacks are kept so the test decides when, and with what, the assist answers.
    std::vector<MenuAsk::Deliver> answers;
    state.ask = [&](const std::string&, const MenuAsk::Titles&, std::stop_token,
                    MenuAsk::Deliver deliver) { answers.push_back(std::move(deliver)); };
    state.askAvailable = [] { return true; };
    state.begin(notes());
    MenuSearchView view(state);
    state.setQuery("make the text larger");
    // Stepping the loop by the debounce sends exactly one ask for the query.
    loop.advance(MenuAsk::debounce);
    ASSERT_EQ(answers.size(), 1u);
    answers[0]({"Zoom In", "Show Fonts"});
    // The answer is applied only when the loop runs its pending work.
    loop.runPending();

    const auto rows = view.list()->rows();
    EXPECT_EQ(titles(rows), (std::vector<std::string>{"Zoom In", "Show Fonts"}));
    ASSERT_NE(view.list()->header(), nullptr);
    EXPECT_EQ(view.list()->header()->accessibleName(), "Suggested");
    // The "Suggested" header sits entirely above the first row, and the first suggestion is
    // selected.
    EXPECT_LT(view.list()->header()->geometry().bottom(), rows[0]->geometry().top());
    EXPECT_TRUE(rows[0]->isSelected());
    keepPicture(view, "menu-search-suggested");

    // A query that matches titles directly removes the header.
    state.setQuery("zoom");
    EXPECT_EQ(view.list()->header(), nullptr);
}

TEST_F(MenuSearchViewTest, TheSelectionScrollsIntoViewAndLongTextsStayOnOneLine) {
    std::vector<MenuItemInfo> many;
    for (int i = 0; i < 30; ++i) {
        // The first item carries every modifier bit, which gives the longest shortcut in the list.
        many.push_back(item({"Tools", "Options", "Command number " + std::to_string(i)}, "k",
                            i == 0 ? (1 | 2 | 4) : 0));
    }
    many.push_back(item({"Tools",
                         "A very long command title that goes on and on past the "
                         "width of any search panel"}));
    state.begin(SearchSnapshot(MenuTarget{7, "Tools", "com.example.tools"}, many));
    MenuSearchView view(state);
    view.resize(view.sizeHint());
    view.show();
    const QScrollBar* bar = view.list()->verticalScrollBar();
    EXPECT_EQ(bar->value(), 0);
    // Twenty moves select row 20, far below the first screen, so the list scrolls.
    for (int i = 0; i < 20; ++i) {
        state.move(1);
    }
    EXPECT_GT(bar->value(), 0);
    MenuSearchRow* selected = view.list()->row(20);
    // The visible area in list coordinates is the viewport's size offset by the scroll value.
    const QRect shown(QPoint(0, bar->value()), view.list()->viewport()->size());
    EXPECT_TRUE(shown.contains(selected->geometry())) << "the selected row is in view";

    const MenuSearchRow* first = view.list()->row(0);
    EXPECT_EQ(first->result().shortcut, "⌃⌥⇧⌘K");
    // A long shortcut may shrink its font, but never below the layout's minimum scale of the
    // normal size.
    EXPECT_LE(first->shortcutFontSize(), PanelRow::shortcutFont.size);
    EXPECT_GE(first->shortcutFontSize(), PanelRow::shortcutFont.size * L::shortcutMinimumScale);
    const MenuSearchRow* longest = view.list()->row(30);
    // The row's height matches the one-line height for its result, so the long title is not
    // wrapped.
    EXPECT_EQ(longest->height(),
              static_cast<int>(std::round(MenuSearchRow::heightFor(longest->result()))))
        << "one line for the title";
}

TEST_F(MenuSearchViewTest, RowsReadAsOneElementWithPinActions) {
    state.begin(notes());
    state.setQuery("folders");
    // The result is pinned globally before the view exists, so its accessible value reads
    // "Pinned".
    pins.insert({state.results().get()[0].id(), PinScope::global});
    MenuSearchView view(state);
    MenuSearchRow* row = view.list()->row(0);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::ListItem);
    EXPECT_EQ(element->text(QAccessible::Name), "Show Folders");
    EXPECT_EQ(element->text(QAccessible::Description), "View");
    EXPECT_EQ(element->text(QAccessible::Value), "Pinned");
    EXPECT_TRUE(element->state().selected);
    QAccessibleActionInterface* actions = element->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), (QStringList{"Pin for Notes", "Pin Everywhere"}));
    // The app action pins for the app even though a global pin exists, because pins are checked
    // per scope.
    actions->doAction("Pin for Notes");
    EXPECT_EQ(pinned,
              (std::vector<std::pair<std::string, PinScope>>{{"Show Folders", PinScope::app}}));

    // The footer reads as static text whose name is the state's latest message.
    QAccessibleInterface* footer = QAccessible::queryAccessibleInterface(view.footer());
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->role(), QAccessible::StaticText);
    EXPECT_EQ(footer->text(QAccessible::Name), "Pinned “Show Folders” for Notes.");
    // The field's description names the keyboard route to both pin scopes.
    EXPECT_EQ(view.field()->accessibleDescription(),
              "Return pins the selected command for this app, Command-Return everywhere");
}

}  // namespace
}  // namespace vz
