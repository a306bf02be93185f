/*
 * Places the menu search results as absolutely positioned rows inside the PanelList's content
 * widget. reload computes each row's top from the results and the suggested start, sizes the
 * content, takes rows from the PartPool and places the heading. refreshRows only repaints.
 * scrollToSelection and row look rows up by result index, so they depend on reload having run for
 * the current results.
 */
#include "ui/search/MenuSearchList.hpp"

#include <QScrollBar>
#include <cmath>

#include "ui/design/PanelHeading.hpp"
#include "ui/search/MenuSearchRow.hpp"
#include "ui/search/MenuSearchView.hpp"

namespace vz {

namespace {

using SearchLayout = MenuSearchView::Layout;

}  // namespace

MenuSearchList::MenuSearchList(MenuSearchView* view)
    : PanelList(view, QStringLiteral("Menu commands")),
      search_(view),
      header_(new PanelHeading(
          view, {.horizontal = SearchLayout::headerInsetH, .top = SearchLayout::headerInsetTop},
          content())) {
    header_->setText(QString::fromUtf8(MenuSearchView::suggestedTitle));
    header_->hide();
}

void MenuSearchList::reload() {
    const auto& results = search_->state().results().get();
    const auto start = search_->state().suggestedStart().get();

    // Example: with two rows of height h and the start at 1, the tops are listInset and
    // listInset+h+rowSpacing+heading+rowSpacing. The last rowSpacing is then removed and the
    // bottom inset added, for 2·listInset+2h+heading+2·rowSpacing.
    double total = SearchLayout::listInset;
    std::vector<double> tops;
    tops.reserve(results.size());
    double headerTop = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (start && static_cast<std::size_t>(*start) == i) {
            headerTop = total;
            total += header_->preferredHeight() + SearchLayout::rowSpacing;
        }
        tops.push_back(total);
        total += MenuSearchRow::heightFor(results[i]) + SearchLayout::rowSpacing;
    }
    total += SearchLayout::listInset - (results.empty() ? 0 : SearchLayout::rowSpacing);

    // The scroll bar's width is taken off the content only when the content is taller than the
    // visible list, so the rows are narrowed to leave room for the bar.
    const bool scrolls = total > MenuSearchView::listHeight;
    const int contentWidth = static_cast<int>(MenuSearchView::width) -
                             (scrolls ? verticalScrollBar()->sizeHint().width() : 0);
    content()->resize(contentWidth, static_cast<int>(std::ceil(total)));
    const int rowWidth = static_cast<int>(contentWidth - 2 * SearchLayout::listInset);
    rows_.restart();
    for (std::size_t i = 0; i < results.size(); ++i) {
        MenuSearchRow* row = rows_.next([this] { return new MenuSearchRow(search_, content()); });
        row->setGeometry(static_cast<int>(SearchLayout::listInset),
                         static_cast<int>(std::round(tops[i])), rowWidth,
                         static_cast<int>(std::round(MenuSearchRow::heightFor(results[i]))));
        row->setResult(results[i], static_cast<int>(i));
        row->show();
    }
    rows_.hideRest();
    // The heading shows only when the start is inside the results; headerTop is set only when the
    // loop reached the start, and that happens in exactly this case.
    const bool headed = start && *start >= 0 && static_cast<std::size_t>(*start) < results.size();
    header_->setVisible(headed);
    if (headed) {
        header_->setGeometry(static_cast<int>(SearchLayout::listInset), static_cast<int>(headerTop),
                             rowWidth, static_cast<int>(std::ceil(header_->preferredHeight())));
    }
}

void MenuSearchList::refreshRows() {
    for (MenuSearchRow* row : rows_.used()) {
        row->refresh();
    }
    header_->update();
}

void MenuSearchList::scrollToSelection() {
    const auto selection = search_->state().selection().get();
    if (!selection) {
        return;
    }
    if (MenuSearchRow* selected = row(*selection)) {
        scrollIntoView(selected);
    }
}

MenuSearchRow* MenuSearchList::row(int index) const {
    // A negative index gives nullptr without reaching the pool.
    return index < 0 ? nullptr : rows_.at(static_cast<std::size_t>(index));
}

PanelHeading* MenuSearchList::header() const {
    // isVisibleTo(content()) reflects the setVisible call in reload, whether or not the window is
    // on screen.
    return header_->isVisibleTo(content()) ? header_ : nullptr;
}

}  // namespace vz
