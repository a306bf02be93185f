/*
 * Draws a small push button from the strip palette. The constructor sizes it to its title, and
 * enter and leave events keep a hover flag. paintEvent picks the face from the prominent flag, the
 * pressed state and that flag. A palette change repaints only when the palette actually differs.
 */
#include "ui/strip/StripSmallButton.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/strip/StripDrawing.hpp"

namespace vz {

// The button starts from the dark palette until setStripPalette gives it another; the closing
// resize to sizeHint gives it its proper size before any layout places it.
StripSmallButton::StripSmallButton(const QString& title, bool prominent, QWidget* parent)
    : QAbstractButton(parent), prominent_(prominent), palette_(StripPalette::dark()) {
    setText(title);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::ArrowCursor);
    resize(sizeHint());
}

void StripSmallButton::setStripPalette(const StripPalette& palette) {
    // An equal palette skips the repaint.
    if (palette == palette_) {
        return;
    }
    palette_ = palette;
    update();
}

QFont StripSmallButton::titleFont() const {
    using W = DesignTokens::TypeToken::Weight;
    // sizeHint measures with this font and paintEvent draws with it, so the title fits the width
    // that was computed.
    return QtFonts::font({fontSize, prominent_ ? W::semibold : W::regular, false,
                          DesignTokens::TypeToken::Design::standard});
}

QSize StripSmallButton::sizeHint() const {
    // The width is the title's advance plus padding on both sides, rounded up: a title 40.3 wide
    // gives ceil(40.3 + 16) = 57. The height is the fixed control height.
    const double textWidth = QFontMetricsF(titleFont()).horizontalAdvance(text());
    return QSize(static_cast<int>(std::ceil(textWidth + 2 * paddingH)),
                 static_cast<int>(controlHeight));
}

void StripSmallButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void StripSmallButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void StripSmallButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF frame(rect());
    QColor title;
    // The accent face darkens while held and lightens slightly under hover; pressed is checked
    // first, so it wins over hover.
    if (prominent_) {
        QColor fill = StripDrawing::color(palette_.accent);
        if (isDown()) {
            fill = fill.darker(115);
        } else if (hovered_) {
            fill = fill.lighter(108);
        }
        StripDrawing::fill(p, frame, cornerRadius, fill);
        title = QColor(Qt::white);
    } else {
        // The bordered face uses the pressed, hover or rest fill. Its hairline border takes the
        // button border colour, or the chrome border when the palette has none.
        const RGB& fill =
            isDown() ? palette_.pressedFill : (hovered_ ? palette_.hoverFill : palette_.buttonFill);
        StripDrawing::fill(p, frame, cornerRadius, StripDrawing::color(fill));
        StripDrawing::strokeInside(
            p, frame, cornerRadius,
            StripDrawing::color(palette_.buttonBorder.value_or(palette_.chromeBorder)),
            DesignTokens::Line::hairline);
        title = StripDrawing::color(palette_.label);
    }
    // A disabled button keeps its face and only halves the title's opacity.
    if (!isEnabled()) {
        title.setAlphaF(0.5);
    }
    p.setFont(titleFont());
    p.setPen(title);
    p.drawText(frame, Qt::AlignCenter, text());
}

}  // namespace vz
