/*
 * Draws a custom-painted button for the palette's create action: a rounded face, a chevron showing
 * the expanded state, and the button's text. The caller drives expansion through setExpanded,
 * which also swaps the accessible description between "expanded" and "collapsed"; hover is tracked
 * by the enter and leave events, and paint reads the pressed, focus and hover states to choose
 * colours. sizeHint adds padding, chevron, spacing and the text width measured with the same type
 * token paint draws with, so the fixed size fits the text.
 */
#include "ui/editor/EditorCreateButton.hpp"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/design/ZezizIdu.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

namespace {

const DesignTokens::TypeToken& createTitleType() {
    return DesignTokens::ZezizIdu::TypeScale::body;
}

}  // namespace

EditorCreateButton::EditorCreateButton(QWidget* parent) : QAbstractButton(parent) {
    setText(QStringLiteral("Create a custom command…"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover, true);
    setToolTip(QStringLiteral("Your own command: keys, a link, an app or a script"));
    setAccessibleDescription(QStringLiteral("collapsed"));
}

void EditorCreateButton::setExpanded(bool expanded) {
    expanded_ = expanded;
    setAccessibleDescription(expanded ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
    update();
}

QSize EditorCreateButton::sizeHint() const {
    // e.g. text 150 wide gives 2 × 14 + 12 + 8 + 150 = 198 by 32.
    const double width = 2 * paddingH + chevronSide + spacing +
                         std::ceil(QtFonts::textWidth(text(), createTitleType()));
    return {static_cast<int>(std::ceil(width)), static_cast<int>(height)};
}

void EditorCreateButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const auto& colors = SettingsLook::of(this).colors();
    // Inset by half a pixel so the 1-pixel outline falls on whole pixels inside the widget and is
    // not cut at its edge.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(face, radius, radius);
    // The face takes the selection colour only while pressed; the outline takes the accent while
    // focused or hovered, else the line colour.
    p.fillPath(shape, QtColors::color(isDown() ? colors.selection : colors.surface));
    p.setPen(QPen(QtColors::color(hasFocus() || hovered_ ? colors.accent : colors.line), 1));
    p.drawPath(shape);

    double left = face.left() + paddingH;
    const double mid = face.center().y();
    QtSymbols::paint(p, expanded_ ? "chevron.down" : "chevron.right",
                     QRectF(left, mid - chevronSide / 2, chevronSide, chevronSide),
                     QtColors::color(colors.secondary));
    left += chevronSide + spacing;
    p.setFont(QtFonts::font(createTitleType()));
    p.setPen(QtColors::color(colors.ink));
    p.drawText(QRectF(left, face.top(), face.right() - left, face.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text());
}

// The hover flag is set and a repaint asked for, and the base handler still runs.
void EditorCreateButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void EditorCreateButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace vz
