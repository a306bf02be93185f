/*
 * Turns the theme from the model's shown preferences, the system accent and the display settings
 * into one glass environment, emitted after every recompute. The constructor computes the first
 * one. The preferences subscription recomputes only when the theme itself differs, and the display
 * observer recomputes on every display change, rereading the accent only for system colour
 * changes. Static helpers separately map a theme onto a window's palette and keep it in step.
 */
#include "ui/strip/ThemedSurface.hpp"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include "core/design/WindowPalette.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/design/QtColors.hpp"

namespace vz {

using Glass = DesignTokens::Glass;

ThemedSurface::ThemedSurface(StripModel& model, DisplaySettings* display, QObject* parent)
    : QObject(parent),
      model_(model),
      display_(display),
      theme_(model.shownPrefs()->theme),
      accent_(systemAccentRGB(display)) {
    // Held in prefs_, the subscription ends with the surface; comparing with the stored theme_
    // ignores preference changes that leave the theme alone.
    prefs_ = model_.shownPrefs().subscribe([this](const StripPreferences& prefs) {
        if (prefs.theme == theme_) {
            return;  // another preference changed
        }
        theme_ = prefs.theme;
        recompute();
    });
    // Without display settings nothing is observed and the accent stays none.
    if (display_ != nullptr) {
        observer_ = display_->addObserver([this](DisplaySettings::Change change) {
            if (change == DisplaySettings::Change::systemColors) {
                accent_ = systemAccentRGB(display_);
            }
            recompute();
        });
    }
    // Computed here so environment() is already valid right after construction.
    recompute();
}

ThemedSurface::~ThemedSurface() {
    // observer_ is set only when display settings were given, as in the constructor.
    if (display_ != nullptr && observer_) {
        display_->removeObserver(*observer_);
    }
}

void ThemedSurface::setGlassFallback(bool fallback) {
    glassFallback_ = fallback;
    recompute();
}

std::optional<RGB> ThemedSurface::systemAccentRGB(const DisplaySettings* display) {
    if (display == nullptr) {
        return std::nullopt;
    }
    const auto accent = display->accentColor();
    if (!accent) {
        return std::nullopt;
    }
    return RGB(accent->red, accent->green, accent->blue);
}

Glass::Environment ThemedSurface::environmentFor(const StripTheme& theme,
                                                 const std::optional<RGB>& accent,
                                                 const DisplaySettings* display) {
    Glass::Environment environment;
    environment.theme = theme;
    environment.systemAccent = accent;
    // A placeholder: recompute overwrites it with the surface's own setting.
    environment.glassFallback = true;
    if (display != nullptr) {
        environment.dark = theme.contentIsDark(display->darkAppearance());
        environment.increasedContrast = display->increaseContrast();
        environment.reduceTransparency = display->reduceTransparency();
        environment.reduceMotion = display->reduceMotion();
        environment.runningOS = display->osMajorVersion();
    } else {
        // Without display settings the content is judged as on a light system and the other
        // options keep the Environment's defaults.
        environment.dark = theme.contentIsDark(false);
    }
    return environment;
}

void ThemedSurface::recompute() {
    environment_ = environmentFor(theme_, accent_, display_);
    environment_.glassFallback = glassFallback_;
    Q_EMIT environmentChanged(environment_);
}

void ThemedSurface::applyAppearance(QWidget* window, const StripTheme& theme) {
    const auto appearance = theme.nsAppearance();
    // When the theme names no appearance, the window drops the property and its explicit palette,
    // so it follows the application's palette again.
    if (!appearance) {
        window->setProperty("vuviduzoAppearance", QVariant());
        window->setPalette(QApplication::palette());
        window->setAttribute(Qt::WA_SetPalette, false);
        return;
    }
    window->setProperty("vuviduzoAppearance",
                        QString::fromUtf8(appearance->name().data(),
                                          static_cast<qsizetype>(appearance->name().size())));
    const bool dark = appearance->isDark();
    const WindowPalette& colors = WindowPalette::palette(dark, appearance->isHighContrast());
    // Starting from the application's palette keeps every role not set below at its system value.
    QPalette palette = QApplication::palette();
    const QColor text = dark ? QColor(Qt::white) : QColor(Qt::black);
    palette.setColor(QPalette::Window, QtColors::color(colors.window));
    palette.setColor(QPalette::Base, QtColors::color(colors.row));
    palette.setColor(QPalette::AlternateBase, QtColors::color(colors.window));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Button, QtColors::color(colors.row));
    palette.setColor(QPalette::PlaceholderText, QtColors::color(colors.secondaryLabel));
    window->setPalette(palette);
}

Subscription ThemedSurface::followTheme(QWidget* window, StripModel& model) {
    applyAppearance(window, model.shownPrefs()->theme);
    QPointer<QWidget> weak(window);
    // The shared last theme lets the callback skip preference changes that keep the theme; the
    // weak pointer stops applying once the window is destroyed.
    auto last = std::make_shared<StripTheme>(model.shownPrefs()->theme);
    return model.shownPrefs().subscribe([weak, last](const StripPreferences& prefs) {
        if (prefs.theme == *last) {
            return;
        }
        *last = prefs.theme;
        if (weak) {
            applyAppearance(weak, prefs.theme);
        }
    });
}

}  // namespace vz
