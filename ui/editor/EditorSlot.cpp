/*
 * Shows one strip command on the editor's stage and turns pointer, keyboard, menu and
 * accessibility input into editor commands. setPlace must come first: it stores what the stage
 * hands over, works out the item's problem and name from the controller, and refreshes the
 * tooltip, the accessible texts and the size. Painting builds the label as the live strip would,
 * fading and scaling it for its appearance and drawing nothing while it is lifted. Selection and
 * focus are held by the controller and the tab, and editing commands go through perform to the
 * controller, which may replace this slot.
 */
#include "ui/editor/EditorSlot.hpp"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/editor/EditorStageText.hpp"
#include "core/editor/StripEditorTab.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/SurfacePainter.hpp"
#include "ui/editor/EditorAccessibility.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

EditorSlot::EditorSlot(StripEditorTab& tab, QWidget* parent) : QWidget(parent), tab_(tab) {
    EditorAccessibility::install();
    setFocusPolicy(Qt::StrongFocus);
    // A translucent background, so the rounded face and the ring draw over the stage with no
    // opaque rectangle behind them.
    setAttribute(Qt::WA_TranslucentBackground);
}

void EditorSlot::setPlace(Place place, const StripEnvironment& environment, const QColor& accent) {
    place_ = std::move(place);
    environment_ = environment;
    accent_ = accent;
    StripEditorController& controller = tab_.controller();
    const StripEditorModel& model = controller.editor.get();
    // Cleared first: without a process environment no problem is worked out, and the slot counts
    // as finished.
    problem_.reset();
    if (const ProcessEnvironment* process = controller.model().processEnvironment()) {
        problem_ = model.problem(place_.item, controller.model().reservedHotKeys(), *process);
    }
    name_ = model.name(place_.item);
    // The tooltip and the accessible name use the name and problem just computed, so they are set
    // after them.
    setToolTip(DisplayText::toolTip(help()));
    setAccessibleName(accessibleLabel());
    setAccessibleDescription(QString::fromUtf8(EditorStageText::slotHint));
    // The width follows the label, which the new item may change, so the layout is told to ask
    // sizeHint again.
    updateGeometry();
    update();
}

bool EditorSlot::isSelected() const {
    // Read from the controller each time, so the ring follows the selection without the slot
    // storing it.
    return tab_.controller().selection.get() == place_.item.id;
}

double EditorSlot::faceOpacity() const {
    // Unfinished comes before hidden: a slot that is both is drawn at 0.6, not 0.45.
    if (!isFinished()) {
        return 0.6;
    }
    return place_.shown ? 1.0 : 0.45;
}

QString EditorSlot::help() const {
    return QtText::toQString(
        KeyNames::text(EditorStageText::slotHelp(name_, problem_, place_.hidden)));
}

QString EditorSlot::accessibleLabel() const {
    return QtText::toQString(EditorStageText::slotLabel(name_, place_.index, place_.count));
}

QString EditorSlot::accessibleValue() const {
    return QtText::toQString(EditorStageText::slotValue(isFinished(), place_.hidden));
}

std::vector<std::pair<std::string, EditorCommand>> EditorSlot::actions() const {
    return EditorCommand::accessibilityActions(place_.item.id, place_.index, place_.count);
}

void EditorSlot::runAction(const QString& name) {
    // A name that matches no action does nothing.
    for (const auto& [title, command] : actions()) {
        if (QtText::toQString(title) == name) {
            perform(command);
            return;
        }
    }
}

std::vector<EditorSlot::MenuEntry> EditorSlot::menuEntries() const {
    const UUID& id = place_.item.id;
    // For index 0 of 3, Move Left is disabled and Move Right enabled; for index 2 it is the other
    // way round. The untitled entry with no command stands for a separator, and Remove is always
    // enabled.
    return {
        {QString::fromUtf8(moveLeftTitle), place_.index > 0, EditorCommand::moveLeft(id)},
        {QString::fromUtf8(moveRightTitle), place_.index < place_.count - 1,
         EditorCommand::moveRight(id)},
        {QString(), false, std::nullopt},
        {QString::fromUtf8(removeTitle), true, EditorCommand::deleteItem(id)},
    };
}

StripButtonLabel EditorSlot::label() const {
    const StripEditorController& controller = tab_.controller();
    // The controller's editor builds the button and asks the model whether each symbol exists.
    const StripButton button = controller.editor->button(place_.item, [&](std::string_view symbol) {
        return controller.model().symbolExists(symbol);
    });
    // The key cap is passed only while the slot is shown; a hidden slot gets none.
    return StripButtonLabel::make(button, place_.number, StripButtonState::normal, place_.shown,
                                  place_.shown ? place_.keyCap : std::nullopt);
}

QSize EditorSlot::sizeHint() const {
    // The label's width plus the padding on each side, rounded up: a label 83.2 wide gives 88. The
    // height is the strip's button height plus 4.
    const double width =
        label().width(environment_.monospaced(), environment_.measure) + 2 * padding;
    return {static_cast<int>(std::ceil(width)),
            static_cast<int>(StripMetrics::buttonHeight + 2 * padding)};
}

void EditorSlot::setAppearance(double scale, double opacity) {
    appearScale_ = scale;
    appearOpacity_ = opacity;
    update();
}

void EditorSlot::setLifted(bool lifted) {
    if (lifted_ != lifted) {
        lifted_ = lifted;
        update();
    }
}

void EditorSlot::paintEvent(QPaintEvent*) {
    // While lifted even the selection ring is left out.
    if (lifted_) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    // Scales about the centre: the painter moves to the centre, scales and moves back, so a slot
    // at 0.5 shrinks toward its middle.
    if (appearScale_ != 1) {
        p.translate(bounds.center());
        p.scale(appearScale_, appearScale_);
        p.translate(-bounds.center());
    }
    p.setOpacity(appearOpacity_);
    const QRectF face = bounds.adjusted(padding, padding, -padding, -padding);
    p.save();
    // Opacities multiply: an unfinished slot that is half appeared draws its label at 0.5 × 0.6 =
    // 0.3. The restore brings back the plain appearance opacity for the border and the ring.
    p.setOpacity(appearOpacity_ * faceOpacity());
    label().paint(p, face, environment_.palette(), environment_.monospaced(), environment_.measure);
    p.restore();
    if (!isFinished()) {
        QPen pen(QtColors::color(SettingsLook::of(this).colors().secondary));
        pen.setWidthF(1.2);
        // Qt measures dashes in pen widths, so dividing by 1.2 gives 3-point dashes and 2.5-point
        // gaps; the 0.6 inset, half the pen, keeps the dashed line inside the face.
        pen.setDashPattern({3 / 1.2, 2.5 / 1.2});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(SurfacePainter::rounded(face.adjusted(0.6, 0.6, -0.6, -0.6), borderRadius));
    }
    if (isSelected()) {
        // Drawn on the full bounds rather than on the inset face.
        SurfacePainter::strokeInside(p, bounds, ringRadius, accent_, 2);
    }
}

void EditorSlot::choose() {
    // The selection is set before the focus moves, so focusInEvent finds it already there.
    tab_.controller().selection.set(place_.item.id);
    setFocus(Qt::MouseFocusReason);
    tab_.focus.set(EditorFocus::slot(place_.item.id));
}

void EditorSlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Kept in global coordinates so the reported translation does not shift if the slot itself
    // moves under the pointer.
    pressedAt_ = event->globalPosition();
    dragging_ = false;
    event->accept();
}

void EditorSlot::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPointF moved = event->globalPosition() - *pressedAt_;
    // Straight-line distance: a move of (2, 2) is 2.83 and stays a press, while (3, 0) starts the
    // drag. Once dragging, every move is reported, even one back inside the threshold.
    if (!dragging_ && std::hypot(moved.x(), moved.y()) < dragThreshold) {
        return;
    }
    dragging_ = true;
    Q_EMIT dragMoved(this, moved, event->globalPosition());
}

void EditorSlot::mouseReleaseEvent(QMouseEvent* event) {
    // A release of another button, or one without a recorded press, goes to QWidget.
    if (event->button() != Qt::LeftButton || !pressedAt_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressedAt_.reset();
    // exchange reads the drag flag and clears it in one step: the release of a drag only ends the
    // drag, and a press that never moved selects.
    if (std::exchange(dragging_, false)) {
        Q_EMIT dragEnded(this);
        return;
    }
    choose();
}

void EditorSlot::keyPressEvent(QKeyEvent* event) {
    std::optional<EditorKey> key;
    switch (event->key()) {
        case Qt::Key_Left:
            key = EditorKey::left;
            break;
        case Qt::Key_Right:
            key = EditorKey::right;
            break;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            key = EditorKey::deleteKey;
            break;
        default:
            break;
    }
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Option is Alt here; the keypad flag that arrows carry is no modifier.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool option = mods.testFlag(Qt::AltModifier);
    // Alt with Left gives option true and others false; Shift with Alt makes others true, and
    // EditorCommand::forKey decides whether that combination has a command.
    const bool others = (mods & ~Qt::AltModifier) != Qt::NoModifier;
    const auto command = EditorCommand::forKey(*key, option, others, place_.item.id);
    if (!command) {
        // A key without a command goes on to the parent widgets.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    perform(*command);
}

void EditorSlot::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    const EditorFocus mine = EditorFocus::slot(place_.item.id);
    // Each value is compared first, so a focus or selection that is already right is not set
    // again.
    if (!(tab_.focus.get() == mine)) {
        tab_.focus.set(mine);
    }
    if (!(tab_.controller().selection.get() == place_.item.id)) {
        tab_.controller().selection.set(place_.item.id);
    }
}

void EditorSlot::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // Built from menuEntries, so the menu shows the same items that function reports; exec blocks
    // until the menu closes.
    for (const MenuEntry& entry : menuEntries()) {
        if (!entry.command) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(entry.title);
        action->setEnabled(entry.enabled);
        // The command is copied into the lambda because the entries vector no longer exists by the
        // time the menu runs.
        const EditorCommand command = *entry.command;
        connect(action, &QAction::triggered, this, [this, command] { perform(command); });
    }
    menu.exec(event->globalPos());
}

void EditorSlot::perform(const EditorCommand& command) {
    // The controller publishes a new strip, which may replace this slot: nothing of it is
    // touched afterwards.
    tab_.controller().perform(command);
}

}  // namespace vz
