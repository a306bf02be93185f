/*
 * Turns the display settings' dark and contrast choices into a Qt palette and installs it as the
 * application's. The constructor subscribes to the settings and applies the current look at once.
 * apply saves the application's palette once, before its first change, notes the look as two
 * properties on the application object, and sets the built palette. applied reads those properties
 * back, so a repeated look is skipped. reset clears the properties and restores the saved palette;
 * the destructor unsubscribes, then resets.
 */
#include "ui/design/ApplicationPalette.hpp"

#include <QApplication>
#include <QVariant>

#include "core/design/ZezizIdu.hpp"
#include "ui/design/QtColors.hpp"

namespace vz {

namespace {

// Where the applied look is noted: on the application object, for views that are not yet in a
// window to read.
constexpr const char* darkProperty = "vuviduzoDark";
constexpr const char* contrastProperty = "vuviduzoIncreasedContrast";
// Disabled texts are dimmed as the settings' disabled labels are.
constexpr double disabledTextOpacity = 0.5;

// One saved palette shared by every instance and static call: empty until the first apply, and
// never cleared, so a reset followed by a new apply still restores the very first palette.
std::optional<QPalette>& originalPalette() {
    static std::optional<QPalette> palette;
    return palette;
}

}  // namespace

ApplicationPalette::ApplicationPalette(DisplaySettings& display) : display_(display) {
    const auto follow = [this] {
        apply(Look{display_.darkAppearance(), display_.increaseContrast()});
    };
    observer_ = display_.addObserver([follow](DisplaySettings::Change change) {
        // Any other change re-reads both flags; apply drops the ones that leave the look
        // unchanged.
        if (change != DisplaySettings::Change::systemColors) {
            follow();
        }
    });
    // Applies the current look now, so the palette is right before any change arrives.
    follow();
}

ApplicationPalette::~ApplicationPalette() {
    // Unsubscribes first, so no change notice can reapply a look after the reset.
    display_.removeObserver(observer_);
    reset();
}

QPalette ApplicationPalette::palette(Look look, QPalette base) {
    const auto& colors = DesignTokens::ZezizIdu::Colors::colors(look.dark, look.increasedContrast);
    const QColor canvas = QtColors::color(colors.canvas);
    const QColor surface = QtColors::color(colors.surface);
    const QColor ink = QtColors::color(colors.ink);
    const QColor secondary = QtColors::color(colors.secondary);
    const QColor accent = QtColors::color(colors.accent);
    const QColor line = QtColors::color(colors.line);
    // The bevels the platform's style draws: lighter and darker than a button's face.
    const QColor light = look.dark ? QtColors::color(colors.selection) : QColor(Qt::white);
    // darker(160) divides the colour's brightness by 1.6, so a canvas value of 80 gives a bevel of
    // 50.
    const QColor dark = look.dark ? canvas.darker(160) : line.darker(130);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        base.setColor(group, QPalette::Window, canvas);
        base.setColor(group, QPalette::Base, surface);
        base.setColor(group, QPalette::AlternateBase, canvas);
        base.setColor(group, QPalette::Button, surface);
        base.setColor(group, QPalette::ToolTipBase, surface);
        base.setColor(group, QPalette::Light, light);
        base.setColor(group, QPalette::Midlight, look.dark ? line : canvas);
        base.setColor(group, QPalette::Mid, line);
        base.setColor(group, QPalette::Dark, dark);
        base.setColor(group, QPalette::Shadow, dark.darker(150));
        base.setColor(group, QPalette::Highlight, accent);
        base.setColor(group, QPalette::HighlightedText, QtColors::color(colors.onAccent()));
        base.setColor(group, QPalette::Link, accent);
        base.setColor(group, QPalette::LinkVisited, accent);
        base.setColor(group, QPalette::BrightText, look.dark ? ink : QColor(Qt::white));
        base.setColor(group, QPalette::PlaceholderText, secondary);
        base.setColor(group, QPalette::ToolTipText, ink);
        // Only the Disabled group dims its texts, to half of ink's opacity; Active and Inactive
        // keep ink whole.
        const QColor text =
            group == QPalette::Disabled ? QtColors::color(colors.ink, disabledTextOpacity) : ink;
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            base.setColor(group, role, text);
        }
    }
    return base;
}

void ApplicationPalette::apply(Look look) {
    // An empty optional never equals a look, so the first call always goes on.
    if (applied() == look) {
        return;
    }
    // Taken before the first setPalette, so it holds the palette that was in place before any
    // look.
    if (!originalPalette()) {
        originalPalette() = QApplication::palette();
    }
    qApp->setProperty(darkProperty, look.dark);
    qApp->setProperty(contrastProperty, look.increasedContrast);
    // Built over the current palette, so the brushes keep their other properties.
    QApplication::setPalette(palette(look, QApplication::palette()));
}

std::optional<ApplicationPalette::Look> ApplicationPalette::applied() {
    if (qApp == nullptr) {
        return std::nullopt;
    }
    const QVariant dark = qApp->property(darkProperty);
    // Unset before the first apply and after reset.
    if (!dark.isValid()) {
        return std::nullopt;
    }
    return Look{dark.toBool(), qApp->property(contrastProperty).toBool()};
}

void ApplicationPalette::reset() {
    // With no look applied, reset returns at once and leaves a palette set by other code as it is.
    if (qApp == nullptr || !applied()) {
        return;
    }
    qApp->setProperty(darkProperty, QVariant());
    qApp->setProperty(contrastProperty, QVariant());
    if (originalPalette()) {
        QApplication::setPalette(*originalPalette());
    }
}

}  // namespace vz
