#pragma once

#include <QObject>
#include <optional>

#include "core/base/Subscription.hpp"
#include "core/design/Glass.hpp"
#include "core/design/RGB.hpp"
#include "core/design/StripTheme.hpp"
#include "platform/api/DisplaySettings.hpp"

class QWidget;

namespace vz {

class StripModel;

// Keeps a surface of the strip's look (the strip, its footer, the search panel, the cheat sheet)
// drawn in the user's theme: it takes the theme from the strip model's shown preferences (never
// from the defaults), the system accent and the display options from the display settings, and
// announces the resulting appearance (`environmentChanged`) whenever the theme (not another
// preference), the accent or an option changes; its owner reads the first from `environment()`.
// Main thread only; it holds the model and the display settings, which must outlive it.
class ThemedSurface final : public QObject {
    Q_OBJECT
  public:
    // `display` may be absent: a light system with the default options and no accent.
    ThemedSurface(StripModel& model, DisplaySettings* display, QObject* parent = nullptr);
    ~ThemedSurface() override;

    const StripTheme& theme() const { return theme_; }
    const std::optional<RGB>& accent() const { return accent_; }
    const DesignTokens::Glass::Environment& environment() const { return environment_; }
    // Whether floating surfaces take their opaque fallback (on unless a test asks for glass).
    void setGlassFallback(bool fallback);

    // The system accent colour as an RGB; none when it cannot be read.
    static std::optional<RGB> systemAccentRGB(const DisplaySettings* display);
    // The appearance a surface draws in for a theme, an accent and the display settings.
    static DesignTokens::Glass::Environment environmentFor(const StripTheme& theme,
                                                           const std::optional<RGB>& accent,
                                                           const DisplaySettings* display);

    // Keeps a window's palette in step with the theme: dark for the always-dark styles and the
    // dark appearance, light for the light one, the application's for "auto". The window is held
    // weakly; dropping the subscription stops the following.
    [[nodiscard]] static Subscription followTheme(QWidget* window, StripModel& model);
    static void applyAppearance(QWidget* window, const StripTheme& theme);

  Q_SIGNALS:
    void environmentChanged(const DesignTokens::Glass::Environment& environment);

  private:
    void recompute();

    StripModel& model_;
    DisplaySettings* display_;
    StripTheme theme_;
    std::optional<RGB> accent_;
    bool glassFallback_ = true;
    DesignTokens::Glass::Environment environment_;
    Subscription prefs_;
    std::optional<DisplaySettings::ObserverId> observer_;
};

}  // namespace vz
