/*
 * Measures and paints one strip key from a `StripButtonLabel` value. `make` fills in the default
 * state and badge reservation. `naturalWidth` adds the measured label to the fixed chrome, with a
 * floor of `M::minimumKeyWidth`, and `width` replaces it with the cap only when the cap is clearly
 * smaller. `paint` uses the same chrome constants through `labelRoom` and `shownLabelWidth`. A key
 * drawn at the width `width` returned therefore lays out its parts as measured, and a narrower key
 * elides its label.
 */
#include "ui/strip/StripButtonLabel.hpp"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "core/panel/StripMetrics.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/strip/StripDrawing.hpp"
#include "ui/strip/StripText.hpp"

namespace vz {

namespace {

using M = StripMetrics;

// The parts besides the label: padding, symbol and the gap after it, and the badge with its gap.
constexpr double bareChrome = 2 * M::keyPaddingH + M::iconSize.width + M::keyPartSpacing;
// Added only when a badge shows, whether it holds a number or is an empty reserved slot.
constexpr double badgeRoom = M::badgeSize.width + M::keyPartSpacing;

}  // namespace

StripButtonLabel StripButtonLabel::make(const StripButton& button, std::optional<int> number,
                                        std::optional<StripButtonState> state,
                                        std::optional<bool> reservesNumber,
                                        std::optional<double> maxWidth) {
    StripButtonLabel label;
    label.button = button;
    label.number = number;
    // An explicit state wins even for a disabled button; without one, a disabled button is drawn
    // disabled.
    label.state =
        state.value_or(button.enabled ? StripButtonState::normal : StripButtonState::disabled);
    // Without an explicit choice, a badge slot is reserved exactly when a number is given.
    label.reservesNumber = reservesNumber.value_or(number.has_value());
    label.maxWidth = maxWidth;
    return label;
}

double StripButtonLabel::naturalWidth(bool monospaced,
                                      const StripLayout::TextWidth& measure) const {
    // With no measuring function the label counts as zero, so the key is only its chrome, still at
    // least the minimum width.
    const double label = measure ? StripLayout::labelWidth(button, monospaced, measure) : 0;
    // A non-finite measure counts as zero; the label is rounded up before the chrome is added so
    // its text is not clipped.
    return std::max(
        std::ceil(std::isfinite(label) ? label : 0) + bareChrome + (showsBadge() ? badgeRoom : 0),
        M::minimumKeyWidth);
}

bool StripButtonLabel::capApplies(bool monospaced, const StripLayout::TextWidth& measure) const {
    // Half a point of tolerance: a cap of 100 does not apply to a natural width of 100.4, but does
    // to 100.6.
    return maxWidth && *maxWidth + 0.5 < naturalWidth(monospaced, measure);
}

double StripButtonLabel::width(bool monospaced, const StripLayout::TextWidth& measure) const {
    return capApplies(monospaced, measure) ? *maxWidth : naturalWidth(monospaced, measure);
}

double StripButtonLabel::labelRoom(double keyWidth) const {
    // Never negative, so a key narrower than its chrome gives the label no room rather than a
    // negative width.
    return std::max(0.0, keyWidth - bareChrome - (showsBadge() ? badgeRoom : 0));
}

double StripButtonLabel::shownLabelWidth(double keyWidth, bool monospaced,
                                         const StripLayout::TextWidth& measure) const {
    const QString label = DisplayText::line(StripLayout::shownLabel(button));
    const double measured = StripText::width(measure, label, M::labelFont(monospaced));
    // Rounded up as in naturalWidth, so a key at its natural width gives the label its whole
    // measured width; clamped to the room the key has.
    return std::min(std::ceil(measured), labelRoom(keyWidth));
}

QString StripButtonLabel::shownLabel(double keyWidth, bool monospaced,
                                     const StripLayout::TextWidth& measure) const {
    const QString label = DisplayText::line(StripLayout::shownLabel(button));
    // The label keeps its full width unless the cap cuts it; a font wider than the measure is
    // cut too rather than drawn over the edge.
    const double available = std::max(shownLabelWidth(keyWidth, monospaced, measure), 0.0);
    // Elision uses Qt's metrics of the real font, which can differ from `measure`; the half-point
    // tolerance keeps small differences from cutting a label that fits.
    const QFontMetricsF metrics(StripText::font(M::labelFont(monospaced)));
    return metrics.horizontalAdvance(label) > available + 0.5
               ? DisplayText::elided(label, metrics, available)
               : label;
}

std::string StripButtonLabel::shownSymbol(const StripButton& button) {
    // Falls back when QtSymbols has no drawing for the button's symbol name.
    return QtSymbols::has(button.symbol) ? button.symbol : std::string(QtSymbols::fallback);
}

void StripButtonLabel::paint(QPainter& p, const QRectF& frame, const StripPalette& palette,
                             bool monospaced, const StripLayout::TextWidth& measure) const {
    const double radius = M::buttonCornerRadius;
    const bool disabled = state == StripButtonState::disabled;
    // A state may have no fill, in which case only the outline is drawn.
    if (const auto fill = palette.fill(state)) {
        StripDrawing::fill(p, frame, radius, StripDrawing::color(*fill));
    }
    if (disabled) {
        // Disabled keys always get an outline, in the button border or else the chrome border
        // colour at the disabled opacity; other keys are outlined only when the palette has a
        // button border.
        StripDrawing::strokeInside(
            p, frame, radius,
            StripDrawing::color(palette.buttonBorder.value_or(palette.chromeBorder),
                                DesignTokens::Line::disabledBorderOpacity),
            DesignTokens::Line::hairline);
    } else if (palette.buttonBorder) {
        StripDrawing::strokeInside(p, frame, radius, StripDrawing::color(*palette.buttonBorder),
                                   DesignTokens::Line::hairline);
    }

    // The parts, centred in the key when it is wider than they are.
    const QFont labelFont = StripText::font(M::labelFont(monospaced));
    const double labelWidth = shownLabelWidth(frame.width(), monospaced, measure);
    const double parts =
        (showsBadge() ? badgeRoom : 0) + M::iconSize.width + M::keyPartSpacing + labelWidth;
    // Centres the parts but never starts them inside the left padding. Example: a 120-wide key
    // with 80 of parts starts 20 from the left, unless keyPaddingH is larger.
    double x = frame.left() + std::max(M::keyPaddingH, (frame.width() - parts) / 2);
    const double mid = frame.center().y();
    const QColor text = StripDrawing::color(palette.text(state));
    const QColor secondary = StripDrawing::color(palette.secondaryText(state));

    if (showsBadge()) {
        // A reserved badge with no number keeps its room empty, so keys with and without numbers
        // line up.
        if (number) {
            p.setFont(StripText::font(DesignTokens::Typography::stripKeyCap));
            p.setPen(secondary);
            // The badge box is twice the badge height and centred on the key's middle;
            // TextDontClip lets a wide number spill past it rather than be cut.
            const QRectF badge(x, mid - M::badgeSize.height, M::badgeSize.width,
                               2 * M::badgeSize.height);
            p.drawText(badge, Qt::AlignCenter | Qt::TextDontClip, QString::number(*number));
        }
        x += badgeRoom;
    }
    QtSymbols::paint(p, shownSymbol(button),
                     QRectF(x, mid - M::iconSize.height / 2, M::iconSize.width, M::iconSize.height),
                     text);
    x += M::iconSize.width + M::keyPartSpacing;

    p.setFont(labelFont);
    p.setPen(text);
    // One extra unit of width keeps a label at its exact rounded width from being clipped.
    p.drawText(QRectF(x, frame.top(), std::max(labelWidth, 0.0) + 1, frame.height()),
               Qt::AlignLeft | Qt::AlignVCenter, shownLabel(frame.width(), monospaced, measure));

    // The pin mark is drawn last, over the top trailing corner, inset by the legend inset from
    // both edges.
    if (button.pin) {
        const double side = DesignTokens::Typography::pinMark.size;
        const QRectF pin(frame.right() - M::legendInset - side, frame.top() + M::legendInset, side,
                         side);
        QtSymbols::paint(p, "pin.fill", pin, secondary);
    }
}

}  // namespace vz
