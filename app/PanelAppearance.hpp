#pragma once

#include "core/design/Glass.hpp"
#include "core/design/StripTheme.hpp"
#include "platform/api/DisplaySettings.hpp"

namespace vz {

// The surroundings a panel that follows the strip's theme is drawn in (the search panel, the
// cheat sheet): the theme's appearance, or the system's for the automatic one; the display
// settings' contrast, transparency, motion and accent. Without display settings: light unless
// Qt's palette is dark, standard contrast, no accent.
struct PanelAppearance {
    PanelAppearance() = delete;

    static DesignTokens::Glass::Environment environment(const StripTheme& theme,
                                                        const DisplaySettings* display);
};

}  // namespace vz
