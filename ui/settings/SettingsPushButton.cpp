/*
 * Draws a fixed-size push button itself instead of using the platform style. Its size comes from
 * the width of its title in the body type, and it paints a rounded face that is prominent (accent)
 * or plain (surface with a line). A focus ring is drawn over the face and the title is centred in
 * it. Colours are read from the widget's look at paint time.
 */
#include "ui/settings/SettingsPushButton.hpp"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/design/WindowDesign.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

namespace {

// The font and the width measurement both use this token, so the measured width matches the drawn
// text.
const DesignTokens::TypeToken& pushButtonTitleType() {
    return DesignTokens::WindowType::body;
}

}  // namespace

SettingsPushButton::SettingsPushButton(const QString& title, bool prominent, QWidget* parent)
    : QPushButton(title, parent), prominent_(prominent) {
    setFont(QtFonts::font(pushButtonTitleType()));
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SettingsPushButton::sizeHint() const {
    // Text width is rounded up, then padded by 12 on each side and held to at least 64. For
    // example, text 40.3 wide gives 41 + 24 = 65, while text 20 wide gives 44, which is raised to
    // 64. The height is always 24.
    const double width = std::max(
        minimumWidth, std::ceil(QtFonts::textWidth(text(), pushButtonTitleType())) + 2 * paddingH);
    return {static_cast<int>(width), static_cast<int>(height)};
}

void SettingsPushButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const SettingsLook look = SettingsLook::of(this);
    const auto& colors = look.colors();
    // Opacity set here dims everything painted after it, including the face, ring and text.
    p.setOpacity(isEnabled() ? 1.0 : disabledOpacity);

    // Insetting by 1 keeps the 1-px outline from being clipped at the widget's edge.
    const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(face, radius, radius);
    if (prominent_) {
        // The pressed state shows on a prominent button as 0.8 instead of 1.0 in the accent's
        // colour, and on a plain one as a switch to the selection colour.
        p.fillPath(shape, QtColors::color(colors.accent, isDown() ? 0.8 : 1.0));
    } else {
        p.fillPath(shape, QtColors::color(isDown() ? colors.selection : colors.surface));
        p.setPen(QPen(QtColors::color(colors.line), 1));
        p.drawPath(shape);
    }
    if (hasFocus()) {
        p.setPen(QPen(QtColors::color(colors.accent, 0.6), 2));
        p.setBrush(Qt::NoBrush);
        // The ring uses a 2-px pen and radius + 1, so it traces just outside the face's curve.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius + 1, radius + 1);
    }
    p.setFont(font());
    p.setPen(QtColors::color(prominent_ ? colors.onAccent() : colors.ink));
    p.drawText(face, Qt::AlignCenter, text());
}

}  // namespace vz
