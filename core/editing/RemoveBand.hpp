#pragma once

#include <vector>

#include "core/design/ContrastPair.hpp"
#include "core/design/Curve.hpp"
#include "core/design/RGB.hpp"
#include "core/design/TypeToken.hpp"

namespace vz {

class StripPalette;

// The remove band: how a dragged strip button shows that letting go removes it, on the live strip
// and in the strip editor.
struct RemoveBand {
    RemoveBand() = delete;

    static constexpr const char* hint = "Release to remove";
    static constexpr const char* badgeSymbol = "minus.circle.fill";
    static constexpr double tintOpacity = 0.18;
    // Right and up from the band's top-right corner.
    static constexpr double badgeOffsetX = 3;
    static constexpr double badgeOffsetY = -3;
    static constexpr DesignTokens::TypeToken badgeType{14, DesignTokens::TypeToken::Weight::medium,
                                                       false,
                                                       DesignTokens::TypeToken::Design::standard};
    static constexpr DesignTokens::TypeToken hintType{
        10.5, DesignTokens::TypeToken::Weight::semibold, false,
        DesignTokens::TypeToken::Design::standard};
    static constexpr double hintPaddingX = 6;
    static constexpr double hintPaddingY = 3;
    // The band mark's corners and outline.
    static constexpr double cornerRadius = 12;
    static constexpr double outlineWidth = 2;
    // The footer hint's row.
    static constexpr double footerSpacing = 6;
    static constexpr double footerMinHeight = 42;
};

// The colours and motion of the remove band for one palette and Reduce Motion setting.
struct RemoveBandLook {
    enum class BadgeTransition { scaleAndFade, fade };

    RGB outline;
    RGB fill;
    RGB onFill;
    RGB badgeDisc;
    RGB badgeGlyph;
    double faceOpacity = 1.0;
    BadgeTransition badgeTransition = BadgeTransition::scaleAndFade;
    DesignTokens::Curve change = DesignTokens::Curve::instant();

    // How long the band takes to change.
    static constexpr double changeDuration = 0.12;

    RemoveBandLook(const StripPalette& palette, bool reduceMotion);
    // The look from one of the four fixed light and dark palettes (the user's theme plays no part).
    static RemoveBandLook look(bool dark, bool increasedContrast, bool reduceMotion);
    // The contrast the band asks of a palette, for the design system's check.
    static std::vector<DesignTokens::ContrastPair> contrastPairs(const StripPalette& palette);

    // Whether the badge scales as it comes and goes (otherwise it only fades).
    bool badgeScales() const { return badgeTransition == BadgeTransition::scaleAndFade; }

    bool operator==(const RemoveBandLook&) const = default;
};

}  // namespace vz
