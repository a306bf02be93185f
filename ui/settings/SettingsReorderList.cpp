/*
 * Turns attached row widgets into drag handles by filtering their events. A left press records the
 * row and point; a move past the start distance starts a drag that carries the row's id. While the
 * drag lasts, each row it enters asks `reorder_` for a move, which `move_` applies. Each drop and
 * the end of `startDrag` end the reorder state in `reorder_`. `dragData_` is set only while this
 * list's own drag runs, so rows can tell that drag from foreign text.
 */
#include "ui/settings/SettingsReorderList.hpp"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "ui/base/QtText.hpp"

namespace vz {

SettingsReorderList::SettingsReorderList(Ids ids, Move move, QObject* parent)
    : QObject(parent),
      runDrag([](QDrag& drag) { return drag.exec(Qt::MoveAction); }),
      ids_(std::move(ids)),
      move_(std::move(move)) {}

void SettingsReorderList::attach(QWidget* row, const std::string& id) {
    // The filter and the destroyed hook are added only on first attach. Re-attaching just replaces
    // the id, so events are never filtered twice.
    if (!rows_.contains(row)) {
        row->installEventFilter(this);
        // A destroyed row is forgotten; only its address is used, as a key.
        connect(row, &QObject::destroyed, this, [this](QObject* gone) { rows_.erase(gone); });
    }
    rows_.insert_or_assign(row, id);
    row->setAcceptDrops(true);
}

void SettingsReorderList::detach(QWidget* row) {
    // `erase` returns 0 for a widget that was never attached, so detaching one changes nothing.
    if (rows_.erase(row) > 0) {
        row->removeEventFilter(this);
        row->setAcceptDrops(false);
    }
}

bool SettingsReorderList::isOwnDrag(const QMimeData* data) const {
    // The null check means no data matches between drags, even when a foreign event carries null
    // data.
    return dragData_ != nullptr && data == dragData_;
}

bool SettingsReorderList::eventFilter(QObject* watched, QEvent* event) {
    const auto row = rows_.find(watched);
    if (row == rows_.end()) {
        return QObject::eventFilter(watched, event);
    }
    // Only attached widgets reach here, so the cast holds.
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton) {
                pressed_ = widget;
                pressAt_ = press->position().toPoint();
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* moved = static_cast<QMouseEvent*>(event);
            // A drag starts on Manhattan distance. A press at (10,5) and a move to (14,7) give 4 +
            // 2 = 6; if the start distance is 10, no drag starts yet.
            if (pressed_ == widget && (moved->buttons() & Qt::LeftButton) &&
                (moved->position().toPoint() - pressAt_).manhattanLength() >=
                    QApplication::startDragDistance()) {
                // The press is cleared first, so no further move can start a second drag from the
                // same press.
                pressed_.clear();
                startDrag(widget, row->second, pressAt_);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            pressed_.clear();
            break;
        case QEvent::DragEnter: {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            const bool ours = isOwnDrag(enter->mimeData());
            // What `reorder_` accepts depends on whether the data is this list's own. A refused
            // drag is ignored and consumed so the row never sees it.
            if (!reorder_.accepts(ours)) {
                enter->ignore();
                return true;
            }
            enter->setDropAction(Qt::MoveAction);
            enter->accept();
            // The move is applied only when `reorder_` yields one. It reorders through `move_`,
            // and the next `ids_()` call reflects that new order.
            if (const auto move = reorder_.enter(row->second, ids_(), ours)) {
                move_(*move);
            }
            return true;
        }
        case QEvent::DragMove: {
            auto* over = static_cast<QDragMoveEvent*>(event);
            if (reorder_.accepts(isOwnDrag(over->mimeData()))) {
                over->setDropAction(Qt::MoveAction);
                over->accept();
            } else {
                over->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!reorder_.accepts(isOwnDrag(drop->mimeData()))) {
                drop->ignore();
                return true;
            }
            // The order was set while the pointer passed over the rows.
            reorder_.end();
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void SettingsReorderList::startDrag(QWidget* row, const std::string& id, const QPoint& hotSpot) {
    auto* data = new QMimeData;
    data->setText(QtText::toQString(id));
    // The drag belongs to the list, not to the row: a row may be rebuilt or go while the drag
    // runs its own loop. The list itself may go too, so nothing of it is touched after that.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The drag image is a snapshot of the row as it looks at drag start.
    drag->setPixmap(row->grab());
    drag->setHotSpot(hotSpot);
    reorder_.begin(id);
    dragData_ = data;
    // Guards let the code below tell whether the list or the drag was destroyed while the drag
    // loop ran.
    const QPointer<SettingsReorderList> self(this);
    const QPointer<QDrag> running(drag);
    runDrag(*drag);
    if (running) {
        running->deleteLater();
    }
    // If the list is gone, none of its members may be touched, so the function returns at once.
    if (!self) {
        return;
    }
    // However it ended — dropped on a row, released anywhere else, or cancelled — the drag is
    // over.
    dragData_ = nullptr;
    reorder_.end();
}

}  // namespace vz
