/*
 * Draws the suggestion card's text column and buttons by hand. The text column wraps the question
 * and the reason once, when the texts are set, into at most the layout's line counts, and both
 * sizeHint and paintEvent walk those stored lines with the same font metrics, so the measured
 * height matches the drawing. Buttons size themselves from their title and paint from the pressed
 * state, a hover flag kept by the enter and leave events, and either the accent (prominent) or the
 * strip palette. setColors only stores colours and repaints.
 */
#include "ui/suggestions/SuggestionCardParts.hpp"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "core/design/ZezizIdu.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/suggestions/SuggestionCardView.hpp"

namespace vz {

namespace {

using CardLayout = SuggestionCardView::Layout;
using Weight = DesignTokens::TypeToken::Weight;

QFont questionFont() {
    return QtFonts::font({CardLayout::questionSize, Weight::semibold});
}
QFont whyFont() {
    return QtFonts::font({CardLayout::whySize, Weight::regular});
}
QFont buttonFont() {
    return QtFonts::font({CardLayout::buttonFontSize, Weight::regular});
}

// Whichever of white and the window ink reads better on the fill.
RGB textOn(const RGB& fill) {
    const RGB white(1, 1, 1);
    const RGB ink = DesignTokens::ZezizIdu::Colors::light().ink;
    // Ties go to white, since the comparison uses >=.
    return RGB::contrast(white, fill) >= RGB::contrast(ink, fill) ? white : ink;
}

}  // namespace

// ---- Text column ---------------------------------------------------------------------------

SuggestionCardText::SuggestionCardText(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("suggestionCardText"));
}

void SuggestionCardText::setTexts(const QString& question, const QString& why) {
    question_ = question;
    why_ = why;
    relayout();
}

void SuggestionCardText::setColors(const RGB& question, const RGB& why) {
    questionColor_ = question;
    whyColor_ = why;
    update();
}

void SuggestionCardText::relayout() {
    // Wrapping here rather than in paint keeps questionLines() and whyLines() equal to what is
    // drawn; updateGeometry lets the layout pick up the new height.
    questionLines_ = DisplayText::wrapped(question_, questionFont(), CardLayout::textWidth,
                                          CardLayout::questionLines);
    whyLines_ = DisplayText::wrapped(why_, whyFont(), CardLayout::textWidth, CardLayout::whyLines);
    updateGeometry();
    update();
}

QSize SuggestionCardText::sizeHint() const {
    const double q = QFontMetricsF(questionFont()).lineSpacing();
    const double w = QFontMetricsF(whyFont()).lineSpacing();
    double height = q * static_cast<double>(questionLines_.size());
    // The spacing counts only when the reason has lines. Example: 2 question lines at a line
    // spacing of 18 and no reason give a height of 36.
    if (!whyLines_.isEmpty()) {
        height += CardLayout::textSpacing + w * static_cast<double>(whyLines_.size());
    }
    // The width is always the fixed column width; the height is rounded up so the fractional total
    // fits.
    return QSize(static_cast<int>(CardLayout::textWidth), static_cast<int>(std::ceil(height)));
}

void SuggestionCardText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    double y = 0;
    auto draw = [&](const QStringList& lines, const QFont& font, const RGB& color) {
        const QFontMetricsF metrics(font);
        p.setFont(font);
        p.setPen(QtColors::color(color));
        for (const QString& line : lines) {
            // Each baseline sits one ascent below its line's top, and y advances by the line
            // spacing, the same step sizeHint adds up.
            p.drawText(QPointF(0, y + metrics.ascent()), line);
            y += metrics.lineSpacing();
        }
    };
    draw(questionLines_, questionFont(), questionColor_);
    // Paint adds the spacing unconditionally; with no reason lines nothing is drawn after it.
    y += CardLayout::textSpacing;
    draw(whyLines_, whyFont(), whyColor_);
}

// ---- Buttons -------------------------------------------------------------------------------

SuggestionCardButton::SuggestionCardButton(const QString& title, bool prominent, QWidget* parent)
    : QAbstractButton(parent), prominent_(prominent) {
    setText(title);
    setAccessibleName(title);
    // Tab focus only: a click does not focus the button, so the focus ring appears after keyboard
    // navigation.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
}

void SuggestionCardButton::setColors(const StripPalette& palette, const RGB& accent) {
    palette_ = palette;
    accent_ = accent;
    update();
}

QSize SuggestionCardButton::sizeHint() const {
    // The title's advance plus the horizontal padding on both sides, rounded up; the height is the
    // fixed button height.
    const double textWidth = QFontMetricsF(buttonFont()).horizontalAdvance(text());
    return QSize(static_cast<int>(std::ceil(textWidth + 2 * CardLayout::buttonPaddingH)),
                 static_cast<int>(CardLayout::buttonHeight));
}

void SuggestionCardButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SuggestionCardButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SuggestionCardButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Inset by half a pixel so the 1-pixel border lands on whole pixels.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool down = isDown();
    QColor fill;
    QColor textColor;
    if (prominent_) {
        fill = QtColors::color(accent_);
        // Pressed wins over hover; darker(120) divides the accent's value by 1.2 and lighter(108)
        // multiplies it by 1.08.
        if (down) {
            fill = fill.darker(120);
        } else if (hovered_) {
            fill = fill.lighter(108);
        }
        // The text picks white or ink by contrast against the undimmed accent, since the accent
        // may be light or dark.
        textColor = QtColors::color(textOn(accent_));
    } else {
        fill = QtColors::color(down ? palette_.pressedFill
                                    : (hovered_ ? palette_.hoverFill : palette_.buttonFill));
        textColor = QtColors::color(palette_.label);
    }
    p.setBrush(fill);
    if (prominent_) {
        p.setPen(Qt::NoPen);
    } else {
        // The palette's own button border when it has one, else the chrome border.
        p.setPen(QPen(QtColors::color(palette_.buttonBorder.value_or(palette_.chromeBorder)), 1));
    }
    p.drawRoundedRect(frame, CardLayout::buttonCornerRadius, CardLayout::buttonCornerRadius);
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QtColors::color(accent_, 0.6), 2));
        // The ring sits one pixel inside the frame with the radius reduced by one, so it follows
        // the outer curve.
        p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), CardLayout::buttonCornerRadius - 1,
                          CardLayout::buttonCornerRadius - 1);
    }
    p.setFont(buttonFont());
    p.setPen(textColor);
    p.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace vz
