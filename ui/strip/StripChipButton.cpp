/*
 * A rounded chip button whose clickable area reaches beyond its visible face. `reach` derives an
 * outset from the face width and the environment's touch target side, and the widget grows by it
 * on every side. `refresh` recomputes the face colour, the reach property read by StripStack and
 * the fixed size. It runs on construction, environment changes, press, release and hover changes,
 * and animates only for press, release and hover. StripSearchButton is a chip with the magnifying
 * glass symbol and a tooltip naming its hot key.
 */
#include "ui/strip/StripChipButton.hpp"

#include <QPainter>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "core/panel/StripMetrics.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/strip/StripChipFace.hpp"
#include "ui/strip/StripDrawing.hpp"
#include "ui/strip/StripFade.hpp"
#include "ui/strip/StripStack.hpp"

namespace vz {

StripChipButton::StripChipButton(const std::string& systemImage, const std::string& label,
                                 QWidget* parent, double width)
    : QAbstractButton(parent), systemImage_(systemImage), width_(width) {
    // Takes the environment of the nearest ancestor that provides one, if any, so the first
    // refresh uses its palette and touch target size; otherwise the default environment stays.
    if (const StripEnvironment* above = StripEnvironmentTarget::above(this)) {
        environment_ = *above;
    }
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    const QString text = DisplayText::line(label);
    setToolTip(DisplayText::toolTip(text));
    setAccessibleName(text);
    // The fade repaints the widget on each step toward its target colour.
    fill_ = new StripFade(
        QColor(), [this] { update(); }, this);
    connect(this, &QAbstractButton::pressed, this, [this] { refresh(true); });
    connect(this, &QAbstractButton::released, this, [this] { refresh(true); });
    refresh(false);
}

void StripChipButton::setEnvironment(const StripEnvironment& environment) {
    environment_ = environment;
    refresh(false);
}

double StripChipButton::reach() const {
    return StripChipFace::hitOutset(width_, environment_.touchTargetSide);
}

QRectF StripChipButton::faceFrame() const {
    const double r = reach();
    // The face is inset by the reach on each side; with a reach of 4 and a width of 60, the face
    // is at (4,4) in a widget 68 wide.
    return QRectF(r, r, width_, StripMetrics::buttonHeight);
}

QSize StripChipButton::sizeHint() const {
    const double r = reach();
    return QSize(static_cast<int>(std::ceil(width_ + 2 * r)),
                 static_cast<int>(std::ceil(StripMetrics::buttonHeight + 2 * r)));
}

void StripChipButton::refresh(bool animated) {
    const StripPalette palette = environment_.palette();
    const RGB& fill = palette.surface(StripChipFace::state(isDown(), hovering_));
    const auto curve = DesignTokens::Motion::stateChange(environment_.reduceMotion());
    // Without an animation the colour jumps straight to the target; the animation curve follows
    // the reduce-motion setting.
    fill_->setTarget(StripDrawing::color(fill),
                     animated ? QtMotion::animation(curve) : std::nullopt);
    // Published as a property so a containing stack can account for the outset.
    setProperty(StripStack::reachProperty, reach());
    setFixedSize(sizeHint());
    update();
}

void StripChipButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    refresh(true);
    QAbstractButton::enterEvent(event);
}

void StripChipButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    refresh(true);
    QAbstractButton::leaveEvent(event);
}

bool StripChipButton::hitButton(const QPoint& pos) const {
    const double r = reach();
    // The hit area is the face grown by the reach, with the corner radius grown by the same amount
    // so its outline stays parallel to the face.
    const QRectF shape = faceFrame().adjusted(-r, -r, r, r);
    return StripDrawing::rounded(shape, DesignTokens::Radius::chip + r).contains(QPointF(pos));
}

void StripChipButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    StripChipFace::paint(p, faceFrame(), systemImage_, fill_->value().value<QColor>(),
                         environment_.palette());
}

StripSearchButton::StripSearchButton(const std::string& hotKeyText, QWidget* parent)
    : StripChipButton("magnifyingglass", accessibilityLabel, parent) {
    setToolTip(QtText::toQString(tooltip(hotKeyText)));
    setAccessibleDescription(QString::fromUtf8(accessibilityHint));
}

std::string StripSearchButton::tooltip(const std::string& hotKeyText) {
    // The hot key text goes through KeyNames before it is put in parentheses.
    return "Search this app\u2019s menus to pin a command (" + KeyNames::label(hotKeyText) + ")";
}

}  // namespace vz
