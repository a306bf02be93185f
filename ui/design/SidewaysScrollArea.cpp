#include "ui/design/SidewaysScrollArea.hpp"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace vz {

SidewaysScrollArea::SidewaysScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
}

void SidewaysScrollArea::wheelEvent(QWheelEvent* event) {
    const QScrollBar* down = verticalScrollBar();
    QScrollBar* across = horizontalScrollBar();
    if (down->maximum() > down->minimum() || across->maximum() == across->minimum()) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // The sideways bar takes either wheel, as a bar that shows does; it lets the event go on
    // where it cannot move.
    QCoreApplication::sendEvent(across, event);
}

}  // namespace vz
