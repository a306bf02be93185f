/*
 * Turns the surrounding environment into the strip's palette by filling `Glass::Settings` and
 * handing them, with the theme, dark flag and accent, to `Glass::palette`.
 */
#include "ui/strip/StripPaletteReader.hpp"

namespace vz {

using Glass = DesignTokens::Glass;

bool StripPaletteReader::glassUnavailable(const Glass::Environment& environment) {
    return (environment.glassFallback && !environment.glassPicture) ||
           environment.runningOS < Glass::firstOS;
}

StripPalette StripPaletteReader::palette(const Glass::Environment& environment) {
    Glass::Settings settings;
    // When glass is unavailable, the reported OS is one before `firstOS`, so the palette is chosen
    // as on a system without glass.
    settings.osMajor = glassUnavailable(environment) ? Glass::firstOS - 1 : environment.runningOS;
    settings.reduceTransparency = environment.reduceTransparency;
    settings.increaseContrast = environment.increasedContrast;
    settings.reduceMotion = environment.reduceMotion;
    return Glass::palette(environment.theme, settings, environment.dark, environment.systemAccent);
}

}  // namespace vz
