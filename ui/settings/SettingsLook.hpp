#pragma once

#include <QPalette>

#include "core/design/WindowPalette.hpp"
#include "core/design/ZezizIdu.hpp"
#include "core/settings/SettingsKit.hpp"

class QWidget;

namespace vz {

// The appearance a settings view is drawn in: the colour scheme and the contrast. A settings
// window (or a page, or a test) sets it once on its root with `apply`; every kit view reads it
// from its nearest ancestor that carries one, else from the brightness of its palette.
struct SettingsLook {
    bool dark = false;
    bool increasedContrast = false;

    const DesignTokens::ZezizIdu::Colors& colors() const {
        return DesignTokens::ZezizIdu::Colors::colors(dark, increasedContrast);
    }
    const WindowPalette& statusColors() const {
        return WindowPalette::palette(dark, increasedContrast);
    }
    SettingsKit::CardColors card() const { return settingsCardColors(dark, increasedContrast); }

    static SettingsLook of(const QWidget* widget);
    // Sets the look on a root widget: its palette takes the window palette's colours (so that
    // the platform's own controls inside fit), and everything inside redraws.
    static void apply(QWidget* root, SettingsLook look);
    // The Qt palette of a look, over the application's.
    static QPalette palette(SettingsLook look, QPalette base);

    bool operator==(const SettingsLook&) const = default;
};

}  // namespace vz
