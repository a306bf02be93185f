/*
 * Draws and hit-tests a fixed-size chip that shows one symbol centred on a rounded face. setFace
 * stores the symbol and label and copies the label into the tooltip and the name for assistive
 * technology. Enter and leave events flip the hover flag. paintEvent turns the press and hover
 * flags into a StripButtonState and asks the strip palette for the fill and border. Each change of
 * face or hover state calls update, so the next paint shows it.
 */
#include "ui/live/StripIconChip.hpp"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/design/DesignTokens.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtSymbols.hpp"

namespace vz {

namespace {

// The box the 14-point symbol is drawn in.
constexpr double symbolSide = 17;

}  // namespace

StripIconChip::StripIconChip(std::string systemImage, std::string label, QWidget* parent)
    : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // The size is fixed so that no layout can stretch the chip. setFace runs last, so the tooltip
    // and accessible name are set from the start.
    setFixedSize(chipWidth, chipHeight);
    setFace(std::move(systemImage), std::move(label));
}

void StripIconChip::setFace(std::string systemImage, std::string label) {
    systemImage_ = std::move(systemImage);
    label_ = std::move(label);
    const QString text = QtText::toQString(label_);
    setToolTip(text);
    setAccessibleName(text);
    update();
}

void StripIconChip::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void StripIconChip::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// Only points inside the rounded outline count as hits, so a press in a clipped corner does not
// click.
bool StripIconChip::hitButton(const QPoint& pos) const {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), DesignTokens::Radius::chip, DesignTokens::Radius::chip);
    return shape.contains(QPointF(pos));
}

void StripIconChip::paintEvent(QPaintEvent*) {
    const StripPalette& palette = stripPalette();
    const StripButtonState state = isDown()    ? StripButtonState::pressed
                                   : hovering_ ? StripButtonState::hovered
                                               : StripButtonState::normal;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = DesignTokens::Radius::chip;
    const QRectF bounds(rect());
    QPainterPath face;
    face.addRoundedRect(bounds, radius, radius);
    // A palette may give no fill for a state; the face is then left clear.
    if (const auto fill = palette.fill(state)) {
        painter.fillPath(face, QtColors::color(*fill));
    }
    if (palette.buttonBorder) {
        const double line = DesignTokens::Line::hairline;
        // The stroke is centred on its path, so the path is inset by half a line to keep the whole
        // hairline inside the widget. The radius shrinks by the same amount so the curve stays
        // concentric with the fill.
        QPainterPath edge;
        edge.addRoundedRect(bounds.adjusted(line / 2, line / 2, -line / 2, -line / 2),
                            radius - line / 2, radius - line / 2);
        painter.strokePath(edge, QPen(QtColors::color(*palette.buttonBorder), line));
    }
    // On the 32 by 48 chip the centre is (16, 24), so the 17-point box spans x 7.5 to 24.5 and y
    // 15.5 to 32.5.
    const QRectF symbol(bounds.center().x() - symbolSide / 2, bounds.center().y() - symbolSide / 2,
                        symbolSide, symbolSide);
    QtSymbols::paint(painter, systemImage_, symbol, QtColors::color(palette.label));
}

}  // namespace vz
