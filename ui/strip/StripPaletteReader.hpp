#pragma once

#include "core/design/Glass.hpp"
#include "core/design/StripPalette.hpp"

namespace vz {

// The palette the strip's views draw with, from what their surroundings say: the colour scheme,
// Increase Contrast, Reduce Transparency, the glass switches, the theme and the system accent.
// Glass counts as unavailable when its fallback is asked for outside a picture, or on a system
// before the first one with glass; increased contrast then wins over every style, Reduce
// Transparency or missing glass gives night or the plain light and dark palettes, and otherwise
// the theme's style decides. The system accent is adopted for the selection colour "system"
// where it stays readable (against the dimmed chrome too, for clear glass).
struct StripPaletteReader {
    StripPaletteReader() = delete;

    static bool glassUnavailable(const DesignTokens::Glass::Environment& environment);
    static StripPalette palette(const DesignTokens::Glass::Environment& environment);
};

}  // namespace vz
