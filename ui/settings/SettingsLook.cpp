/*
 * Stores a look as bit flags in a dynamic property on a root widget and finds it again by walking
 * up from any widget to the nearest ancestor that carries it. Without one, the program's applied
 * palette decides unless the widget's window set its own palette. Failing that, a dark window
 * colour in the widget's palette means a dark look.
 */
#include "ui/settings/SettingsLook.hpp"

#include <QVariant>
#include <QWidget>

#include "ui/design/ApplicationPalette.hpp"

namespace vz {

namespace {

constexpr const char* lookProperty = "vuviduzoSettingsLook";
constexpr int darkBit = 1;
// The flags combine: a dark, increased-contrast look is stored as 3.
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
    // A view not (yet) in a window that has a look: the program's.
    const auto program = ApplicationPalette::applied();
    // If the window set its own palette, the widget's palette brightness is read below instead,
    // with contrast taken as off.
    if (program && (widget == nullptr || !widget->window()->testAttribute(Qt::WA_SetPalette))) {
        return SettingsLook{program->dark, program->increasedContrast};
    }
    const QColor window = widget != nullptr ? widget->palette().color(QPalette::Window)
                                            : QPalette().color(QPalette::Window);
    return SettingsLook{window.lightnessF() < 0.5, false};
}

QPalette SettingsLook::palette(SettingsLook look, QPalette base) {
    return ApplicationPalette::palette({look.dark, look.increasedContrast}, std::move(base));
}

void SettingsLook::apply(QWidget* root, SettingsLook look) {
    root->setProperty(lookProperty,
                      (look.dark ? darkBit : 0) | (look.increasedContrast ? contrastBit : 0));
    root->setPalette(palette(look, root->palette()));
    root->update();
    // Every descendant repaints, since views that call of() while painting pick up the new bits
    // only then.
    for (QWidget* child : root->findChildren<QWidget*>()) {
        child->update();
    }
}

}  // namespace vz
