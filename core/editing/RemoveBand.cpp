/*
 * Builds the remove band's look from a palette's danger, fill and chrome roles. It also lists the
 * colour pairs whose contrast the design system checks against each palette.
 */
#include "core/editing/RemoveBand.hpp"

#include "core/design/StripPalette.hpp"

namespace vz {

RemoveBandLook::RemoveBandLook(const StripPalette& palette, bool reduceMotion)
    : outline(palette.danger),
      fill(palette.dangerFill),
      onFill(palette.onDanger),
      badgeDisc(palette.danger),
      badgeGlyph(palette.chrome),
      faceOpacity(1.0),
      badgeTransition(reduceMotion ? BadgeTransition::fade : BadgeTransition::scaleAndFade),
      change(reduceMotion ? DesignTokens::Curve::instant()
                          : DesignTokens::Curve::easeOut(changeDuration)) {}

RemoveBandLook RemoveBandLook::look(bool dark, bool increasedContrast, bool reduceMotion) {
    return RemoveBandLook(StripPalette::palette(dark, increasedContrast), reduceMotion);
}

std::vector<DesignTokens::ContrastPair> RemoveBandLook::contrastPairs(const StripPalette& palette) {
    // The hint text on the fill must reach 4.5; the badge and outline marks must reach 3.0.
    return {
        {"removeHint/fill", palette.onDanger, palette.dangerFill, 4.5},
        {"removeBadge/chrome", palette.danger, palette.chrome, 3.0},
        {"removeBadgeMinus/disc", palette.chrome, palette.danger, 3.0},
        {"removeOutline/buttonFill", palette.danger, palette.buttonFill, 3.0},
    };
}

}  // namespace vz
