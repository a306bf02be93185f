/*
 * Implements a row's add or pin button, where the role fixed at construction decides three things:
 * the row action a click calls, the label used as tool tip and accessible name, and the symbol
 * drawn. The tool tip and accessible name are set from the label only in refresh(), which the
 * constructor calls once.
 */
#include "ui/cheatsheet/CheatSheetRowButton.hpp"

#include <QPainter>

#include "core/design/WindowText.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/QtText.hpp"
#include "ui/cheatsheet/CheatSheetCopy.hpp"
#include "ui/cheatsheet/CheatSheetRow.hpp"
#include "ui/cheatsheet/CheatSheetView.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtSymbols.hpp"

namespace vz {

namespace {

using L = CheatSheetView::Layout;

}  // namespace

CheatSheetRowButton::CheatSheetRowButton(CheatSheetView* view, CheatSheetRow* row, Role role)
    : PanelButton(view, row), sheet_(view), row_(row), role_(role) {
    setCursor(Qt::ArrowCursor);
    // A click goes only to the row's add() or pin(). Any role other than add is treated as pin.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (role_ == Role::add) {
            row_->add();
        } else {
            row_->pin();
        }
    });
    refresh();
}

QString CheatSheetRowButton::label() const {
    if (role_ == Role::pin) {
        return QString::fromUtf8(CheatSheetCopy::pinForEveryApp);
    }
    // The add label names the state's app in possessive form, so it is only current as of the last
    // refresh().
    return QtText::toQString("Add to " + WindowText::possessive(sheet_->state().appName()) +
                             " strip");
}

void CheatSheetRowButton::refresh() {
    setToolTip(DisplayText::toolTip(label()));
    setAccessibleName(label());
}

QSize CheatSheetRowButton::sizeHint() const {
    const int side = static_cast<int>(L::rowButtonSide);
    return QSize(side, side);
}

void CheatSheetRowButton::paintFace(QPainter& p, const StripPalette& colors) {
    const double side = L::rowButtonSymbol;
    // The symbol square is centred whatever the button's size. For example, a 20-point button and
    // an 11-point symbol put it at 4.5, 4.5.
    const QRectF box(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);
    QtSymbols::paint(p, role_ == Role::add ? "plus.rectangle.on.rectangle" : "pin", box,
                     QtColors::color(colors.accent));
}

}  // namespace vz
