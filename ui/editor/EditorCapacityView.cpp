/*
 * Paints the stage's capacity indicator from an EditorCapacity::Report. setReport caches the
 * label, value, empty and warning flags that EditorStageText derives, sets tooltip and accessible
 * text, and asks for relayout and repaint. sizeHint and paintEvent lay out the same optional
 * fixed-width bar followed by the label, so the hint and the drawing agree on where the text
 * starts. The bar's fill length is fraction(), the used width over the budget.
 */
#include "ui/editor/EditorCapacityView.hpp"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/design/ZezizIdu.hpp"
#include "core/editor/EditorStageText.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/SurfacePainter.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

namespace {

// The desktop's interface faces draw their digits at one width already, so the line does not
// jitter as the count changes.
QFont labelFont() {
    return QtFonts::font(DesignTokens::ZezizIdu::TypeScale::micro);
}

}  // namespace

EditorCapacityView::EditorCapacityView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Starting from a default report with leading 0 sets the text and flags before the first
    // paint.
    setReport({}, 0);
}

void EditorCapacityView::setReport(const EditorCapacity::Report& report, int leading) {
    report_ = report;
    empty_ = EditorStageText::isEmpty(report, leading);
    warns_ = EditorStageText::warns(report);
    text_ = QtText::toQString(EditorStageText::capacityLabel(report, leading));
    value_ = QtText::toQString(EditorStageText::capacityValue(report, leading));
    setToolTip(QtText::toQString(EditorStageText::capacityHelp(report, leading)));
    setAccessibleName(text_);
    setAccessibleDescription(value_);
    // updateGeometry is needed because the label's width, and whether the bar shows, change the
    // size hint.
    updateGeometry();
    update();
}

double EditorCapacityView::fraction() const {
    // A zero or negative budget gives an empty bar instead of a division by it.
    if (report_.budget <= 0) {
        return 0;
    }
    // Width is capped at the budget and the result clamped to 0..1; e.g. width 150 of budget 100
    // fills the whole bar, width 25 of 100 fills a quarter.
    return std::clamp(std::min(report_.width, report_.budget) / report_.budget, 0.0, 1.0);
}

QSize EditorCapacityView::sizeHint() const {
    const QFontMetricsF metrics(labelFont());
    const double text = metrics.horizontalAdvance(text_);
    // e.g. a label 50 wide with the bar gives 60 + 6 + 50 = 116, then 117 after rounding up and
    // adding 1; an empty strip gives just the label's width.
    const double width = (empty_ ? 0 : barWidth + spacing) + text;
    return {static_cast<int>(std::ceil(width)) + 1,
            static_cast<int>(std::ceil(std::max(metrics.height(), barHeight)))};
}

void EditorCapacityView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const SettingsLook look = SettingsLook::of(this);
    const auto& colors = look.colors();
    const QColor tint = QtColors::color(warns_ ? look.statusColors().warning : colors.accent);
    double x = 0;
    if (!empty_) {
        // The track is centred vertically, and a radius of half its height gives round ends; the
        // fill is drawn over it at the same radius.
        const QRectF track(0, (height() - barHeight) / 2, barWidth, barHeight);
        SurfacePainter::fill(p, track, barHeight / 2, QtColors::color(colors.line));
        QRectF filled = track;
        filled.setWidth(barWidth * fraction());
        SurfacePainter::fill(p, filled, barHeight / 2, tint);
        x = barWidth + spacing;
    }
    p.setFont(labelFont());
    // In the warning state the text takes the bar's warning tint; otherwise it uses the secondary
    // colour, not the accent.
    p.setPen(warns_ ? tint : QtColors::color(colors.secondary));
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
}

}  // namespace vz
