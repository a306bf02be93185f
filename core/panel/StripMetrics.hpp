#pragma once

#include <optional>
#include <string>

#include "core/base/Size.hpp"
#include "core/design/TypeToken.hpp"

namespace vz {

// The strip's fixed geometry, its label fonts, and the process-wide switch for monospaced labels.
// Sizes are in points.
struct StripMetrics {
    StripMetrics() = delete;

    // A font as the strip asks for it: a font by its PostScript name when one is given and the
    // system has it, otherwise the system font of the fallback style.
    struct Font {
        std::optional<std::string> name;
        DesignTokens::TypeToken fallback;
        bool operator==(const Font&) const = default;
    };

    static constexpr double buttonHeight = 48;
    static constexpr double buttonSpacing = 6;
    static constexpr double groupSpacing = 12;
    static constexpr double chromePadding = 8;
    static constexpr double stripHeight = buttonHeight + 2 * chromePadding;
    static constexpr double buttonPaddingH = 10;
    static constexpr double keyPaddingH = 10;
    static constexpr double keyPartSpacing = 6;
    static constexpr double minimumKeyWidth = 52;
    // A wide key may be compressed to this width; its label then truncates.
    static constexpr double truncatedKeyWidth = 112;
    // The smallest key cap at which the full app chip is still allowed.
    static constexpr double comfortableKeyWidth = 128;
    static constexpr Size iconSize{18, 16};
    static constexpr double iconLabelSpacing = 3;
    static constexpr double labelFontSize = 15;
    static constexpr Size badgeSize{8, 12};
    static constexpr double badgeFontSize = 11;
    static constexpr double legendInset = 6;
    static constexpr double pinWidth = 8;
    static constexpr double buttonCornerRadius = 12;
    static constexpr double chromeCornerRadius = 20;
    static constexpr double appIconSize = 30;
    static constexpr double appIconRadius = 8;
    static constexpr double appChipSpacing = 8;
    static constexpr double appChipNameMaxWidth = 104;

    static constexpr double appNameFontSize = 13;
    // The monospaced label font of the night-terminal theme.
    static constexpr const char* monospacedFontName = "Menlo-Bold";

    // Whether labels are set in the monospaced font. Set by the strip model from the theme; read
    // and written on the main thread only. Starts false.
    static inline bool monospacedLabels = false;

    static Font labelFont(bool monospaced);
    static Font labelFont() { return labelFont(monospacedLabels); }
    static Font appNameFont(bool monospaced);
    static Font appNameFont() { return appNameFont(monospacedLabels); }
};

}  // namespace vz
