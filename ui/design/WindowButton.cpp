/*
 * Draws a push button in one of three styles from a colour set, sizing itself from its title's
 * font and padding. The style and small flag choose the font, padding, height and corner radius.
 * Hover is tracked by the enter and leave events and pressing by the base button's down state.
 * Every setter asks for a repaint, and the ones that change size also ask for new geometry. Text
 * on the accent fill uses whichever of white and the light ink contrasts more.
 */
#include "ui/design/WindowButton.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"

namespace vz {

using Z = DesignTokens::ZezizIdu;

WindowButton::WindowButton(const QString& title, Style style, QWidget* parent)
    : QAbstractButton(parent), style_(style) {
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover, true);
}

void WindowButton::setStyle(Style style) {
    style_ = style;
    // Style changes the font and padding, so the layout must read sizeHint again.
    updateGeometry();
    update();
}

void WindowButton::setColors(const Z::Colors& colors) {
    colors_ = colors;
    // Colours do not affect size, so a repaint is enough.
    update();
}

void WindowButton::setSmall(bool small) {
    small_ = small;
    updateGeometry();
    update();
}

RGB WindowButton::textOn(const RGB& fill) {
    const RGB white(1, 1, 1);
    const RGB ink = Z::Colors::light().ink;
    // Ties favour white: equal contrast returns white.
    return RGB::contrast(white, fill) >= RGB::contrast(ink, fill) ? white : ink;
}

QFont WindowButton::titleFont() const {
    if (style_ == Style::borderless) {
        return QtFonts::font(Z::TypeScale::cardTitle);
    }
    return QtFonts::font(small_ ? Z::TypeScale::micro : Z::TypeScale::body);
}

QSize WindowButton::sizeHint() const {
    const double textWidth = QFontMetricsF(titleFont()).horizontalAdvance(text());
    // Borderless uses the xs spacing whatever small_ says. Example: a 50-point title with normal
    // padding gives ceil(50 + 28) = 78 by 28.
    const double padding = style_ == Style::borderless ? Z::Spacing::xs
                           : small_                    ? smallPaddingH
                                                       : paddingH;
    return QSize(static_cast<int>(std::ceil(textWidth + 2 * padding)),
                 static_cast<int>(small_ ? smallHeight : height));
}

void WindowButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WindowButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void WindowButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (!isEnabled()) {
        // The opacity covers everything drawn after it, the fill, the focus ring and the text
        // alike.
        p.setOpacity(disabledOpacity);
    }
    // The half-pixel inset puts the bordered style's one-pixel line on whole pixels instead of
    // spreading it across two.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool down = isDown();
    // Small buttons get a radius of 6 instead of 8.
    const double r = small_ ? radius - 2 : radius;
    QColor textColor;
    switch (style_) {
        case Style::prominent: {
            QColor fill = QtColors::color(colors_.accent);
            if (down) {
                // Down is checked first, so a pressed, hovered button shows pressed; darker(115)
                // brings the accent to about 87% brightness.
                fill = fill.darker(115);
            } else if (hovered_ && isEnabled()) {
                fill = fill.lighter(108);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(frame, r, r);
            // The text colour comes from the unmodified accent, so it stays the same while the
            // fill is hovered or pressed.
            textColor = QtColors::color(textOn(colors_.accent));
            break;
        }
        case Style::bordered: {
            QColor fill = QtColors::color(colors_.surface);
            if (down) {
                fill = QtColors::color(colors_.selection);
            } else if (hovered_ && isEnabled()) {
                fill = QtColors::color(colors_.canvas);
            }
            p.setPen(QPen(QtColors::color(colors_.line), 1));
            p.setBrush(fill);
            p.drawRoundedRect(frame, r, r);
            textColor = QtColors::color(colors_.ink);
            break;
        }
        case Style::borderless:
            // Borderless draws no shape; pressing only dims its accent text to 70%.
            textColor = QtColors::color(colors_.accent, down ? 0.7 : 1.0);
            break;
    }
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QtColors::color(colors_.accent, 0.6), 2));
        // The ring sits one point inside the frame with a radius one smaller, so the curves stay
        // concentric; for borderless it is the only outline drawn.
        p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), r - 1, r - 1);
    }
    p.setPen(textColor);
    QFont font = titleFont();
    font.setUnderline(style_ == Style::borderless && hovered_ && isEnabled());
    p.setFont(font);
    // The text is centred on the whole widget, not on the inset frame.
    p.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace vz
