/*
 * Implements a cheat-sheet row on top of PanelRow. The base is set up with the sheet's inset,
 * radius and hover opacity, and it paints the background and the title-and-submenu pair. This
 * class adds the entry, the add and pin buttons and the right-aligned shortcut. The id is stored
 * through setId and read through id; selection is read from the sheet's state. refresh places the
 * buttons to the left of the shortcut, and it runs after any change of entry or size. A left press
 * followed by a release inside the row selects the entry and runs it.
 */
#include "ui/cheatsheet/CheatSheetRow.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/cheatsheet/CheatSheetCopy.hpp"
#include "ui/cheatsheet/CheatSheetRowButton.hpp"
#include "ui/cheatsheet/CheatSheetView.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"

namespace vz {

namespace {

using L = CheatSheetView::Layout;

// The width of both row buttons side by side.
constexpr double buttonsWidth = L::rowButtonSide * 2 + L::rowButtonSpacing;

}  // namespace

// A titleSpacing of zero keeps the submenu line right under the title, matching the zero spacing
// that heightFor passes to titlesHeight.
CheatSheetRow::CheatSheetRow(CheatSheetView* view, QWidget* parent)
    : PanelRow(view,
               {.insetH = L::rowInsetH,
                .cornerRadius = L::rowRadius,
                .titleSpacing = 0,
                .hoverOpacity = L::hoverOpacity},
               parent),
      sheet_(view),
      add_(new CheatSheetRowButton(view, this, CheatSheetRowButton::Role::add)),
      pin_(new CheatSheetRowButton(view, this, CheatSheetRowButton::Role::pin)) {
    // The buttons stay hidden until refresh finds the row selected or hovered.
    add_->hide();
    pin_->hide();
    sheet_->track(this);
    sheet_->track(add_);
    sheet_->track(pin_);
}

void CheatSheetRow::setEntry(const CheatSheetEntry& entry) {
    entry_ = entry;
    // The id goes to the base, where selection and hover checks compare against it.
    setId(entry_.id());
    refresh();
}

bool CheatSheetRow::isSelected() const {
    return sheet_->state().selection().get() == id();
}

double CheatSheetRow::heightFor(const CheatSheetEntry& entry) {
    // One line, or two with a submenu, never shorter than the copy's row height.
    return std::max(titlesHeight(!entry.submenu().empty(), 0), CheatSheetCopy::rowHeight);
}

void CheatSheetRow::refresh() {
    const bool shows = isSelected() || isHovered();
    add_->setVisible(shows);
    pin_->setVisible(shows);
    add_->refresh();
    pin_->refresh();
    const double shortcut =
        QtFonts::textWidth(QtText::toQString(KeyNames::label(entry_.shortcut)), shortcutFont);
    // The same right edge that titleWidth uses, so the title, buttons and shortcut never overlap.
    const double right = width() - L::rowInsetH - shortcut - L::rowSpacing;
    const int side = static_cast<int>(L::rowButtonSide);
    const int top = static_cast<int>(std::round((height() - L::rowButtonSide) / 2));
    add_->setGeometry(static_cast<int>(std::round(right - buttonsWidth)), top, side, side);
    pin_->setGeometry(static_cast<int>(std::round(right - L::rowButtonSide)), top, side, side);
    update();
}

double CheatSheetRow::titleWidth() const {
    double right =
        width() - L::rowInsetH -
        QtFonts::textWidth(QtText::toQString(KeyNames::label(entry_.shortcut)), shortcutFont) -
        L::rowSpacing;
    if (isSelected() || isHovered()) {
        // The buttons' width is reserved only while they show, so an idle row gives that space to
        // the title.
        right -= buttonsWidth + L::rowSpacing;
    }
    return std::max(0.0, right - L::rowMinSpacer - L::rowSpacing - L::rowInsetH);
}

QString CheatSheetRow::shownTitle() const {
    // Measured with shownTitleFont so that elision matches the font the title is painted in.
    return DisplayText::elided(DisplayText::line(entry_.title()),
                               QFontMetricsF(QtFonts::font(shownTitleFont())), titleWidth());
}

void CheatSheetRow::run() {
    CheatSheetState& state = sheet_->state();
    // The row is selected before the entry runs.
    state.setSelection(id());
    const CheatSheetEntry entry = entry_;  // running closes the sheet
    state.run(entry);
}

void CheatSheetRow::add() {
    sheet_->state().add(entry_);
}

void CheatSheetRow::pin() {
    sheet_->state().pinEverywhere(entry_);
}

void CheatSheetRow::resizeEvent(QResizeEvent* event) {
    PanelRow::resizeEvent(event);
    // Button positions depend on the row's size, so they are placed again on every resize.
    refresh();
}

void CheatSheetRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
        return;
    }
    PanelRow::mousePressEvent(event);
}

// A click is a press and a release on the row.
void CheatSheetRow::mouseReleaseEvent(QMouseEvent* event) {
    // The press flag is cleared even when the release falls outside the row, which cancels the
    // click.
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        event->accept();
        if (rect().contains(event->position().toPoint())) {
            run();
        }
        return;
    }
    PanelRow::mouseReleaseEvent(event);
}

void CheatSheetRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The base paints the background and both title lines, elided to titleWidth so they stop
    // before the buttons and the shortcut.
    paintBackground(p);
    paintTitles(p, DisplayText::line(entry_.title()), DisplayText::line(entry_.submenu()),
                titleWidth());

    // The shortcut at its full size, never cut.
    const QString shortcut = DisplayText::line(KeyNames::label(entry_.shortcut));
    const double shortcutWidth = QtFonts::textWidth(shortcut, shortcutFont);
    p.setFont(QtFonts::font(shortcutFont));
    p.setPen(QtColors::color(view_->stripPalette().secondaryLabel));
    // One pixel of slack on each side keeps the right-aligned shortcut from being clipped at
    // fractional widths.
    p.drawText(QRectF(width() - L::rowInsetH - shortcutWidth - 1, 0, shortcutWidth + 2, height()),
               Qt::AlignRight | Qt::AlignVCenter, shortcut);
}

}  // namespace vz
