/*
 * Shows a spinning twelve-spoke indicator centred above one line of text while the app's menus are
 * read. A timer owned by the widget advances phase_ one spoke per tick, running only between show
 * and hide so a hidden page costs nothing. Each repaint shades every spoke by how far it trails
 * the phase.
 */
#include "ui/editor/MenuPickReading.hpp"

#include <QPainter>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "core/design/WindowDesign.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

namespace {

constexpr double spacing = 8;

const DesignTokens::TypeToken& textType() {
    return DesignTokens::WindowType::help;
}

}  // namespace

MenuPickReading::MenuPickReading(const QString& text, QWidget* parent)
    : QWidget(parent), text_(text), spin_(new QTimer(this)) {
    setAccessibleName(text_);
    // The indicator steps one spoke at a time, as a system's small progress indicator does.
    spin_->setInterval(static_cast<int>(std::lround(turn * 1000 / spokes)));
    connect(spin_, &QTimer::timeout, this, [this] {
        phase_ = (phase_ + 1) % spokes;
        update();
    });
}

void MenuPickReading::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    spin_->start();
}

void MenuPickReading::hideEvent(QHideEvent* event) {
    spin_->stop();
    QWidget::hideEvent(event);
}

void MenuPickReading::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const auto& colors = SettingsLook::of(this).colors();
    const double textHeight = QtFonts::lineHeight(textType());
    const double block = indicatorSide + spacing + textHeight;
    // The indicator and text are centred as one block. With a height of 200 and a 16-pixel text
    // line, the block is 16 + 8 + 16 = 40, its top is at 80, and the indicator's centre is at 88.
    const QPointF centre(width() / 2.0, (height() - block) / 2 + indicatorSide / 2);

    const double outer = indicatorSide / 2;
    const double inner = outer * 0.45;
    QPen pen(QtColors::color(colors.secondary), 1.6, Qt::SolidLine, Qt::RoundCap);
    for (int spoke = 0; spoke < spokes; ++spoke) {
        // The leading spoke is the darkest; those behind it fade.
        const int behind = (phase_ - spoke + spokes) % spokes;
        pen.setColor(QtColors::color(colors.secondary, 1.0 - 0.8 * behind / (spokes - 1.0)));
        p.setPen(pen);
        // Subtracting a quarter turn puts spoke 0 at twelve o'clock; with y growing downwards,
        // spokes advance clockwise.
        const double angle = 2 * std::numbers::pi * spoke / spokes - std::numbers::pi / 2;
        const QPointF direction(std::cos(angle), std::sin(angle));
        p.drawLine(centre + direction * inner, centre + direction * outer);
    }

    p.setFont(QtFonts::font(textType()));
    p.setPen(QtColors::color(colors.secondary));
    // The text line starts one spacing below the indicator's bottom edge.
    p.drawText(QRectF(0, centre.y() + outer + spacing, width(), textHeight), Qt::AlignCenter,
               text_);
}

}  // namespace vz
