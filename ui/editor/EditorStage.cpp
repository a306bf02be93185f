/*
 * Builds the editor's stage column: a header with the optional app picker and the capacity view, a
 * well holding a sideways scroll area around the chrome-wrapped slot row, the notes, and the
 * auto-fill switch. Subscriptions to the controller's model, drop index, selection and reorder
 * state drive refresh, which rebuilds the row's places and every readout, and refreshNotes, which
 * sets the status line, pins or order note and the arrange or remove hint. Slot drag signals from
 * the row become reorder.dragChanged calls in the coordinates of space(), and a drag's end commits
 * the reorder outcome and resets the gesture on a later loop turn. Scrolling to the selected or
 * focused slot is posted to the loop and skipped while a gesture runs.
 */
#include "ui/editor/EditorStage.hpp"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/design/ZezizIdu.hpp"
#include "core/editor/EditorStageText.hpp"
#include "core/editor/StripEditorTab.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/design/SidewaysScrollArea.hpp"
#include "ui/design/SurfacePainter.hpp"
#include "ui/editing/RemoveFooterHint.hpp"
#include "ui/editor/EditorCapacityView.hpp"
#include "ui/editor/EditorSlot.hpp"
#include "ui/editor/EditorSlotRow.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/strip/StripChrome.hpp"

namespace vz {

namespace {

using Type = DesignTokens::ZezizIdu::TypeScale;

}  // namespace

// The well the preview sits in: the canvas colour in a rounded rectangle with a hairline inside.
class EditorStage::Well final : public QWidget {
  public:
    explicit Well(QWidget* parent) : QWidget(parent) {}

  protected:
    // The canvas fill and the inner hairline share wellRadius, so the line follows the rounded
    // edge.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& colors = SettingsLook::of(this).colors();
        const QRectF bounds(rect());
        SurfacePainter::fill(p, bounds, wellRadius, QtColors::color(colors.canvas));
        SurfacePainter::strokeInside(p, bounds, wellRadius, QtColors::color(colors.line), 1);
    }
};

// appPicker may be null, in which case the header holds only the capacity view; space may be null
// too, see space().
EditorStage::EditorStage(StripEditorTab& tab, QWidget* appPicker, QWidget* space, QWidget* parent)
    : QWidget(parent), tab_(tab), space_(space) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(spacing));

    // 1. The header row.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    if (appPicker != nullptr) {
        header->addWidget(appPicker, 0, Qt::AlignVCenter);
    }
    header->addStretch(1);
    capacity_ = new EditorCapacityView(this);
    header->addWidget(capacity_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    // 2. The well with the preview.
    wellFrame_ = new Well(this);
    auto* wellLayout = new QVBoxLayout(wellFrame_);
    const int pad = static_cast<int>(wellPadding);
    wellLayout->setContentsMargins(pad, pad, pad, pad);
    scroll_ = new SidewaysScrollArea(wellFrame_);
    // Neither the viewport nor the chrome paints a background, so the well's canvas shows around
    // the preview.
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setStyleSheet(QString());
    scroll_->setAccessibleDescription(QString::fromUtf8(wellHint));
    chrome_ = new StripChrome(DesignTokens::Glass::Surface::preview);
    // The row lives inside the chrome, which the scroll area scrolls sideways.
    row_ = new EditorSlotRow(tab_, chrome_);
    chrome_->setContent(row_);
    scroll_->setWidget(chrome_);
    // The scroll area fills its widget's background; the preview floats on the well.
    chrome_->setAutoFillBackground(false);
    wellLayout->addWidget(scroll_);
    column->addWidget(wellFrame_);
    // The row forwards each slot's drag signals; the stage turns them into reorder calls.
    connect(row_, &EditorSlotRow::slotDragMoved, this, &EditorStage::slotDragMoved);
    connect(row_, &EditorSlotRow::slotDragEnded, this, &EditorStage::slotDragEnded);

    // 3. The notes.
    auto* notes = new QVBoxLayout;
    notes->setContentsMargins(0, 0, 0, 0);
    notes->setSpacing(3);
    statusLine_ = new QWidget(this);
    auto* statusLayout = new QHBoxLayout(statusLine_);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setSpacing(6);
    statusIcon_ = new QLabel(statusLine_);
    // The note's symbol is a picture taken once: taken again once the symbol is drawn.
    connect(&QtSymbols::drawnNotifier(), &QtSymbolsNotifier::drawn, this,
            [this] { refreshNotes(); });
    statusText_ =
        new SettingsLabel(QString(), Type::micro, SettingsLabel::Role::secondary, statusLine_);
    statusWarning_ =
        new SettingsLabel(QString(), Type::micro, SettingsLabel::Role::warning, statusLine_);
    statusLayout->addWidget(statusIcon_, 0, Qt::AlignTop);
    statusLayout->addWidget(statusText_, 1);
    statusLayout->addWidget(statusWarning_, 1);
    notes->addWidget(statusLine_);
    pinsNote_ = new SettingsLabel(QString(), Type::micro, SettingsLabel::Role::secondary, this);
    notes->addWidget(pinsNote_);
    arrangeHolder_ = new QWidget(this);
    // Reserves the note's height so the column does not jump; refreshNotes later sets 34 or the
    // remove hint's height.
    arrangeHolder_->setMinimumHeight(30 + 4);
    arrangeNote_ = new SettingsLabel(QString::fromUtf8(EditorStageText::arrangeNote), Type::micro,
                                     SettingsLabel::Role::secondary, arrangeHolder_);
    arrangeNote_->setWordWrap(false);
    arrangeNote_->move(0, 4);
    // The remove hint shares the holder with the arrange note and is shown in its place during a
    // remove band.
    removeHint_ = new QWidget(arrangeHolder_);
    auto* removeLayout = new QVBoxLayout(removeHint_);
    removeLayout->setContentsMargins(0, 0, 0, 0);
    removeLayout->setSpacing(2);
    removeLayout->addWidget(new RemoveFooterHint(removeHint_));
    removeLayout->addWidget(
        new SettingsLabel(QtText::toQString(KeyNames::text(EditorStageText::removeNote)),
                          Type::micro, SettingsLabel::Role::secondary, removeHint_));
    removeHint_->hide();
    notes->addWidget(arrangeHolder_);
    column->addLayout(notes);

    // 4. The fill switch.
    fillRow_ = new QWidget(this);
    auto* fillLayout = new QHBoxLayout(fillRow_);
    fillLayout->setContentsMargins(0, 0, 0, 0);
    fillLayout->setSpacing(8);
    auto* fillLabel = new SettingsLabel(QString::fromUtf8(fillTitle), Type::micro,
                                        SettingsLabel::Role::secondary, fillRow_);
    fillLabel->setWordWrap(false);
    fill_ = new SettingsSwitch(fillRow_);
    fill_->setAccessibleName(QString::fromUtf8(fillTitle));
    fillRow_->setToolTip(QString::fromUtf8(fillHelp));
    fillLayout->addWidget(fillLabel, 0, Qt::AlignVCenter);
    fillLayout->addWidget(fill_, 0, Qt::AlignVCenter);
    fillLayout->addStretch(1);
    column->addWidget(fillRow_);
    connect(fill_, &SettingsSwitch::toggled, this, [this](bool on) {
        // No edit is made when the switch already matches the model, so no empty undo step is
        // recorded.
        if (on == tab_.controller().editor->state().autoFill) {
            return;
        }
        // One undoable step, written to the stores at once.
        tab_.controller().edit([on](StripEditorModel& model) { model.setAutoFill(on); });
    });

    StripEditorController& controller = tab_.controller();
    sinks_.push_back(controller.editor.subscribe([this](const auto&) { refresh(); }));
    sinks_.push_back(controller.dropIndex.subscribe([this](const auto&) { refreshNotes(); }));
    sinks_.push_back(controller.selection.subscribe([this](const auto&) { scrollToSelection(); }));
    // A place that takes the keyboard comes into view, though it was the selected one already
    // (the keyboard coming back to it from the inspector).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        auto* slot = qobject_cast<EditorSlot*>(now);
        // Only slots of this row scroll into view; focus moving elsewhere is ignored.
        if (slot != nullptr && row_->isAncestorOf(slot)) {
            scrollIntoView(slot->itemID());
        }
    });
    sinks_.push_back(controller.reorder.gesture.subscribe([this](const auto&) { refreshNotes(); }));
    sinks_.push_back(controller.reorder.layout.subscribe([this](const auto&) { refreshNotes(); }));
    // An incoming drag changes the row's width by its gap, so the chrome is relaid and resized to
    // follow.
    sinks_.push_back(controller.reorder.incoming.subscribe([this](const auto&) {
        chrome_->relayout();
        chrome_->resize(chrome_->sizeHint());
    }));
    refresh();
}

EditorStage::~EditorStage() {
    // Subscriptions are dropped first so no model change calls into a stage being destroyed.
    sinks_.clear();
}

QWidget* EditorStage::space() const {
    // Falls back to the window when no space was given or it has been destroyed.
    return space_ ? space_.data() : window();
}

void EditorStage::setEnvironment(const StripEnvironment& environment) {
    environment_ = environment;
    chrome_->setEnvironment(environment);
    fill_->setReduceMotion(environment.reduceMotion());
    refresh();
}

void EditorStage::refresh() {
    StripEditorController& controller = tab_.controller();
    const StripEditorModel& model = controller.editor.get();
    const EditorCapacity::Report report = controller.capacity();
    const StripComposition::Ahead ahead = controller.ahead();
    const int leading = ahead.taken();
    const std::vector<int> ranks = controller.stripRanks();
    const SettingsLook look = SettingsLook::of(this);
    std::vector<EditorSlot::Place> places;
    const int count = static_cast<int>(model.items().size());
    for (int i = 0; i < count; ++i) {
        // Indexes ranks by item position, so ranks must have an entry for every item. Example:
        // report.shown 4 and rank 5 make the place hidden, with the reason text from hiddenReason.
        const int rank = ranks[static_cast<std::size_t>(i)];
        const bool shown = rank < report.shown;
        places.push_back(EditorSlot::Place{
            model.items()[static_cast<std::size_t>(i)], i, count,
            EditorStageText::number(rank, leading, shown), shown, report.keyCap,
            EditorStageText::hiddenReason(report, rank, ahead.commands(), ahead.pins())});
    }
    row_->setPlaces(std::move(places), environment_, QtColors::color(look.colors().accent),
                    QtColors::color(look.statusColors().warning));
    chrome_->relayout();
    chrome_->resize(chrome_->sizeHint());
    // The scroll area is at least wellHeight tall and grows with the chrome.
    scroll_->setFixedHeight(std::max(static_cast<int>(wellHeight), chrome_->height()));
    capacity_->setReport(report, leading);
    const bool app = model.scope().isApp();
    fillRow_->setVisible(app);
    {
        // The blocker keeps this programmatic change from emitting toggled and making an edit.
        const QSignalBlocker quiet(fill_);
        fill_->setChecked(model.state().autoFill);
    }
    refreshNotes();
}

void EditorStage::refreshNotes() {
    StripEditorController& controller = tab_.controller();
    const SettingsLook look = SettingsLook::of(this);
    const EditorCapacity::Report report = controller.capacity();
    const StripComposition::Ahead ahead = controller.ahead();
    std::optional<std::string> status;
    bool warning = false;
    std::string symbol;
    // A drop that would leave a command off the strip wins over the dimmed note.
    if (controller.incomingDrops()) {
        status = EditorStageText::dropNote;
        warning = true;
        symbol = "exclamationmark.triangle";
    } else if (auto dimmed = EditorStageText::dimmedNote(report, ahead.commands(), ahead.pins())) {
        status = std::move(dimmed);
        symbol = "eye.slash";
    }
    statusLine_->setVisible(status.has_value());
    if (status) {
        statusText_->setText(QtText::toQString(*status));
        // Both labels get the same text and only one shows, so notes() can read statusText_ either
        // way.
        statusWarning_->setText(statusText_->text());
        statusText_->setVisible(!warning);
        statusWarning_->setVisible(warning);
        const QColor color =
            QtColors::color(warning ? look.statusColors().warning : look.colors().secondary);
        const double side = 12;
        const QImage icon =
            QtSymbols::image(symbol, QSizeF(side, side), color, devicePixelRatioF());
        statusIcon_->setPixmap(QPixmap::fromImage(icon));
    }
    auto pins = EditorStageText::aheadNote(ahead.commands(), ahead.pins());
    const std::vector<int> order = controller.stripOrder();
    // An unsorted strip order, for example [0,2,1], replaces the pins note with the order note.
    if (!std::is_sorted(order.begin(), order.end())) {
        pins = EditorStageText::orderNote;
    }
    pinsNote_->setVisible(pins.has_value());
    pinsNote_->setText(QtText::toQString(pins.value_or(std::string())));
    const bool removing = showsRemoveHint();
    removeHint_->setVisible(removing);
    if (removing) {
        removeHint_->resize(removeHint_->sizeHint());
        // The holder grows to fit the remove hint when that is taller than 34.
        arrangeHolder_->setMinimumHeight(std::max(34, removeHint_->sizeHint().height()));
    } else {
        arrangeHolder_->setMinimumHeight(34);
    }
    // The line stays in place, only unseen, so nothing below it moves.
    arrangeNote_->setVisible(!removing);
    arrangeNote_->resize(arrangeNote_->sizeHint());
}

bool EditorStage::statusWarns() const {
    // True only while the status line shows its warning label.
    return statusLine_->isVisibleTo(this) && statusWarning_->isVisibleTo(this);
}

bool EditorStage::showsRemoveHint() const {
    return tab_.controller().reorder.showsRemoveBand();
}

QStringList EditorStage::notes() const {
    QStringList out;
    if (statusLine_->isVisibleTo(this)) {
        out << statusText_->text();
    }
    if (pinsNote_->isVisibleTo(this)) {
        out << pinsNote_->text();
    }
    // The last note is the remove note during a remove band and the arrange note otherwise.
    out << (showsRemoveHint() ? QtText::toQString(KeyNames::text(EditorStageText::removeNote))
                              : arrangeNote_->text());
    return out;
}

QRectF EditorStage::stripRect() const {
    // The row's origin is mapped into space(), the same coordinates the pointer is given in during
    // a drag.
    const QPoint origin = row_->mapTo(space(), QPoint(0, 0));
    return QRectF(origin, QSizeF(row_->size()));
}

void EditorStage::scrollToSelection() {
    if (const auto& selected = tab_.controller().selection.get()) {
        scrollIntoView(*selected);
    }
}

void EditorStage::scrollIntoView(const UUID& id) {
    // No scrolling during a gesture, since it would move the strip under the pointer; an id
    // without a slot is ignored.
    if (tab_.controller().reorder.gesture->phase != ReorderGesture::Phase::idle ||
        row_->slotFor(id) == nullptr) {
        return;
    }
    // Posted to a later turn so the scroll runs after layout, and checked again in case the stage
    // is gone or a gesture started.
    tab_.loop().post([self = QPointer<EditorStage>(this), id] {
        if (!self ||
            self->tab_.controller().reorder.gesture->phase != ReorderGesture::Phase::idle) {
            return;
        }
        if (EditorSlot* slot = self->row_->slotFor(id)) {
            self->scroll_->ensureWidgetVisible(slot, 0, 0);
        }
    });
}

void EditorStage::slotDragMoved(EditorSlot* slot, QPointF translation, QPointF globalPosition) {
    StripEditorController& controller = tab_.controller();
    EditorReorder& reorder = controller.reorder;
    const UUID id = slot->itemID();
    // The first move of an idle gesture selects the dragged item, unless it is already selected.
    if (reorder.gesture->phase == ReorderGesture::Phase::idle &&
        !(controller.selection.get() == id)) {
        controller.selection.set(id);
    }
    const QRectF strip = stripRect();
    const QPointF pointer = space()->mapFromGlobal(globalPosition);
    // Passes rest frames, the strip rect and the pointer all in space() coordinates, with the
    // translation the slot reported.
    reorder.dragChanged(id, slot->place().index, slot->place().number, row_->frames(),
                        Rect(strip.x(), strip.y(), strip.width(), strip.height()),
                        Size{translation.x(), translation.y()}, Point{pointer.x(), pointer.y()});
}

void EditorStage::slotDragEnded(EditorSlot*) {
    StripEditorController& controller = tab_.controller();
    // The ids and scope are captured now so the commit applies to the strip as it was when the
    // drag ended.
    std::vector<UUID> ids;
    for (const auto& item : controller.editor->items()) {
        ids.push_back(item.id);
    }
    const EditorScope scope = controller.editor->scope();
    controller.reorder.drop([&controller, alive = controller.aliveToken(), ids,
                             scope](const ReorderLayout::Outcome& outcome) {
        // The commit runs only while the controller's alive token still locks.
        if (alive.lock()) {
            controller.commitReorder(outcome, ids, scope);
        }
    });
    // The gesture is over; its reset comes after the drop, on the next turn.
    tab_.loop().post([alive = controller.aliveToken(), &controller] {
        if (alive.lock()) {
            controller.reorder.gestureEnded();
        }
    });
}

void EditorStage::showEvent(QShowEvent* event) {
    // Showing the stage brings the selected slot into view.
    QWidget::showEvent(event);
    scrollToSelection();
}

void EditorStage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hiding ends any gesture in progress so none is left open while the stage is hidden.
    tab_.controller().reorder.gestureEnded();
}

}  // namespace vz
