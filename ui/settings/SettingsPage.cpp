#include "ui/settings/SettingsPage.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/settings/SettingsKit.hpp"

namespace vz {

SettingsPage::SettingsPage(QWidget* parent)
    : QScrollArea(parent), column_(new QWidget), sections_(new QVBoxLayout(column_)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);

    auto* content = new QWidget;
    auto* padded = new QHBoxLayout(content);
    padded->setContentsMargins(
        static_cast<int>(SettingsKit::pageInsetH), static_cast<int>(SettingsKit::pageInsetTop),
        static_cast<int>(SettingsKit::pageInsetH), static_cast<int>(SettingsKit::pageInsetBottom));
    padded->setSpacing(0);
    padded->addWidget(column_, 0, Qt::AlignTop | Qt::AlignLeading);
    padded->addStretch(1);

    sections_->setContentsMargins(0, 0, 0, 0);
    sections_->setSpacing(static_cast<int>(SettingsKit::pageSpacing));
    // The sections stand at the top with the room left over below them. (Aligning the layout to
    // the top instead would hold it to its size hint, which counts each wrapping label as one
    // line: in a narrow column every section would be squeezed and its rows cut.)
    sections_->addStretch(1);
    setWidget(content);
    content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Window);
}

void SettingsPage::addSection(QWidget* section) {
    sections_->insertWidget(sections_->count() - 1, section);
}

bool SettingsPage::viewportEvent(QEvent* event) {
    // The viewport narrows when the scroll bar shows.
    if (event->type() == QEvent::Resize) {
        fitColumn();
    }
    return QScrollArea::viewportEvent(event);
}

void SettingsPage::fitColumn() {
    // The column takes the width inside the insets, up to its widest.
    const int width =
        static_cast<int>(SettingsKit::columnWidth(static_cast<double>(viewport()->width())));
    if (column_->minimumWidth() != width || column_->maximumWidth() != width) {
        column_->setFixedWidth(width);
        relayout();
    }
}

void SettingsPage::relayout() {
    QWidget* content = widget();
    if (content == nullptr || content->layout() == nullptr) {
        return;
    }
    // Every view of the column forgets the sizes its layout kept of it, then the content is laid
    // out from the top.
    for (QWidget* view : column_->findChildren<QWidget*>()) {
        view->updateGeometry();
    }
    column_->updateGeometry();
    content->layout()->invalidate();
    QCoreApplication::postEvent(content, new QEvent(QEvent::LayoutRequest));
}

}  // namespace vz
