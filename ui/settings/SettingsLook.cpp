#include "ui/settings/SettingsLook.hpp"

#include <QVariant>
#include <QWidget>

#include "ui/design/QtColors.hpp"

namespace vz {

namespace {

constexpr const char* lookProperty = "vuviduzoSettingsLook";
constexpr int darkBit = 1;
constexpr int contrastBit = 2;

}  // namespace

SettingsLook SettingsLook::of(const QWidget* widget) {
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        const QVariant bits = at->property(lookProperty);
        if (bits.isValid()) {
            const int value = bits.toInt();
            return SettingsLook{(value & darkBit) != 0, (value & contrastBit) != 0};
        }
    }
    const QColor window = widget != nullptr ? widget->palette().color(QPalette::Window)
                                            : QPalette().color(QPalette::Window);
    return SettingsLook{window.lightnessF() < 0.5, false};
}

QPalette SettingsLook::palette(SettingsLook look, QPalette base) {
    const auto& colors = look.colors();
    const QColor ink = QtColors::color(colors.ink);
    const QColor secondary = QtColors::color(colors.secondary);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        base.setColor(group, QPalette::Window, QtColors::color(colors.canvas));
        base.setColor(group, QPalette::Base, QtColors::color(colors.surface));
        base.setColor(group, QPalette::AlternateBase, QtColors::color(colors.canvas));
        base.setColor(group, QPalette::Button, QtColors::color(colors.surface));
        base.setColor(group, QPalette::WindowText, ink);
        base.setColor(group, QPalette::Text, ink);
        base.setColor(group, QPalette::ButtonText, ink);
        base.setColor(group, QPalette::PlaceholderText, secondary);
        base.setColor(group, QPalette::Highlight, QtColors::color(colors.accent));
        base.setColor(group, QPalette::HighlightedText, QtColors::color(colors.surface));
        base.setColor(group, QPalette::Mid, QtColors::color(colors.line));
        base.setColor(group, QPalette::ToolTipBase, QtColors::color(colors.surface));
        base.setColor(group, QPalette::ToolTipText, ink);
    }
    base.setColor(QPalette::Disabled, QPalette::Window, QtColors::color(colors.canvas));
    base.setColor(QPalette::Disabled, QPalette::Base, QtColors::color(colors.surface));
    base.setColor(QPalette::Disabled, QPalette::Button, QtColors::color(colors.surface));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        base.setColor(QPalette::Disabled, role, QtColors::color(colors.ink, 0.35));
    }
    return base;
}

void SettingsLook::apply(QWidget* root, SettingsLook look) {
    root->setProperty(lookProperty,
                      (look.dark ? darkBit : 0) | (look.increasedContrast ? contrastBit : 0));
    root->setPalette(palette(look, root->palette()));
    root->update();
    for (QWidget* child : root->findChildren<QWidget*>()) {
        child->update();
    }
}

}  // namespace vz
