/*
 * Keeps a radio button's full text while drawing an elided copy. `shownText` asks the style for
 * the contents rectangle and elides the text to its width, and `paintEvent` draws the control with
 * that copy in place of the text. `minimumSizeHint` lets layouts shrink the button down to
 * indicator, spacing and an ellipsis.
 */
#include "ui/settings/SettingsRadioButton.hpp"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "ui/base/DisplayText.hpp"

namespace vz {

SettingsRadioButton::SettingsRadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent) {}

QString SettingsRadioButton::shownText() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect room = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    // The shown text depends on the current width, so it can change on every resize.
    return DisplayText::elided(text(), fontMetrics(), room.width());
}

QSize SettingsRadioButton::minimumSizeHint() const {
    // The indicator, its gap and the ellipsis alone.
    const QSize natural = sizeHint();
    const int least = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) +
                      style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this) +
                      fontMetrics().horizontalAdvance(QChar(0x2026)) + 2;
    // Taking the smaller width means a short text never asks for more than its natural width.
    return {std::min(natural.width(), least), natural.height()};
}

void SettingsRadioButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shownText();
    painter.drawControl(QStyle::CE_RadioButton, option);
}

}  // namespace vz
