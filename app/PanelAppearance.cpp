/*
 * Builds the glass environment a theme-following panel is drawn in. The theme is copied in, the
 * display settings (when given) supply contrast, transparency, motion, OS version and accent, and
 * the theme's appearance then settles dark or light.
 */
#include "app/PanelAppearance.hpp"

#include <QApplication>
#include <QPalette>

namespace vz {

namespace {

// Qt's lightness runs from 0 to 255, so a window colour of lightness 40 counts as dark and one of
// 200 as light.
bool systemLooksDark() {
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

}  // namespace

DesignTokens::Glass::Environment PanelAppearance::environment(const StripTheme& theme,
                                                              const DisplaySettings* display) {
    DesignTokens::Glass::Environment env;
    env.theme = theme;
    bool systemDark = systemLooksDark();
    if (display) {
        const auto settings = DesignTokens::Glass::Settings::current(*display);
        env.increasedContrast = settings.increaseContrast;
        env.reduceTransparency = settings.reduceTransparency;
        env.reduceMotion = settings.reduceMotion;
        env.runningOS = settings.osMajor;
        // When display settings exist, their own dark flag replaces the palette's guess, so the
        // automatic appearance follows them.
        systemDark = display->darkAppearance();
        if (auto accent = display->accentColor()) {
            env.systemAccent = RGB(accent->red, accent->green, accent->blue);
        }
    }
    switch (env.theme.appearance) {
        case StripTheme::Appearance::light:
            env.dark = false;
            break;
        case StripTheme::Appearance::dark:
            env.dark = true;
            break;
        case StripTheme::Appearance::automatic:
            env.dark = systemDark;
            break;
    }
    return env;
}

}  // namespace vz
