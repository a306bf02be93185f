#include "ui/strip/StripAppChip.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/panel/StripMetrics.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/strip/StripDrawing.hpp"

namespace vz {

namespace {

using M = StripMetrics;

// The chip for assistive technology: one heading, its icon and name not read apart.
class StripAppChipAccessible final : public QAccessibleWidget {
  public:
    explicit StripAppChipAccessible(QWidget* chip)
        : QAccessibleWidget(chip, QAccessible::Heading) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* chipAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("vz::StripAppChip") && object != nullptr &&
        object->isWidgetType()) {
        return new StripAppChipAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

void installChipAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(chipAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace

StripAppChip::StripAppChip(const std::string& name, const QIcon& icon, StripLayout::ChipStyle style,
                           QWidget* parent)
    : StripWidget(parent), name_(name), icon_(icon), style_(style) {
    installChipAccessibility();
    refresh();
}

void StripAppChip::set(const std::string& name, const QIcon& icon, StripLayout::ChipStyle style) {
    name_ = name;
    icon_ = icon;
    style_ = style;
    refresh();
}

void StripAppChip::environmentChanged() {
    refresh();
}

void StripAppChip::refresh() {
    const QString name = DisplayText::line(name_);
    setAccessibleName(name + QStringLiteral(" commands"));
    setToolTip(DisplayText::toolTip(name));
    setFixedSize(sizeHint());
    update();
}

double StripAppChip::nameWidth() const {
    if (!showsName()) {
        return 0;
    }
    return StripLayout::appChipNameWidth(name_, environment().monospaced(), environment().measure);
}

QSize StripAppChip::sizeHint() const {
    double width = M::appIconSize;
    if (showsName()) {
        width += M::appChipSpacing + nameWidth();
    }
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(M::buttonHeight));
}

void StripAppChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const StripPalette& palette = stripPalette();
    const QRectF iconFrame(0, (height() - M::appIconSize) / 2, M::appIconSize, M::appIconSize);
    if (!icon_.isNull()) {
        const qreal ratio = devicePixelRatioF();
        const int pixels = static_cast<int>(std::lround(M::appIconSize * ratio));
        QPixmap pixmap = icon_.pixmap(QSize(pixels, pixels));
        pixmap.setDevicePixelRatio(ratio);
        p.drawPixmap(iconFrame, pixmap, QRectF(pixmap.rect()));
    } else {
        StripDrawing::fill(p, iconFrame, M::appIconRadius, StripDrawing::color(palette.selection));
        const double pad = placeholderPadding;
        QtSymbols::paint(p, "app.dashed", iconFrame.adjusted(pad, pad, -pad, -pad),
                         StripDrawing::color(palette.accent));
    }
    if (showsName()) {
        const QFont font = StripText::font(M::appNameFont(environment().monospaced()));
        const double left = M::appIconSize + M::appChipSpacing;
        const double width = nameWidth();
        const QString name = DisplayText::line(name_);
        const QFontMetricsF metrics(font);
        const QString shown = metrics.horizontalAdvance(name) > width + 0.5
                                  ? metrics.elidedText(name, Qt::ElideRight, width)
                                  : name;
        p.setFont(font);
        p.setPen(StripDrawing::color(palette.label));
        p.drawText(QRectF(left, 0, width + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
}

}  // namespace vz
