/*
 * Paints a fixed-size icon button. The face size comes from the layout's tool icon size, and the
 * symbol is centred at the layout's symbol size. A press, focus or both add a rounded backdrop.
 * Colours are read from the window's look on each paint.
 */
#include "ui/settings/SettingsToolButton.hpp"

#include <QPainter>

#include "core/settings/SettingsWindowLayout.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

namespace {

constexpr double disabledOpacity = 0.35;

}  // namespace

SettingsToolButton::SettingsToolButton(std::string symbol, QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)) {
    // Reached by its keys, as the window's toolbar buttons are; the keyboard stays in the page.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SettingsToolButton::sizeHint() const {
    const Size face = SettingsWindowLayout::toolIconSize;
    // The cast truncates any fraction of the layout size.
    return {static_cast<int>(face.width), static_cast<int>(face.height)};
}

void SettingsToolButton::paintEvent(QPaintEvent*) {
    const auto& colors = SettingsLook::of(this).colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(rect());
    // With neither state set, only the symbol is drawn; focus adds a 1.5 accent ring, a press
    // fills with the selection colour, and both can apply at once.
    if (isDown() || hasFocus()) {
        p.setPen(hasFocus() ? QPen(QtColors::color(colors.accent), 1.5) : Qt::NoPen);
        p.setBrush(isDown() ? QtColors::color(colors.selection) : Qt::transparent);
        // Insetting by 1 keeps the ring's stroke inside the widget's rect.
        p.drawRoundedRect(face.adjusted(1, 1, -1, -1), 6, 6);
    }
    const double side = SettingsWindowLayout::toolIconSymbol;
    // The symbol's square is placed half a side up and left of the face's centre.
    const QRectF box(face.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    QtSymbols::paint(p, symbol_, box,
                     QtColors::color(colors.secondary, isEnabled() ? 1.0 : disabledOpacity));
}

}  // namespace vz
