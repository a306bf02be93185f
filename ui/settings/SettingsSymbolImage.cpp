#include "ui/settings/SettingsSymbolImage.hpp"

#include <QPainter>
#include <cmath>

#include "ui/design/QtColors.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

SettingsSymbolImage::SettingsSymbolImage(double width, double height, QWidget* parent)
    : QWidget(parent) {
    setFixedSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

void SettingsSymbolImage::setSymbol(std::string symbol) {
    if (symbol != symbol_) {
        symbol_ = std::move(symbol);
        update();
    }
}

void SettingsSymbolImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const SettingsLook look = SettingsLook::of(this);
    // A box a little smaller than the widget, as a symbol sits in a line of text.
    const double side = std::min(width(), height()) * 0.8;
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    QtSymbols::paint(p, symbol_, box, QtColors::color(look.colors().secondary));
}

}  // namespace vz
