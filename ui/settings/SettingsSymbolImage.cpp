/*
 * Draws one named symbol in a small fixed-size widget and builds rows that lead a label with such
 * a symbol. The setters store the symbol name and the warning flag, and they ask for a repaint
 * only when a value changes. paintEvent reads both values and the window's look at paint time, so
 * the colour follows whichever look the widget sits in when it is painted.
 */
#include "ui/settings/SettingsSymbolImage.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

SettingsSymbolImage::SettingsSymbolImage(double width, double height, QWidget* parent)
    : QWidget(parent) {
    // Fractional sizes round up, so the widget is never smaller than asked; 17.2 × 17.2 becomes 18
    // × 18.
    setFixedSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

QWidget* SettingsSymbolImage::line(const std::string& symbol, QWidget* label) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // The symbol's side is one line of help text, so a one-line label and its symbol share a
    // height.
    const double side = QtFonts::lineHeight(DesignTokens::WindowType::help);
    auto* icon = new SettingsSymbolImage(side, side);
    icon->setSymbol(symbol);
    // qobject_cast gives null for a label that is not a SettingsLabel; the symbol then keeps the
    // secondary colour.
    if (const auto* text = qobject_cast<const SettingsLabel*>(label)) {
        icon->setWarning(text->role() == SettingsLabel::Role::warning);
    }
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    return line;
}

void SettingsSymbolImage::setSymbol(std::string symbol) {
    // An unchanged name returns without a repaint.
    if (symbol != symbol_) {
        symbol_ = std::move(symbol);
        update();
    }
}

void SettingsSymbolImage::setWarning(bool warning) {
    if (warning != warning_) {
        warning_ = warning;
        update();
    }
}

void SettingsSymbolImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const SettingsLook look = SettingsLook::of(this);
    // A box a little smaller than the widget, as a symbol sits in a line of text.
    const double side = std::min(width(), height()) * 0.8;
    // The box is centred in the widget; for 20 × 16, side = 16 × 0.8 = 12.8 and the box starts at
    // (3.6, 1.6).
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    QtSymbols::paint(
        p, symbol_, box,
        QtColors::color(warning_ ? look.statusColors().warning : look.colors().secondary));
}

}  // namespace vz
