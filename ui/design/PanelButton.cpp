/*
 * Paints a panel's small button from the view's strip palette: a faint rounded fill while held
 * down, then the subclass's paintFace over it, so the face always lies on top of the fill.
 */
#include "ui/design/PanelButton.hpp"

#include <QPainter>
#include <QPainterPath>

#include "ui/design/PanelView.hpp"
#include "ui/design/QtColors.hpp"

namespace vz {

namespace {

constexpr double pressedRadius = 5;
constexpr double pressedOpacity = 0.14;

}  // namespace

PanelButton::PanelButton(PanelView* view, QWidget* parent) : QAbstractButton(parent), view_(view) {
    setFocusPolicy(Qt::NoFocus);
}

void PanelButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const StripPalette colors = view_->stripPalette();
    // isDown is true only while the button is held, so an idle or released button gets no fill.
    if (isDown()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), pressedRadius, pressedRadius);
        p.fillPath(shape, QtColors::color(colors.secondaryLabel, pressedOpacity));
    }
    paintFace(p, colors);
}

}  // namespace vz
