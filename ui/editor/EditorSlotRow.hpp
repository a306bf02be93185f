#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/base/Rect.hpp"
#include "core/base/Subscription.hpp"
#include "core/base/UUID.hpp"
#include "core/design/Curve.hpp"
#include "ui/design/FrameAnimator.hpp"
#include "ui/editor/EditorSlot.hpp"
#include "ui/strip/StripEnvironment.hpp"

class QMimeData;

namespace vz {

class StripEditorTab;
class StripMessage;

// The row of slots inside the stage's preview: one `EditorSlot` per place of the edited strip,
// 6 apart, padded 6 above and below and 2 at the sides, each slid by the reorder state's offset
// and hidden while it is the lifted one. It is the drop target of the editor's drags: a payload
// dragged over it opens a gap at the insertion place with a dashed placeholder (in the warning
// colour when dropping there would leave the last command off the strip), and dropping inserts
// it there, at the end of the row when no place was found. Frames are in the row's coordinates.
//
// With an animator, a slot slides to a new place in the curve the reorder state published the
// change with; without one, or under Reduce Motion, it moves at once.
class EditorSlotRow final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double spacing = 6;
    static constexpr double paddingV = 6;
    static constexpr double paddingH = 2;
    static constexpr double placeholderRadius = 14;
    static constexpr const char* emptyText = "Add a command from below, or drag one here";
    static constexpr const char* emptySymbol = "plus.rectangle.on.rectangle";
    static constexpr double emptyMinimumWidth = 260;

    EditorSlotRow(StripEditorTab& tab, QWidget* parent = nullptr);
    ~EditorSlotRow() override;

    // Rebuilds the slots from the places (a slot is kept across rebuilds for the same item).
    void setPlaces(std::vector<EditorSlot::Place> places, const StripEnvironment& environment,
                   const QColor& accent, const QColor& warning);
    // Places the slots again (after a change of the reorder state).
    void relayout();
    // Where slides run; none: slots move at once.
    void setAnimator(WeakAnimator animator) { animator_ = std::move(animator); }

    const std::vector<EditorSlot*>& slots() const { return slots_; }
    // Slots of commands that left the row, still swelling and fading away.
    std::size_t leavingCount() const { return leaving_.size(); }
    EditorSlot* slotFor(const UUID& id) const;
    StripMessage* emptyMessage() const { return empty_; }
    // The slots' frames at rest, in strip order.
    std::vector<Rect> frames() const;
    // The landing placeholder's frame, while one shows.
    std::optional<QRectF> placeholder() const;
    bool placeholderWarns() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The drop target's steps, for the drag events and their tests (x in row coordinates).
    void updateDropIndex(double x);
    void dropExited();
    // Inserts the payload carried by the data at the drop place; whether the data carried one.
    bool performDrop(const QMimeData* data, double x);

  Q_SIGNALS:
    void slotDragMoved(EditorSlot* slot, QPointF translation, QPointF globalPosition);
    void slotDragEnded(EditorSlot* slot);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    double restX(int index) const;
    double incomingGap() const;
    void relayout(std::optional<DesignTokens::Curve> rowChange,
                  const std::unordered_set<UUID>& fresh);
    // Moves a slot to its place, sliding it in the curve when one is given.
    void place(EditorSlot* slot, QPoint target, const DesignTokens::Curve* slide);

    StripEditorTab& tab_;
    std::vector<EditorSlot*> slots_;
    std::vector<double> widths_;
    StripMessage* empty_ = nullptr;
    QColor accent_;
    QColor warning_;
    // The row's own curve for commands coming and going.
    DesignTokens::Curve rowCurve() const;
    void appear(EditorSlot* slot);
    void leave(EditorSlot* slot);

    struct Leaving {
        UUID id;
        QPixmap face;
        QRectF frame;
        double progress = 0;
    };
    std::vector<Leaving> leaving_;
    bool populated_ = false;
    WeakAnimator animator_;
    // Where each sliding slot is heading.
    std::unordered_map<UUID, QPoint> heading_;
    std::vector<Subscription> sinks_;
};

}  // namespace vz
