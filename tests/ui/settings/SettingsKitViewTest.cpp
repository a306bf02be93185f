/*
 * Checks the settings widget kit: rows inside section cards, the width of the page column, the
 * switch and its sliding knob, key recorder rows tied to ShortcutSettings, and the drag-to-reorder
 * list. Helpers send synthetic mouse events and drag-enter events straight to widgets, so no real
 * pointer is needed. PinList connects a SettingsReorderList to a section so that each move
 * callback reorders both the id list and the card's rows. The fixture comes from
 * ShortcutSettingsFixture, which supplies the settings, model, key presses and beep count that the
 * recorder tests use; the last test keeps light and dark pictures of a full page.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/panel/StripScreenChoice.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "tests/core/settings/ShortcutSettingsFixture.hpp"
#include "ui/base/QtText.hpp"
#include "ui/settings/SettingsCard.hpp"
#include "ui/settings/SettingsKeyRecorderRow.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPage.hpp"
#include "ui/settings/SettingsReorderList.hpp"
#include "ui/settings/SettingsRow.hpp"
#include "ui/settings/SettingsSection.hpp"
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/settings/SettingsSwitchRow.hpp"
#include "ui/settings/SettingsWarningLine.hpp"

namespace vz::test {
namespace {

using Slot = HotKeyCenter::Slot;
using Flag = Keys::EventFlag;

// Always names LeftButton as the button that changed; `buttons` is the state after the event,
// which is why callers pass NoButton for a release. `at` is in widget coordinates and is mapped to
// global coordinates for the event.
void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Sends a drag of `data` entering the widget; answers whether the widget took it.
bool dragEnters(QWidget* widget, const QMimeData* data) {
    // Offers a move or a copy at (4, 4) inside the widget.
    QDragEnterEvent enter(QPoint(4, 4), Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    // Cleared first, so the result shows only whether the widget itself accepted the drag.
    enter.ignore();
    QApplication::sendEvent(widget, &enter);
    return enter.isAccepted();
}

struct SettingsKitTest : ShortcutSettingsFixture {
    // Shortens the fixture's settings pointer to a reference for the recorder rows.
    ShortcutSettings& shortcuts = *settings;

    SettingsKitTest() { testing::qtApp(); }
};

// The titles also serve as ids, for both the reorder list and the row map.
const std::vector<std::string> pinTitles = {"Show Ruler", "Insert Table", "Export as PDF…",
                                            "Align Left"};

// A list of pins whose rows move as the list's model does.
struct PinList {
    // The model order that the reorder list reads; it starts in title order.
    std::vector<std::string> ids = pinTitles;
    SettingsSection section{"Pins for every app", "Drag a pin to change its order."};
    // Maps each id to its row widget, so the card can be rebuilt in the order of `ids`.
    std::map<std::string, QWidget*> rows;
    // Counts move callbacks, so tests can tell a real reorder apart from a refused drag.
    int moves = 0;
    // The first callback gives the current order. The second applies a move to `ids` and then
    // rebuilds the card's row order from `ids`, so what is shown always follows the model. It is
    // declared after the members it uses, so those exist before it is built.
    SettingsReorderList list{[this] { return ids; },
                             [this](const SettingsReorderList::Reorder::Move& move) {
                                 ++moves;
                                 SettingsReorderList::Reorder::apply(ids, move);
                                 std::vector<QWidget*> order;
                                 for (const auto& id : ids) {
                                     // `at` throws for an unknown id, so a move must keep `ids`
                                     // within the titles that have rows.
                                     order.push_back(rows.at(id));
                                 }
                                 section.card()->setRowOrder(order);
                             }};

    // Each title becomes a label row, which is added to the section and attached to the list under
    // that title as its id.
    PinList() {
        for (const auto& id : ids) {
            auto* row = new SettingsLabel(QtText::toQString(id), SettingsKit::labelType,
                                          SettingsLabel::Role::ink);
            rows[id] = row;
            section.addRow(row);
            list.attach(row, id);
        }
    }
    // Reads the card's rows in their current order; the static_cast relies on every row being one
    // of the labels made in the constructor.
    std::vector<std::string> shownOrder() const {
        std::vector<std::string> out;
        for (QWidget* row : section.card()->rows()) {
            out.push_back(QtText::fromQString(static_cast<QLabel*>(row)->text()));
        }
        return out;
    }
};

TEST_F(SettingsKitTest, RowsKeepTheirPaddingAndHairlinesAndDisabledLabelsAreHalfOpaque) {
    QWidget window;
    SettingsLook::apply(&window, SettingsLook{false, false});
    auto* layout = new QVBoxLayout(&window);
    auto* section = new SettingsSection("Opening");
    layout->addWidget(section);
    auto* toggle = new SettingsSwitchRow("Open from the notch (rest the pointer or click)");
    auto* picker = new SettingsRow("Show strip on", new QComboBox);
    section->addRow(toggle);
    section->addRow(picker);
    window.resize(480, 200);
    window.show();
    QApplication::processEvents();

    // The section was given no footer text, so its footer stays hidden.
    EXPECT_FALSE(section->footer()->isVisible()) << "no footer, no line";
    // A row's parent is the container the card wraps it in; the first container spans the whole
    // card.
    const QRect first = toggle->parentWidget()->geometry();
    // Rows sit 10 in from the side and 8 down from the top of their container.
    EXPECT_EQ(toggle->geometry().topLeft(), QPoint(10, 8));
    EXPECT_EQ(first.width(), section->card()->width());
    EXPECT_GE(picker->parentWidget()->height(), 22);
    // The second row's hairline, inset 10 from the card's sides.
    const QImage card = section->card()->grab().toImage();
    // The second container's top is where its hairline is drawn; a pixel 3 below is plain card, so
    // the hairline must be darker.
    const int y = picker->parentWidget()->y();
    const QColor hairline = card.pixelColor(card.width() / 2, y);
    const QColor plain = card.pixelColor(card.width() / 2, y + 3);
    EXPECT_LT(hairline.lightness(), plain.lightness());
    // At x = 5, within the 10-pixel inset, both pixels match, because no hairline is drawn there.
    EXPECT_EQ(card.pixelColor(5, y), card.pixelColor(5, y + 3)) << "not inside the inset";

    EXPECT_EQ(toggle->labelOpacity(), 1.0);
    EXPECT_EQ(picker->labelOpacity(), 1.0);
    // Disabling a row halves its label's opacity, within 0.001.
    toggle->setEnabled(false);
    picker->setEnabled(false);
    EXPECT_NEAR(toggle->labelOpacity(), 0.5, 0.001);
    EXPECT_NEAR(picker->labelOpacity(), 0.5, 0.001);
    // The switch takes the row's title as its accessible name.
    EXPECT_EQ(toggle->control()->accessibleName(),
              "Open from the notch (rest the pointer or click)");
}

TEST_F(SettingsKitTest, ThePageColumnStopsAtItsWidestAtTheLeadingEdge) {
    SettingsPage page;
    auto* section = new SettingsSection("Opening");
    section->addRow(new SettingsRow("Show strip on", new QComboBox));
    page.addSection(section);
    // At 600 the column is 600 − 2 × 32 = 536; at 2000 it stops at 1600. In both cases it starts
    // at (32, 12) and is not centred.
    for (const auto& [width, column] : std::vector<std::pair<int, int>>{{600, 536}, {2000, 1600}}) {
        page.resize(width, 400);
        page.show();
        QApplication::processEvents();
        EXPECT_EQ(page.column()->width(), column) << width;
        EXPECT_EQ(page.column()->mapTo(&page, QPoint(0, 0)), QPoint(32, 12)) << width;
    }
}

TEST_F(SettingsKitTest, TheSwitchTogglesOnClickAndSpaceAndSlidesItsKnob) {
    SettingsSwitchRow row("Live controls");
    row.show();
    SettingsSwitch* control = row.control();
    int toggles = 0;
    // Counts toggled signals, so the test can tell user changes apart from quiet ones.
    QObject::connect(control, &QAbstractButton::toggled, [&](bool) { ++toggles; });
    const QPoint centre = control->rect().center();
    // Press then release at the centre, like a real click.
    const auto click = [&] {
        mouse(control, QEvent::MouseButtonPress, centre, Qt::LeftButton);
        mouse(control, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    };
    // Press then release of Space, carrying its text, as the keyboard sends it.
    const auto space = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(control, &press);
        QApplication::sendEvent(control, &release);
    };
    // Each way the state changes, the knob ends on its side.
    click();
    // Ends the slide at once so the knob's final position can be read without waiting.
    control->finishAnimation();
    EXPECT_TRUE(control->isChecked());
    EXPECT_EQ(control->knobPosition(), 1.0) << "a click";
    space();
    control->finishAnimation();
    EXPECT_FALSE(control->isChecked());
    EXPECT_EQ(control->knobPosition(), 0.0) << "Space";
    control->click();
    control->finishAnimation();
    EXPECT_EQ(control->knobPosition(), 1.0) << "click()";
    {
        // Blocks toggled while the state is set, yet the knob must still follow. That is why the
        // count below is 3: click, Space and click(), but not this change.
        const QSignalBlocker quiet(control);
        control->setChecked(false);
    }
    control->finishAnimation();
    EXPECT_EQ(control->knobPosition(), 0.0) << "a value shown quietly";
    EXPECT_EQ(toggles, 3);

    // A page that answers a click with a value of its own (a refusal) is drawn.
    const auto refuse = QObject::connect(control, &QAbstractButton::toggled, [&](bool) {
        const QSignalBlocker quiet(control);
        control->setChecked(false);
    });
    click();
    control->finishAnimation();
    EXPECT_FALSE(control->isChecked());
    EXPECT_EQ(control->knobPosition(), 0.0) << "a refused click";
    QObject::disconnect(refuse);

    // With Reduce Motion on, the knob jumps at once, so no finishAnimation() call is needed before
    // reading it.
    control->setReduceMotion(true);
    control->setChecked(true);
    EXPECT_EQ(control->knobPosition(), 1.0) << "no slide under Reduce Motion";
    space();
    EXPECT_EQ(control->knobPosition(), 0.0) << "no slide under Reduce Motion";
}

TEST_F(SettingsKitTest, TheKeyRecorderShowsTheKeyRecordsAndShowsWarningsInThisDesktopsNames) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* strip =
        new SettingsKeyRecorderRow("Show or hide the strip", shortcuts, *model, Slot::toggle);
    auto* search = new SettingsKeyRecorderRow("Search the menus", shortcuts, *model, Slot::search);
    layout->addWidget(strip);
    layout->addWidget(search);
    window.show();

    // Before any recording, the face shows the slot's current key.
    EXPECT_EQ(strip->recorder()->face(), "Super+Alt+Space");
    EXPECT_EQ(strip->recorder()->accessibleName(), "Shortcut Super+Alt+Space");
    EXPECT_GE(strip->recorder()->width(), 96);
    // A click starts recording; the face and tooltip change to a prompt.
    strip->recorder()->click();
    EXPECT_TRUE(strip->recorder()->isRecording());
    EXPECT_EQ(strip->recorder()->face(), "Type a shortcut…");
    EXPECT_EQ(strip->recorder()->toolTip(), "Type the new shortcut, or press Esc to cancel");

    // The search key typed for the strip: refused, with a warning under the row.
    keys.press({Keys::Code::k, Flag::control | Flag::option, std::nullopt, 0});
    EXPECT_TRUE(strip->recorder()->isRecording());
    EXPECT_TRUE(strip->warning()->isVisibleTo(&window));
    EXPECT_EQ(strip->warning()->text(), "Super+Alt+K is already Vuviduzo's other shortcut.");
    EXPECT_EQ(beeps, 1);

    // Another recorder moves the recording there.
    search->recorder()->click();
    EXPECT_FALSE(strip->recorder()->isRecording());
    EXPECT_TRUE(search->recorder()->isRecording());
    // The command and shift flags show as Ctrl+Shift; the key is taken, and no warning is left on
    // either row.
    keys.press({17, Flag::command | Flag::shift, std::nullopt, 0});
    EXPECT_EQ(search->recorder()->face(), "Ctrl+Shift+T");
    EXPECT_FALSE(search->warning()->isVisibleTo(&window));
    EXPECT_FALSE(strip->warning()->isVisibleTo(&window)) << "the refusal ended with its recording";

    // A command without a key.
    model->saveActions({customCommand("Mail")});
    SettingsKeyRecorder command(shortcuts, *model,
                                ButtonTarget::action(model->actions()->front().id), "Mail");
    EXPECT_EQ(command.face(), "None");
    EXPECT_EQ(command.accessibleName(), "Shortcut for Mail: none");
}

TEST_F(SettingsKitTest, AReorderableListMovesLiveAndTakesOnlyItsOwnDrag) {
    PinList pins;
    pins.section.resize(360, 200);
    pins.section.show();
    QWidget* ruler = pins.rows.at("Show Ruler");
    QWidget* align = pins.rows.at("Align Left");
    // The foreign data has the same text as a row's title, so only where the drag came from can
    // tell them apart.
    QMimeData foreign;
    foreign.setText(QStringLiteral("Show Ruler"));

    // Before any drag has started, foreign text is refused.
    EXPECT_FALSE(dragEnters(align, &foreign)) << "text from elsewhere while nothing is dragged";

    bool sawForeign = true;
    // Replaces running the drag, so the test can look at the list while its drag is in progress
    // and then end it as if it were released outside every row.
    pins.list.runDrag = [&](QDrag& drag) {
        EXPECT_EQ(drag.mimeData()->text(), "Show Ruler");
        EXPECT_EQ(pins.list.dragging(), "Show Ruler");
        // Entering "Export as PDF…" moves "Show Ruler" to just after it: the one move counted
        // below.
        EXPECT_TRUE(dragEnters(pins.rows.at("Export as PDF…"), drag.mimeData()));
        // The dragged row's own row accepts the drag but moves nothing.
        EXPECT_TRUE(dragEnters(ruler, drag.mimeData())) << "its own row moves nothing";
        sawForeign = dragEnters(align, &foreign);
        // Released outside every row.
        return Qt::IgnoreAction;
    };
    // Pressing at (5, 5) and moving to (5, 40), 35 pixels down, starts the list's drag.
    mouse(ruler, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    mouse(ruler, QEvent::MouseMove, QPoint(5, 40), Qt::LeftButton);

    EXPECT_FALSE(sawForeign) << "only the list's own drag, even while it lasts";
    // Only the entry into "Export as PDF…" moved anything, so there is one move.
    EXPECT_EQ(pins.moves, 1);
    EXPECT_EQ(pins.shownOrder(), (std::vector<std::string>{"Insert Table", "Export as PDF…",
                                                           "Show Ruler", "Align Left"}));
    // The drag ended, and the live order is kept, not undone, even though it was released outside.
    EXPECT_EQ(pins.list.dragging(), std::nullopt) << "the drag ended outside the rows";

    // Later text from another app passing over the rows reorders nothing.
    EXPECT_FALSE(dragEnters(align, &foreign));
    EXPECT_FALSE(dragEnters(pins.rows.at("Insert Table"), &foreign));
    EXPECT_EQ(pins.moves, 1);
}

// docs/settings-kit.png: a page with a card of rows (switch, picker, key recorders, a disabled
// switch) and a reorderable list, in light and dark.
TEST_F(SettingsKitTest, PictureOfACardOfRows) {
    // Builds a new page for each look, so each picture starts from the same state.
    for (const bool dark : {false, true}) {
        SettingsPage page;
        SettingsLook::apply(&page, SettingsLook{dark, false});
        auto* opening = new SettingsSection(
            "Opening", "Vuviduzo's shortcuts are paused while you type a new one.");
        auto* notch = new SettingsSwitchRow("Open from the notch (rest the pointer or click)");
        notch->control()->setChecked(true);
        notch->control()->finishAnimation();
        opening->addRow(notch);
        auto* screens = new QComboBox;
        // The picker lists the title of every StripScreenChoice case.
        for (const auto choice : StripScreenChoice::allCases()) {
            screens->addItem(QtText::toQString(StripScreenChoice(choice).title()));
        }
        opening->addRow(new SettingsRow("Show strip on", screens));
        opening->addRow(
            new SettingsKeyRecorderRow("Show or hide the strip", shortcuts, *model, Slot::toggle));
        auto* search =
            new SettingsKeyRecorderRow("Search the menus", shortcuts, *model, Slot::search);
        opening->addRow(search);
        // The trailing underscore is there because `auto` is a keyword.
        auto* auto_ = new SettingsSwitchRow("Add suggestions automatically");
        auto_->setEnabled(false);
        opening->addRow(auto_);
        page.addSection(opening);

        auto* list = new SettingsSection("Pins for every app", "Drag a pin to change its order.");
        for (const auto& id : pinTitles) {
            list->addRow(new SettingsLabel(QtText::toQString(id), SettingsKit::labelType,
                                           SettingsLabel::Role::ink));
        }
        page.addSection(list);

        // Records for the search slot and presses a key it refuses, so the warning line shows in
        // the picture.
        shortcuts.toggleRecording(Slot::search, std::nullopt);
        keys.press({Keys::Code::space, Flag::command, std::nullopt, 0});
        page.resize(560, 540);
        page.show();
        QApplication::processEvents();
        EXPECT_TRUE(search->warning()->isVisible());
        EXPECT_TRUE(testing::keepPictureOnDesktop(page, dark, 16,
                                                  dark ? "settings-kit-dark" : "settings-kit"));
        // Ends the recording so the next pass starts without one.
        shortcuts.stopRecording();
    }
}

}  // namespace
}  // namespace vz::test
