#include "ui/settings/VuviduzoWordmarkView.hpp"

#include <QPainter>
#include <QPainterPath>

#include "core/settings/VuviduzoWordmark.hpp"
#include "ui/design/QtColors.hpp"

namespace vz {

namespace {

using W = VuviduzoWordmark;

QPointF qt(const Point& p) {
    return {p.x, p.y};
}

QPainterPath strokePath(const std::string& stroke) {
    QPainterPath path;
    for (const auto& element : W::path(stroke)) {
        if (element.kind == W::Element::Kind::move) {
            path.moveTo(qt(element.to));
        } else {
            path.cubicTo(qt(element.control1), qt(element.control2), qt(element.to));
        }
    }
    return path;
}

QPainterPath glyphPath() {
    QPainterPath path;
    for (const auto& line : W::glyphLines()) {
        path.moveTo(qt(line.from));
        path.lineTo(qt(line.to));
    }
    for (const auto& circle : W::glyphCircles()) {
        path.addEllipse(QRectF(circle.x, circle.y, circle.width, circle.height));
    }
    return path;
}

QPainterPath keyCap(double down) {
    QPainterPath path;
    const Rect& cap = W::keyCap;
    path.addRoundedRect(QRectF(cap.x, cap.y + down, cap.width, cap.height), W::keyCapRadius,
                        W::keyCapRadius);
    return path;
}

}  // namespace

VuviduzoWordmarkView::VuviduzoWordmarkView(BrandBackdrop::Colors colors, QWidget* parent)
    : QWidget(parent), colors_(colors) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void VuviduzoWordmarkView::setColors(const BrandBackdrop::Colors& colors) {
    if (!(colors_ == colors)) {
        colors_ = colors;
        update();
    }
}

QTransform VuviduzoWordmarkView::transform(double width) {
    const double s = W::scale(width);
    // (x, y) ↦ ((x + shift − slant·y − box x)·s, (y − box y)·s), as VuviduzoWordmark::slanted.
    return {s, 0, -s * W::slant, s, s * (W::slantShift - W::viewBox.x), -s * W::viewBox.y};
}

QRectF VuviduzoWordmarkView::fittedFrame(const QRectF& area) {
    const Size size = W::fitted(Size{area.width(), area.height()});
    return {area.left() + (area.width() - size.width) / 2,
            area.top() + (area.height() - size.height) / 2, size.width, size.height};
}

void VuviduzoWordmarkView::paint(QPainter& painter, const QRectF& area,
                                 const BrandBackdrop::Colors& colors) {
    const QRectF frame = fittedFrame(area);
    if (frame.isEmpty()) {
        return;
    }
    const double s = W::scale(frame.width());
    QTransform f = transform(frame.width());
    f *= QTransform::fromTranslate(frame.left(), frame.top());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The key cap: its shadow, its face, its outline.
    painter.fillPath(f.map(keyCap(W::keyCapShadowOffset)),
                     QtColors::color(colors.cap, W::keyCapShadowOpacity));
    const QPainterPath cap = f.map(keyCap(0));
    painter.fillPath(cap, QtColors::color(colors.capFill));
    painter.strokePath(cap, QPen(QtColors::color(colors.cap), W::capOutlineWidth * s));

    // The letters.
    QPen letter(QtColors::color(colors.letter), W::letterWidth * s, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin);
    letter.setMiterLimit(10);
    for (const auto& stroke : W::strokes()) {
        painter.strokePath(f.map(strokePath(stroke)), letter);
    }

    // The command-key glyph, last.
    QPen glyph(QtColors::color(colors.cap), W::glyphWidth * s, Qt::SolidLine, Qt::RoundCap,
               Qt::MiterJoin);
    glyph.setMiterLimit(10);
    const QTransform at = QTransform::fromTranslate(W::glyphCentre.x, W::glyphCentre.y) * f;
    painter.strokePath(at.map(glyphPath()), glyph);
    painter.restore();
}

void VuviduzoWordmarkView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, QRectF(rect()), colors_);
}

}  // namespace vz
