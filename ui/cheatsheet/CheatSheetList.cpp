/*
 * Builds the cheat sheet's scrolling list from the state's columns of sections. `reload` reuses
 * heading and row widgets through `restart`, `next` and `hideRest`. It measures every widget's
 * frame within its column, then centres the columns and places the widgets with an inset.
 * `refreshRows` refreshes the rows in use, and `scrollToSelection` finds the selected row by id
 * and scrolls to it.
 */
#include "ui/cheatsheet/CheatSheetList.hpp"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "ui/base/DisplayText.hpp"
#include "ui/cheatsheet/CheatSheetRow.hpp"
#include "ui/cheatsheet/CheatSheetScrollBar.hpp"
#include "ui/cheatsheet/CheatSheetView.hpp"
#include "ui/design/PanelHeading.hpp"

namespace vz {

namespace {

using L = CheatSheetView::Layout;

}  // namespace

CheatSheetList::CheatSheetList(CheatSheetView* view)
    : PanelList(view, QStringLiteral("Keyboard shortcuts")), sheet_(view) {
    setVerticalScrollBar(new CheatSheetScrollBar(view));
    // A sheet drawn for a picture shows no scroll bar.
    if (view->forPicture()) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    sheet_->track(viewport());
    sheet_->track(content());
}

void CheatSheetList::reload() {
    const auto& columns = sheet_->state().columns().get();
    rows_.restart();
    headings_.restart();
    struct Placed {
        QWidget* widget;
        QRectF frame;
    };
    // Frames are gathered first: the left offset depends on the width, and the width depends on
    // whether the whole content scrolls.
    std::vector<Placed> placed;
    double tallest = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const double x = CheatSheetView::columnWidth * static_cast<double>(c);
        double y = 0;
        for (std::size_t s = 0; s < columns[c].size(); ++s) {
            const CheatSheetSection& section = columns[c][s];
            // Spacing goes only between sections, never above the first.
            if (s > 0) {
                y += L::sectionSpacing;
            }
            PanelHeading* heading = headings_.next([this] {
                auto* made = new PanelHeading(
                    sheet_, {.horizontal = L::headingInsetH, .bottom = L::headingBelow}, content());
                sheet_->track(made);
                return made;
            });
            heading->setText(DisplayText::line(section.menu));
            const double headingHeight = heading->preferredHeight();
            placed.push_back({heading, QRectF(x, y, CheatSheetView::columnWidth, headingHeight)});
            y += headingHeight;
            for (const auto& entry : section.entries) {
                // Added above every row, including the first, so it also separates a heading from
                // its rows.
                y += L::stackSpacing;
                CheatSheetRow* row =
                    rows_.next([this] { return new CheatSheetRow(sheet_, content()); });
                const double h = CheatSheetRow::heightFor(entry);
                placed.push_back({row, QRectF(x, y, CheatSheetView::columnWidth, h)});
                row->setEntry(entry);
                y += h;
            }
        }
        tallest = std::max(tallest, y);
    }
    // The tallest column sets the height. Columns of 300 and 420 give 420 plus both insets, and no
    // columns give 0.
    contentHeight_ = columns.empty() ? 0 : tallest + 2 * L::listInset;

    // The columns sit in the middle of the sheet's width (one column leaves room beside it).
    const double sheet = CheatSheetView::width(columns.size());
    const bool scrolls = !sheet_->forPicture() && contentHeight_ > CheatSheetView::maxListHeight;
    // When the list scrolls, the scroll bar's width is taken off so the columns do not run under
    // it.
    const double width = sheet - (scrolls ? verticalScrollBar()->sizeHint().width() : 0);
    const double used = CheatSheetView::columnWidth * static_cast<double>(columns.size());
    // Centres the columns but never goes nearer the edge than the inset. A width of 600 with 500
    // used gives 50, unless the inset is larger.
    const double left = std::max(L::listInset, (width - used) / 2);
    content()->resize(static_cast<int>(width), static_cast<int>(std::ceil(contentHeight_)));
    for (const Placed& p : placed) {
        p.widget->setGeometry(static_cast<int>(std::round(left + p.frame.x())),
                              static_cast<int>(std::round(L::listInset + p.frame.y())),
                              static_cast<int>(p.frame.width()),
                              static_cast<int>(std::round(p.frame.height())));
        p.widget->show();
    }
    // Hides widgets from an earlier, longer reload that this one did not reuse.
    rows_.hideRest();
    headings_.hideRest();
    refreshRows();
}

void CheatSheetList::refreshRows() {
    for (CheatSheetRow* row : rows_.used()) {
        row->refresh();
    }
}

void CheatSheetList::scrollToSelection() {
    const auto& selection = sheet_->state().selection().get();
    // Nothing selected: the list stays where it is.
    if (!selection) {
        return;
    }
    if (CheatSheetRow* selected = row(*selection)) {
        scrollIntoView(selected);
    }
}

// A linear search over the rows in use. It returns null when the id has no row shown, such as one
// filtered out.
CheatSheetRow* CheatSheetList::row(const std::string& id) const {
    for (CheatSheetRow* candidate : rows_.used()) {
        if (candidate->id() == id) {
            return candidate;
        }
    }
    return nullptr;
}

}  // namespace vz
