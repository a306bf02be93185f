#include "ui/settings/SettingsSwitch.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "ui/design/QtColors.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

SettingsSwitch::SettingsSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    knob_ = SettingsMotion::value(
        0.0, [this] { update(); }, this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

SettingsSwitch::~SettingsSwitch() = default;

QSize SettingsSwitch::sizeHint() const {
    // Room for the focus ring around the track.
    return QSize(static_cast<int>(trackWidth) + 4, static_cast<int>(trackHeight) + 4);
}

double SettingsSwitch::knobPosition() const {
    return knob_->value().toDouble();
}

void SettingsSwitch::finishAnimation() {
    knob_->finish();
}

void SettingsSwitch::checkStateSet() {
    QAbstractButton::checkStateSet();
    slide();
}

void SettingsSwitch::nextCheckState() {
    // A click or Space changes the state here, where Qt does not call checkStateSet(); whoever
    // hears of the change may answer with a state of its own, or take the switch away.
    const QPointer<SettingsSwitch> alive(this);
    QAbstractButton::nextCheckState();
    if (alive) {
        slide();
    }
}

void SettingsSwitch::slide() {
    knob_->setTarget(isChecked() ? 1.0 : 0.0,
                     isVisible() ? SettingsMotion::move(reduceMotion_) : std::nullopt);
}

bool SettingsSwitch::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void SettingsSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const SettingsLook look = SettingsLook::of(this);
    const auto& colors = look.colors();
    const QRectF track(QPointF((width() - trackWidth) / 2, (height() - trackHeight) / 2),
                       QSizeF(trackWidth, trackHeight));
    const double radius = trackHeight / 2;
    const double on = knobPosition();
    if (!isEnabled()) {
        painter.setOpacity(SettingsKit::disabledOpacity);
    }

    // The track: the line colour when off, blending to the accent as the knob slides.
    const QColor off = QtColors::color(colors.line);
    const QColor accent = QtColors::color(colors.accent);
    const auto mix = [on](double a, double b) { return a + (b - a) * on; };
    const QColor fill = QColor::fromRgbF(static_cast<float>(mix(off.redF(), accent.redF())),
                                         static_cast<float>(mix(off.greenF(), accent.greenF())),
                                         static_cast<float>(mix(off.blueF(), accent.blueF())));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);
    if (look.increasedContrast) {
        painter.setPen(QPen(QtColors::color(colors.ink), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

    // The knob.
    const double side = trackHeight - 2 * knobInset;
    const double travel = trackWidth - 2 * knobInset - side;
    const QRectF knob(track.left() + knobInset + travel * on, track.top() + knobInset, side, side);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(QColor(Qt::white));
    painter.drawEllipse(knob);

    // The ring shows for focus that came from the keyboard.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setOpacity(1);
        painter.setPen(QPen(QtColors::color(colors.accent, 0.6), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    }
}

}  // namespace vz
