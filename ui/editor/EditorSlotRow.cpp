/*
 * Keeps one EditorSlot widget per strip place, lays them out left to right from their measured
 * widths plus the reorder state's offsets, and serves as the drop target for editor drags.
 * setPlaces reuses slots by item id, creates and wires up new ones, and retires missing ones with
 * a fading picture. It then calls relayout, which the reorder-state subscriptions also trigger
 * whenever the layout, incoming drag, gesture or id changes. Slides, appearances and departures
 * run on the optional animator under per-item keys, and heading_ records each slide's target so a
 * repeated layout does not restart it. Drag events turn an x position into a drop index through
 * the reorder state and paint a dashed placeholder where the payload would land.
 */
#include "ui/editor/EditorSlotRow.hpp"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

#include "core/editing/ReorderMotion.hpp"
#include "core/editor/StripEditorTab.hpp"
#include "ui/design/FrameAnimator.hpp"
#include "ui/design/SurfacePainter.hpp"
#include "ui/editing/EditorDragData.hpp"
#include "ui/strip/StripMessage.hpp"

namespace vz {

namespace {

// The button height plus EditorSlot padding above and below; frames, sizeHint and the vertical
// centring of the empty message all use it.
constexpr double slotHeight = StripMetrics::buttonHeight + 2 * EditorSlot::padding;

// The animator's keys of a slot's slide, of its coming in and of its going.
std::string slideKey(const UUID& id) {
    // The uuid suffix lets a cancel by id reach only that item's run, and the three prefixes keep
    // an item's slide, appearance and departure under separate keys.
    return "editor-slot-" + id.uuidString();
}
std::string appearKey(const UUID& id) {
    return "editor-slot-appear-" + id.uuidString();
}
std::string leaveKey(const UUID& id) {
    return "editor-slot-leave-" + id.uuidString();
}

}  // namespace

EditorSlotRow::EditorSlotRow(StripEditorTab& tab, QWidget* parent) : QWidget(parent), tab_(tab) {
    // Without accepting drops, none of the drag events below would reach the row.
    setAcceptDrops(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QStringLiteral("Strip preview"));
    StripEditorController& controller = tab_.controller();
    EditorReorder& reorder = controller.reorder;
    // Ignores the published value and relayouts with no row curve and no fresh ids, so any slide
    // uses the curve in reorder.animation.
    const auto relayoutSoon = [this](const auto&) { relayout({}, {}); };
    sinks_.push_back(reorder.layout.subscribe(relayoutSoon));
    sinks_.push_back(reorder.incoming.subscribe(relayoutSoon));
    sinks_.push_back(reorder.gesture.subscribe(relayoutSoon));
    sinks_.push_back(reorder.id.subscribe(relayoutSoon));
    // The placeholder is worked out while painting, so a new drop index only needs a repaint.
    sinks_.push_back(controller.dropIndex.subscribe([this](const auto&) { update(); }));
    // Selection is drawn by each slot, so only the slots repaint; nothing is moved.
    sinks_.push_back(controller.selection.subscribe([this](const auto&) {
        for (EditorSlot* slot : slots_) {
            slot->update();
        }
    }));
}

EditorSlotRow::~EditorSlotRow() {
    // Dropping the subscriptions first stops state changes from calling back into a row being
    // destroyed, and the cancels stop animator callbacks, several of which capture this.
    sinks_.clear();
    if (animator_) {
        for (const auto& [id, target] : heading_) {
            animator_->cancel(slideKey(id));
        }
        for (const Leaving& gone : leaving_) {
            animator_->cancel(leaveKey(gone.id));
        }
        for (EditorSlot* slot : slots_) {
            animator_->cancel(appearKey(slot->itemID()));
        }
    }
}

void EditorSlotRow::setPlaces(std::vector<EditorSlot::Place> places,
                              const StripEnvironment& environment, const QColor& accent,
                              const QColor& warning) {
    accent_ = accent;
    warning_ = warning;
    // old maps each current id to its slot and before keeps the current order; both are needed
    // after slots_ is rebuilt.
    std::map<UUID, EditorSlot*> old;
    std::vector<UUID> before;
    for (EditorSlot* slot : slots_) {
        old.emplace(slot->itemID(), slot);
        before.push_back(slot->itemID());
    }
    slots_.clear();
    // widths_ is rebuilt in the new order and must stay index-aligned with slots_, because restX
    // and frames read it by position.
    widths_.clear();
    std::unordered_set<UUID> fresh;
    for (auto& place : places) {
        EditorSlot* slot = nullptr;
        if (auto found = old.find(place.item.id); found != old.end()) {
            slot = found->second;
            old.erase(found);
        } else {
            fresh.insert(place.item.id);
            // A new slot's drag signals are forwarded as the row's own signals.
            slot = new EditorSlot(tab_, this);
            connect(slot, &EditorSlot::dragMoved, this, &EditorSlotRow::slotDragMoved);
            connect(slot, &EditorSlot::dragEnded, this, &EditorSlotRow::slotDragEnded);
        }
        slot->setPlace(std::move(place), environment, accent);
        // The slot is sized to its hint before its width is recorded, so widths_ holds the width
        // it has now.
        slot->resize(slot->sizeHint());
        slot->show();
        widths_.push_back(slot->width());
        slots_.push_back(slot);
    }
    // A slot that goes while it has the keyboard hands it to the place that takes its position
    // (the one before it when it was the last), or to the row when none is left, before it is
    // hidden: hiding it would send the keyboard along the window's focus chain, away from the
    // strip that Ctrl+Z undoes.
    for (const auto& [id, slot] : old) {
        if (window()->focusWidget() != slot) {
            continue;
        }
        // was is the slot's old position. Example: old [A,B,C] with B focused and B removed gives
        // was 1; new [A,C] and min(1,1)=1, so C takes the keyboard. With C removed, was 2 and new
        // [A,B] give min(2,1)=1, so B does.
        const auto was = std::find(before.begin(), before.end(), id) - before.begin();
        if (slots_.empty()) {
            setFocus(Qt::OtherFocusReason);
        } else {
            const auto at = std::min(static_cast<std::size_t>(was), slots_.size() - 1);
            slots_[at]->setFocus(Qt::OtherFocusReason);
        }
    }
    // A slot whose place went may still be handling the event that removed it: it goes on a
    // later turn.
    for (auto& [id, slot] : old) {
        if (animator_) {
            // Any slide or appearance still running for the departing item is stopped before its
            // leaving picture starts.
            animator_->cancel(slideKey(id));
            animator_->cancel(appearKey(id));
        }
        heading_.erase(id);
        // leave runs before hide because it skips invisible slots and grabs the slot's current
        // look.
        leave(slot);
        slot->hide();
        slot->deleteLater();
    }
    // populated_ is false only on the first call, so the initial slots show without animation;
    // later calls animate only the ids in fresh.
    if (populated_) {
        for (EditorSlot* slot : slots_) {
            if (fresh.contains(slot->itemID())) {
                appear(slot);
            }
        }
    }
    populated_ = true;
    if (slots_.empty()) {
        // The empty message is created once on first need and then only shown or hidden.
        if (empty_ == nullptr) {
            empty_ = new StripMessage(emptyText, emptySymbol, false, this);
        }
        empty_->setEnvironment(environment);
        empty_->show();
    } else if (empty_ != nullptr) {
        empty_->hide();
    }
    // Keyboard order follows the strip.
    for (std::size_t i = 1; i < slots_.size(); ++i) {
        QWidget::setTabOrder(slots_[i - 1], slots_[i]);
    }
    // A change of the list of commands moves the slots that stay in the row's own curve; a new
    // slot starts in its place.
    std::vector<UUID> after;
    for (EditorSlot* slot : slots_) {
        after.push_back(slot->itemID());
    }
    std::optional<DesignTokens::Curve> rowChange;
    // The row curve is used only when membership or order changed. Example: before [A,B], after
    // [B,A] gives rowCurve(); an update with the same ids in the same order leaves rowChange
    // empty, so relayout falls back to reorder.animation.
    if (after != before) {
        rowChange = rowCurve();
    }
    // fresh is passed so new slots jump straight to their places instead of sliding in from
    // elsewhere.
    relayout(rowChange, fresh);
}

void EditorSlotRow::relayout() {
    relayout({}, {});
}

DesignTokens::Curve EditorSlotRow::rowCurve() const {
    // Under Reduce Motion the row uses an ease-in-out crossfade of fixed duration; otherwise a
    // spring.
    if (tab_.reduceMotion()) {
        return DesignTokens::Curve::easeInOut(ReorderMotion::crossfadeDuration);
    }
    return DesignTokens::Curve::spring(ReorderMotion::springResponse, ReorderMotion::springDamping);
}

// A command coming into the row grows from 0.85 of its size as it fades in; under Reduce Motion
// it only fades in.
void EditorSlotRow::appear(EditorSlot* slot) {
    // Without an animator the slot's appearance is not touched.
    if (!animator_) {
        return;
    }
    const bool reduce = tab_.reduceMotion();
    // Starting values are scale 0.85 (1 under Reduce Motion) and opacity 0.
    slot->setAppearance(reduce ? 1 : 0.85, 0);
    animator_->run(appearKey(slot->itemID()), rowCurve(),
                   [slot = QPointer<EditorSlot>(slot), reduce](double t) {
                       if (slot) {
                           // Opacity is clamped because a spring can carry t past 1; the scale is
                           // not clamped. Example: at t 0.5 the scale is 0.85+0.075=0.925.
                           const double shown = std::clamp(t, 0.0, 1.0);
                           slot->setAppearance(reduce ? 1 : 0.85 + 0.15 * t, shown);
                       }
                   });
}

// A command leaving the row swells to 1.35 of its size and fades away where it stood; under
// Reduce Motion it only fades. Its slot goes at once: the row draws a picture of it meanwhile.
void EditorSlotRow::leave(EditorSlot* slot) {
    // An invisible slot has nothing to picture, and without an animator it simply vanishes.
    if (!animator_ || !slot->isVisible()) {
        return;
    }
    const UUID id = slot->itemID();
    // Any earlier picture of the same id is dropped first, so each id has at most one entry.
    std::erase_if(leaving_, [&](const Leaving& gone) { return gone.id == id; });
    // The picture, its frame in row coordinates and a progress of 0 are taken now, before the slot
    // is hidden and deleted.
    leaving_.push_back(Leaving{id, slot->grab(), QRectF(slot->geometry()), 0});
    animator_->run(
        leaveKey(id), rowCurve(),
        [this, id](double t) {
            for (Leaving& gone : leaving_) {
                if (gone.id == id) {
                    gone.progress = t;
                }
            }
            update();
        },
        [this, id] {
            // When the run ends, the entry goes and the row repaints without it.
            std::erase_if(leaving_, [&](const Leaving& gone) { return gone.id == id; });
            update();
        });
}

// Sums widths and spacing before index. Example: widths [40,60] give restX(0)=2,
// restX(1)=2+40+6=48, restX(2)=48+60+6=114; an index past the end stops at the last width.
double EditorSlotRow::restX(int index) const {
    double x = paddingH;
    for (int i = 0; i < index && static_cast<std::size_t>(i) < widths_.size(); ++i) {
        x += widths_[static_cast<std::size_t>(i)] + spacing;
    }
    return x;
}

double EditorSlotRow::incomingGap() const {
    const auto& incoming = tab_.controller().reorder.incoming.get();
    // The gap counts only while an incoming drag has a target; otherwise it is 0.
    return incoming && incoming->target ? incoming->gap() : 0;
}

void EditorSlotRow::relayout(std::optional<DesignTokens::Curve> rowChange,
                             const std::unordered_set<UUID>& fresh) {
    const EditorReorder& reorder = tab_.controller().reorder;
    // The empty message sits at the left padding, centred vertically within one slot height and at
    // least emptyMinimumWidth wide.
    if (empty_ != nullptr && empty_->isVisible()) {
        const QSize hint = empty_->sizeHint();
        const int width = std::max(hint.width(), static_cast<int>(emptyMinimumWidth));
        empty_->setGeometry(static_cast<int>(paddingH),
                            static_cast<int>(paddingV + (slotHeight - hint.height()) / 2), width,
                            hint.height());
    }
    // A change the reorder state published with a curve slides the slots; under Reduce Motion
    // they take their places at once.
    const DesignTokens::Curve curve = rowChange.value_or(reorder.animation);
    // Sliding needs an animator, a curve that animates and no Reduce Motion; otherwise every slot
    // jumps.
    const bool slide = animator_ && curve.animates() && !tab_.reduceMotion();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        EditorSlot* slot = slots_[i];
        const int index = static_cast<int>(i);
        // The rest position plus the reorder state's offset for this index, rounded to whole
        // pixels below.
        const double x = restX(index) + reorder.offset(index);
        const bool lifted = reorder.isLifted(slot->itemID(), tab_.reduceMotion());
        // Slides only a visible slot that is not lifted now, was not lifted before and is not
        // fresh, so a slot returning from a lift lands at once.
        place(slot, QPoint(static_cast<int>(std::lround(x)), static_cast<int>(paddingV)),
              slide && !lifted && slot->isVisible() && !slot->isLifted() &&
                      !fresh.contains(slot->itemID())
                  ? &curve
                  : nullptr);
        // Lift is updated after place so the check above saw the previous lift state.
        slot->setLifted(lifted);
    }
    updateGeometry();
    // The size hint includes any incoming gap, so the row widens or narrows with it.
    resize(sizeHint());
    update();
}

void EditorSlotRow::place(EditorSlot* slot, QPoint target, const DesignTokens::Curve* slide) {
    const UUID id = slot->itemID();
    const auto heading = heading_.find(id);
    // Slides only when a curve was given, an animator exists and the slot is not already at the
    // target.
    if (slide != nullptr && animator_ && slot->pos() != target) {
        // The same target with its run still going is left alone, so a repeated relayout does not
        // restart the slide from the middle.
        if (heading != heading_.end() && heading->second == target &&
            animator_->isRunning(slideKey(id))) {
            return;  // already on its way there
        }
        heading_[id] = target;
        animator_->run(
            slideKey(id), *slide,
            [slot = QPointer<EditorSlot>(slot), from = slot->pos(), target](double t) {
                if (slot) {
                    slot->move(QPoint(
                        static_cast<int>(std::lround(from.x() + (target.x() - from.x()) * t)),
                        static_cast<int>(std::lround(from.y() + (target.y() - from.y()) * t))));
                }
            },
            [this, id] { heading_.erase(id); });
        return;
    }
    // A jump cancels any slide in flight so it cannot pull the slot back afterwards.
    if (heading != heading_.end()) {
        if (animator_) {
            animator_->cancel(slideKey(id));
        }
        heading_.erase(heading);
    }
    slot->move(target);
}

// Linear search by item id; nullptr when the row has no slot for it.
EditorSlot* EditorSlotRow::slotFor(const UUID& id) const {
    for (EditorSlot* slot : slots_) {
        if (slot->itemID() == id) {
            return slot;
        }
    }
    return nullptr;
}

// Rest frames come from widths_ only, ignoring reorder offsets and lift; drop-index and drag
// computations use them.
std::vector<Rect> EditorSlotRow::frames() const {
    std::vector<Rect> out;
    for (std::size_t i = 0; i < widths_.size(); ++i) {
        out.emplace_back(restX(static_cast<int>(i)), paddingV, widths_[i], slotHeight);
    }
    return out;
}

std::optional<QRectF> EditorSlotRow::placeholder() const {
    const StripEditorController& controller = tab_.controller();
    const auto& incoming = controller.reorder.incoming.get();
    // A placeholder needs a published drop index, an incoming drag and a landing x.
    if (!controller.dropIndex.get() || !incoming) {
        return std::nullopt;
    }
    const auto landing = incoming->landingX();
    if (!landing) {
        return std::nullopt;
    }
    const auto rects = frames();
    const double left = rects.empty() ? 0 : rects.front().minX();
    const double top = rects.empty() ? 0 : rects.front().minY();
    const double height = rects.empty() ? StripMetrics::buttonHeight : rects.front().height;
    // The landing x is measured from the first frame's left edge. Example: minX 2 and landing 48
    // give left 50; with no slots it starts at 0 with the button height.
    return QRectF(left + *landing, top, incoming->incomingWidth, height);
}

bool EditorSlotRow::placeholderWarns() const {
    return tab_.controller().incomingDrops();
}

QSize EditorSlotRow::sizeHint() const {
    double content = 0;
    if (!widths_.empty()) {
        // Example: widths [40,60] give 106 content, so 4+106 plus any incoming gap for the width,
        // and slotHeight+12 for the height.
        content = std::accumulate(widths_.begin(), widths_.end(), 0.0) +
                  spacing * static_cast<double>(widths_.size() - 1);
    } else if (empty_ != nullptr) {
        content = std::max<double>(empty_->sizeHint().width(), emptyMinimumWidth);
    }
    const double width = 2 * paddingH + content + incomingGap();
    return {static_cast<int>(std::ceil(width)), static_cast<int>(slotHeight + 2 * paddingV)};
}

void EditorSlotRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool reduce = tab_.reduceMotion();
    // Leaving pictures are painted first and the placeholder over them.
    for (const Leaving& gone : leaving_) {
        p.save();
        p.setOpacity(std::clamp(1 - gone.progress, 0.0, 1.0));
        // Opacity falls as 1-progress while the picture swells around its centre. Example: at
        // progress 1 the scale is 1.35 and the opacity 0.
        const double scale = reduce ? 1 : 1 + 0.35 * gone.progress;
        p.translate(gone.frame.center());
        p.scale(scale, scale);
        p.translate(-gone.frame.center());
        p.drawPixmap(gone.frame, gone.face, QRectF(gone.face.rect()));
        p.restore();
    }
    const auto frame = placeholder();
    if (!frame) {
        return;
    }
    const QColor color = placeholderWarns() ? warning_ : accent_;
    QColor fill = color;
    fill.setAlphaF(0.08);
    SurfacePainter::fill(p, *frame, placeholderRadius, fill);
    QPen pen(color);
    pen.setWidthF(1.5);
    // Qt measures dash patterns in pen widths, so these give 4-pixel dashes with 3-pixel gaps at
    // width 1.5.
    pen.setDashPattern({4 / 1.5, 3 / 1.5});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(
        SurfacePainter::rounded(frame->adjusted(0.75, 0.75, -0.75, -0.75), placeholderRadius));
}

void EditorSlotRow::updateDropIndex(double x) {
    StripEditorController& controller = tab_.controller();
    const auto target = controller.reorder.updateIncoming(x, frames());
    // The index is published only when it changes, so subscribers do not redraw or refresh on
    // every move.
    if (target != controller.dropIndex.get()) {
        controller.dropIndex.set(target);
    }
}

void EditorSlotRow::dropExited() {
    StripEditorController& controller = tab_.controller();
    // The drop index is cleared before the incoming drag is ended.
    controller.dropIndex.set(std::nullopt);
    controller.reorder.endIncoming(true);
}

bool EditorSlotRow::performDrop(const QMimeData* data, double x) {
    StripEditorController& controller = tab_.controller();
    int index = 0;
    // Prefers the published index, then one computed from x, then the end of the row. Example:
    // three slots with no target insert at 3.
    if (controller.dropIndex.get()) {
        index = *controller.dropIndex.get();
    } else if (auto target = controller.reorder.updateIncoming(x, frames())) {
        index = *target;
    } else {
        index = static_cast<int>(widths_.size());
    }
    const auto payload = EditorDragData::payload(data);
    if (!payload) {
        // Nothing to insert: the gap and the placeholder close all the same.
        dropExited();
        return false;
    }
    controller.drop(*payload, index);
    return true;
}

void EditorSlotRow::dragEnterEvent(QDragEnterEvent* event) {
    // Foreign data is ignored, so the drag shows no placeholder here.
    if (!EditorDragData::offers(event->mimeData())) {
        event->ignore();
        return;
    }
    updateDropIndex(event->position().x());
    // Insertions copy the payload into the strip.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void EditorSlotRow::dragMoveEvent(QDragMoveEvent* event) {
    if (!EditorDragData::offers(event->mimeData())) {
        event->ignore();
        return;
    }
    updateDropIndex(event->position().x());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void EditorSlotRow::dragLeaveEvent(QDragLeaveEvent* event) {
    dropExited();
    event->accept();
}

void EditorSlotRow::dropEvent(QDropEvent* event) {
    if (!EditorDragData::offers(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    // The drop is accepted only when the data carried a payload.
    event->setAccepted(performDrop(event->mimeData(), event->position().x()));
}

}  // namespace vz
