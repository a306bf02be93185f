/*
 * Sets up a panel's scroll area over a content widget that subclasses lay their rows out on. The
 * content is not resized with the viewport, so its own size decides how far the list scrolls.
 */
#include "ui/design/PanelList.hpp"

#include "ui/design/PanelView.hpp"

namespace vz {

PanelList::PanelList(PanelView* view, const QString& name)
    : QScrollArea(view), view_(view), content_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    setAccessibleName(name);
    viewport()->setAutoFillBackground(false);
    setWidget(content_);
    content_->setAutoFillBackground(false);
}

void PanelList::scrollIntoView(QWidget* row) {
    ensureWidgetVisible(row, 0, 0);
}

}  // namespace vz
