/*
 * Draws a checkable button as a chevron followed by its title, with the checked state choosing the
 * chevron and a rounded accent outline while it has focus. Sizes come from the help type: the
 * chevron occupies a square one line high. sizeHint and paintEvent use the same square and the
 * same gap, so the text is drawn where its width was measured.
 */
#include "ui/settings/SettingsDisclosure.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "core/design/WindowDesign.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

SettingsDisclosure::SettingsDisclosure(const QString& title, QWidget* parent)
    : QAbstractButton(parent) {
    setText(title);
    setCheckable(true);
    setFont(QtFonts::font(DesignTokens::WindowType::help));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
}

QSize SettingsDisclosure::sizeHint() const {
    const QFontMetrics metrics(font());
    const int side = static_cast<int>(QtFonts::lineHeight(DesignTokens::WindowType::help));
    // Width is the chevron side plus the gap plus the text advance plus 2 spare pixels. With a
    // side of 16, a gap of 4 and a 60-wide title, that gives 82. Height is the larger of the side
    // and the font height.
    return {side + static_cast<int>(DesignTokens::Window::helpGap) +
                metrics.horizontalAdvance(text()) + 2,
            std::max(side, metrics.height())};
}

void SettingsDisclosure::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const SettingsLook look = SettingsLook::of(this);
    const double side = QtFonts::lineHeight(DesignTokens::WindowType::help);
    // The chevron square is centred vertically in the full height, whatever height the layout
    // gives.
    QtSymbols::paint(p, isChecked() ? "chevron.down" : "chevron.right",
                     QRectF(0, (height() - side) / 2, side, side),
                     QtColors::color(look.colors().secondary), false);
    p.setPen(QtColors::color(look.colors().ink));
    p.setFont(font());
    const int left = static_cast<int>(side + DesignTokens::Window::helpGap);
    p.drawText(rect().adjusted(left, 0, 0, 0), Qt::AlignLeading | Qt::AlignVCenter, text());
    if (hasFocus()) {
        p.setPen(QPen(QtColors::color(look.colors().accent), 1));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset lands the 1-wide ring on whole pixels just inside the widget's
        // edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
}

}  // namespace vz
