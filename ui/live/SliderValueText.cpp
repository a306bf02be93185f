/*
 * Draws a right-aligned text in the slider value font, sized to fit both the shown text and a
 * widest sample, so its width can stay at the widest while the shown text changes. setText also
 * updates the accessible name and calls updateGeometry, so layouts ask sizeHint again before the
 * repaint.
 */
#include "ui/live/SliderValueText.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"

namespace vz {

namespace {

QFont valueFont() {
    return QtFonts::font(DesignTokens::Typography::sliderValue);
}

}  // namespace

SliderValueText::SliderValueText(std::string text, std::string widest, QWidget* parent)
    : QWidget(parent) {
    // Presses pass through to whatever lies beneath the text.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setText(std::move(text), std::move(widest));
}

void SliderValueText::setText(std::string text, std::string widest) {
    text_ = std::move(text);
    widest_ = std::move(widest);
    setAccessibleName(QtText::toQString(text_));
    updateGeometry();
    update();
}

QSize SliderValueText::sizeHint() const {
    const QFontMetricsF metrics(valueFont());
    // The widest text and the shown one: a digit wider than the font's own never clips.
    const double width = std::max(metrics.horizontalAdvance(QtText::toQString(widest_)),
                                  metrics.horizontalAdvance(QtText::toQString(text_)));
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height()))};
}

void SliderValueText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(valueFont());
    // The colour is read from the strip palette at paint time, so it follows the palette last set
    // by LivePaletted::apply.
    painter.setPen(QtColors::color(stripPalette().secondaryLabel));
    painter.drawText(QRectF(rect()), Qt::AlignRight | Qt::AlignVCenter, QtText::toQString(text_));
}

}  // namespace vz
