/*
 * Draws a tool button's face as a symbol icon tinted from the look around it. follow() turns the
 * tint into a colour and rebuilds the icon only when that colour has changed. When the symbol
 * gives a null icon, it shows the fallback text instead. follow() runs at construction and after
 * every palette or parent change.
 */
#include "ui/settings/SettingsSymbolButton.hpp"

#include <QEvent>

#include "ui/design/QtColors.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

SettingsSymbolButton::SettingsSymbolButton(std::string symbol, Tint tint, double side,
                                           const QString& fallback, QWidget* parent)
    : QToolButton(parent),
      symbol_(std::move(symbol)),
      tint_(tint),
      side_(side),
      fallback_(fallback) {
    setAutoRaise(true);
    setIconSize(QSize(static_cast<int>(side), static_cast<int>(side)));
    follow();
}

void SettingsSymbolButton::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        follow();
    }
}

void SettingsSymbolButton::follow() {
    const SettingsLook look = SettingsLook::of(this);
    const RGB& rgb = tint_ == Tint::ink         ? look.colors().ink
                     : tint_ == Tint::secondary ? look.colors().secondary
                                                : look.statusColors().danger;
    const QColor color = QtColors::color(rgb);
    // Comparing with the last drawn colour skips rebuilding the icon when a palette change leaves
    // the tint as it was.
    if (color == drawn_) {
        return;
    }
    drawn_ = color;
    const QIcon icon = QtSymbols::icon(symbol_, color);
    setIcon(icon);
    // The text is cleared whenever the icon draws, so the button never shows both.
    setText(icon.isNull() ? fallback_ : QString());
}

}  // namespace vz
