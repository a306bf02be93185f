/*
 * Draws the strip's leading app chip: an icon square, then the name when the style shows it. The
 * icon comes from the shared `QtAppIcon` cache, which may still be drawing it. `picture` records
 * that in `waiting_`, and the cache's `drawn` signal repaints a waiting chip so the icon replaces
 * the placeholder. `refresh` runs on construction, on `set` and on environment changes, and resets
 * the accessible name, tooltip and fixed size. A factory installed once per process presents the
 * chip to assistive technology as one heading with no children.
 */
#include "ui/strip/StripAppChip.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/panel/StripMetrics.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/QtAppIcon.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/strip/StripDrawing.hpp"

namespace vz {

namespace {

using M = StripMetrics;

// The chip for assistive technology: one heading, its icon and name not read apart.
class StripAppChipAccessible final : public QAccessibleWidget {
  public:
    // Gives the chip the heading role.
    explicit StripAppChipAccessible(QWidget* chip)
        : QAccessibleWidget(chip, QAccessible::Heading) {}

    // Reports no children, so the icon and the name are not exposed as separate elements.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// Qt calls this for each object that needs an accessible interface. It answers only for this
// chip's class name and returns null for everything else.
QAccessibleInterface* chipAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("vz::StripAppChip") && object != nullptr &&
        object->isWidgetType()) {
        return new StripAppChipAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

void installChipAccessibility() {
    // A function-local static runs its initialiser once, so the first chip installs the factory
    // and later chips do not install it again.
    static const bool installed = [] {
        QAccessible::installFactory(chipAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace

StripAppChip::StripAppChip(const std::string& name, std::optional<AppIcon> icon,
                           StripLayout::ChipStyle style, QWidget* parent)
    : StripWidget(parent), name_(name), icon_(std::move(icon)), style_(style) {
    installChipAccessibility();
    // Any icon finishing triggers this, but only chips that last drew the placeholder while
    // waiting repaint; paintEvent then asks again and picks up the new image.
    connect(&QtAppIcon::shared(), &QtAppIcon::drawn, this, [this] {
        if (waiting_) {
            update();
        }
    });
    refresh();
}

void StripAppChip::set(const std::string& name, std::optional<AppIcon> icon,
                       StripLayout::ChipStyle style) {
    name_ = name;
    icon_ = std::move(icon);
    style_ = style;
    refresh();
}

void StripAppChip::environmentChanged() {
    refresh();
}

void StripAppChip::refresh() {
    // The icon is asked for now, so that it is being drawn by the time the chip is.
    picture();
    const QString name = DisplayText::line(name_);
    setAccessibleName(name + QStringLiteral(" commands"));
    setToolTip(DisplayText::toolTip(name));
    setFixedSize(sizeHint());
    update();
}

QImage StripAppChip::picture() const {
    // The request is in device pixels so the image stays sharp on dense screens; at a ratio of 2
    // it is twice M::appIconSize, rounded to the nearest pixel.
    const int pixels = static_cast<int>(std::lround(M::appIconSize * devicePixelRatioF()));
    const QtAppIcon::Picture picture = QtAppIcon::shared().picture(icon_, pixels);
    // Set on every call, including calls from const methods such as showsIcon, hence mutable; it
    // reflects the last request only.
    waiting_ = picture.pending;
    return picture.image;
}

bool StripAppChip::showsIcon() const {
    return !picture().isNull();
}

double StripAppChip::nameWidth() const {
    if (!showsName()) {
        return 0;
    }
    return StripLayout::appChipNameWidth(name_, environment().monospaced(), environment().measure);
}

QSize StripAppChip::sizeHint() const {
    // The icon square is always counted; the name adds its spacing and width only in the full
    // style with a name.
    double width = M::appIconSize;
    if (showsName()) {
        width += M::appChipSpacing + nameWidth();
    }
    // Rounds the width up so the name's fractional width is not clipped; the height is the strip's
    // button height.
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(M::buttonHeight));
}

void StripAppChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const StripPalette& palette = stripPalette();
    const QRectF iconFrame(0, (height() - M::appIconSize) / 2, M::appIconSize, M::appIconSize);
    if (const QImage shown = picture(); !shown.isNull()) {
        const qreal ratio = devicePixelRatioF();
        // The image is in device pixels, so dividing by the ratio gives its size in layout units;
        // it is centred in the icon square rather than stretched.
        QRectF target(QPointF(), QSizeF(shown.width() / ratio, shown.height() / ratio));
        target.moveCenter(iconFrame.center());
        p.drawImage(target, shown);
    } else {
        // Placeholder for an icon that is missing or still being drawn.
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
        // Elides only when the text is more than half a point wider than its laid-out width, so
        // rounding differences leave the name whole.
        const QString shown = metrics.horizontalAdvance(name) > width + 0.5
                                  ? DisplayText::elided(name, metrics, width)
                                  : name;
        p.setFont(font);
        p.setPen(StripDrawing::color(palette.label));
        // One extra unit of width keeps the last glyph from being clipped at a fractional edge.
        p.drawText(QRectF(left, 0, width + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
}

}  // namespace vz
