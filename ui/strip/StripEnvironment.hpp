#pragma once

#include "core/design/Glass.hpp"
#include "core/design/StripPalette.hpp"
#include "core/panel/StripLayout.hpp"
#include "ui/strip/StripPaletteReader.hpp"
#include "ui/strip/StripText.hpp"

namespace vz {

// What a strip view reads from its surroundings: the appearance settings with the theme and the
// system accent, the minimum touch side of the display, and the text measure. The strip view
// hands it down to every view it holds; a view redraws when it changes.
struct StripEnvironment {
    DesignTokens::Glass::Environment appearance = defaultAppearance();
    // 44 on a display that takes touch, else 0.
    double touchTargetSide = 0;
    StripLayout::TextWidth measure = StripText::measure();

    StripPalette palette() const { return StripPaletteReader::palette(appearance); }
    bool monospaced() const { return appearance.theme.monospacedLabels(); }
    bool reduceMotion() const { return appearance.reduceMotion; }

    // Glass cannot be drawn here (nothing shows what lies behind a window), so floating surfaces
    // take their opaque fallback; a test can switch it off to reach the glass branch.
    static DesignTokens::Glass::Environment defaultAppearance() {
        DesignTokens::Glass::Environment environment;
        environment.glassFallback = true;
        return environment;
    }
};

}  // namespace vz
