/*
 * Draws the product wordmark: a rounded key cap with an offset shadow, then the letters as cubic
 * Bézier strokes built from the core wordmark description. `fittedFrame` centres the wordmark's
 * fitted size in the given area, `transform` maps view-box units onto a canvas of a given width
 * with scale and slant, and `paint` joins the two by moving that transform to the frame's corner
 * before filling and stroking. The widget only stores its colours and repaints through the same
 * static `paint`.
 */
#include "ui/settings/VuviduzoWordmarkView.hpp"

#include <QPainter>
#include <QPainterPath>

#include "core/settings/VuviduzoWordmark.hpp"
#include "ui/design/QtColors.hpp"

namespace vz {

namespace {

using Wordmark = VuviduzoWordmark;

QPointF qt(const Point& p) {
    return {p.x, p.y};
}

// Each element either starts a new subpath or adds a cubic curve from the current point; any kind
// other than move is read as a cubic.
QPainterPath strokePath(const std::string& stroke) {
    QPainterPath path;
    for (const auto& element : Wordmark::path(stroke)) {
        if (element.kind == Wordmark::Element::Kind::move) {
            path.moveTo(qt(element.to));
        } else {
            path.cubicTo(qt(element.control1), qt(element.control2), qt(element.to));
        }
    }
    return path;
}

// `down` shifts the cap vertically in view-box units: the shadow passes the shadow offset, the
// face passes 0.
QPainterPath keyCap(double down) {
    QPainterPath path;
    const Rect& cap = Wordmark::keyCap;
    path.addRoundedRect(QRectF(cap.x, cap.y + down, cap.width, cap.height), Wordmark::keyCapRadius,
                        Wordmark::keyCapRadius);
    return path;
}

}  // namespace

VuviduzoWordmarkView::VuviduzoWordmarkView(BrandBackdrop::Colors colors, QWidget* parent)
    : QWidget(parent), colors_(colors) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void VuviduzoWordmarkView::setColors(const BrandBackdrop::Colors& colors) {
    // Repaints only when the colours really differ, so setting the same colours again costs
    // nothing.
    if (!(colors_ == colors)) {
        colors_ = colors;
        update();
    }
}

// QTransform's arguments are m11, m12, m21, m22, dx, dy, so x' = s·x − s·slant·y + s·(shift − box
// x) and y' = s·y − s·box y; with no slant and s = 1 it is just a move by minus the view-box
// origin.
QTransform VuviduzoWordmarkView::transform(double width) {
    const double s = Wordmark::scale(width);
    // (x, y) ↦ ((x + shift − slant·y − box x)·s, (y − box y)·s), as VuviduzoWordmark::slanted.
    return {s,
            0,
            -s * Wordmark::slant,
            s,
            s * (Wordmark::slantShift - Wordmark::viewBox.x),
            -s * Wordmark::viewBox.y};
}

QRectF VuviduzoWordmarkView::fittedFrame(const QRectF& area) {
    const Size size = Wordmark::fitted(Size{area.width(), area.height()});
    return {area.left() + (area.width() - size.width) / 2,
            area.top() + (area.height() - size.height) / 2, size.width, size.height};
}

void VuviduzoWordmarkView::paint(QPainter& painter, const QRectF& area,
                                 const BrandBackdrop::Colors& colors) {
    const QRectF frame = fittedFrame(area);
    // An area with no width or no height gives an empty frame, and nothing is drawn.
    if (frame.isEmpty()) {
        return;
    }
    // The paths are mapped before they are stroked, so the transform does not scale pen widths;
    // they are multiplied by `s` here to match.
    const double s = Wordmark::scale(frame.width());
    QTransform f = transform(frame.width());
    // The translation is applied after the slant and scale, so the canvas-origin mapping is moved
    // to the frame's top-left corner.
    f *= QTransform::fromTranslate(frame.left(), frame.top());

    // `paint` is static and may draw into another widget's painter, so the hint is set between
    // save and restore and does not stay on that painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The key cap: its shadow, its face, its outline.
    painter.fillPath(f.map(keyCap(Wordmark::keyCapShadowOffset)),
                     QtColors::color(colors.cap, Wordmark::keyCapShadowOpacity));
    const QPainterPath cap = f.map(keyCap(0));
    painter.fillPath(cap, QtColors::color(colors.capFill));
    painter.strokePath(cap, QPen(QtColors::color(colors.cap), Wordmark::capOutlineWidth * s));

    // The letters.
    QPen letter(QtColors::color(colors.letter), Wordmark::letterWidth * s, Qt::SolidLine,
                Qt::RoundCap, Qt::RoundJoin);
    letter.setMiterLimit(10);
    for (const auto& stroke : Wordmark::strokes()) {
        painter.strokePath(f.map(strokePath(stroke)), letter);
    }
    painter.restore();
}

void VuviduzoWordmarkView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, QRectF(rect()), colors_);
}

}  // namespace vz
