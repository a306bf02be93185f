/*
 * Lays out the panel's list as one vertical column of headings and rows inside a scroll area,
 * built from the Lines the view passes to setLines. The widgets live in two pools that only grow.
 * Each setLines empties the layout, refills it with the first pool widgets in order, creates new
 * ones when the pools run short, and hides the rest. rowsUsed_ and headersUsed_ mark the live
 * front of each pool, which is all that rows(), headers(), row() and refreshRows() look at; the
 * selection itself is read from the view.
 */
#include "ui/editor/MenuPickList.hpp"

#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/base/QtText.hpp"
#include "ui/editor/MenuPickHeader.hpp"
#include "ui/editor/MenuPickRow.hpp"
#include "ui/editor/MenuPickView.hpp"

namespace vz {

namespace {

constexpr int listInsetV = 6;

}  // namespace

MenuPickList::MenuPickList(MenuPickView* view)
    : QScrollArea(view), view_(view), content_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    // A resizable content widget follows the viewport's width, so rows fill the panel and only
    // vertical scrolling happens.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    content_->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, listInsetV, 0, listInsetV);
    column->setSpacing(0);
    column->addStretch(1);
    setWidget(content_);
}

void MenuPickList::setLines(const std::vector<Line>& lines) {
    auto* column = static_cast<QVBoxLayout*>(content_->layout());
    // Take every line out, then put back as many as are wanted, in order.
    while (column->count() > 0) {
        // takeAt hands back the layout item; deleting it frees the item (and the stretch) but not
        // the widget, which content_ still owns for reuse.
        delete column->takeAt(0);
    }
    rowsUsed_ = 0;
    headersUsed_ = 0;
    for (const auto& line : lines) {
        if (line.heading) {
            if (headersUsed_ == headerPool_.size()) {
                headerPool_.push_back(new MenuPickHeader(content_));
            }
            MenuPickHeader* header = headerPool_[headersUsed_++];
            header->setTitle(*line.heading);
            column->addWidget(header);
            header->show();
        } else {
            if (rowsUsed_ == rowPool_.size()) {
                rowPool_.push_back(new MenuPickRow(view_, content_));
            }
            MenuPickRow* row = rowPool_[rowsUsed_++];
            row->setEntry(line.entry, line.showsMenus);
            column->addWidget(row);
            row->show();
        }
    }
    // The trailing stretch keeps the lines packed at the top when they are shorter than the
    // viewport.
    column->addStretch(1);
    for (std::size_t i = rowsUsed_; i < rowPool_.size(); ++i) {
        rowPool_[i]->hide();
    }
    for (std::size_t i = headersUsed_; i < headerPool_.size(); ++i) {
        headerPool_[i]->hide();
    }
    content_->adjustSize();
}

void MenuPickList::refreshRows() {
    for (std::size_t i = 0; i < rowsUsed_; ++i) {
        rowPool_[i]->update();
    }
}

void MenuPickList::scrollToSelection() {
    if (!view_->selection()) {
        return;
    }
    if (MenuPickRow* selected = row(*view_->selection())) {
        // Forcing the pending layout gives the row its current geometry, or ensureWidgetVisible
        // would scroll to a stale position.
        content_->layout()->activate();
        ensureWidgetVisible(selected, 0, 0);
    }
}

std::vector<MenuPickRow*> MenuPickList::rows() const {
    // Pool order is display order, so the first rowsUsed_ rows are exactly the shown rows, top to
    // bottom.
    return {rowPool_.begin(), rowPool_.begin() + static_cast<std::ptrdiff_t>(rowsUsed_)};
}

std::vector<MenuPickHeader*> MenuPickList::headers() const {
    return {headerPool_.begin(), headerPool_.begin() + static_cast<std::ptrdiff_t>(headersUsed_)};
}

MenuPickRow* MenuPickList::row(const std::string& id) const {
    for (std::size_t i = 0; i < rowsUsed_; ++i) {
        if (rowPool_[i]->entry().id() == id) {
            return rowPool_[i];
        }
    }
    return nullptr;
}

}  // namespace vz
