#pragma once

#include <optional>
#include <vector>

#include "core/design/ContrastPair.hpp"
#include "core/design/RGB.hpp"
#include "core/design/WindowAppearance.hpp"
#include "platform/api/DisplaySettings.hpp"

namespace vz {

// The window kit's colours that follow the system appearance: the window and row backgrounds,
// secondary text, and the three status colours.
struct WindowPalette {
    // The status role of a message.
    enum class Role { warning, danger, success };

    RGB window;
    RGB row;
    RGB secondaryLabel;
    RGB warning;
    RGB danger;
    RGB success;

    static const WindowPalette& light();
    static const WindowPalette& dark();
    static const WindowPalette& lightHighContrast();
    static const WindowPalette& darkHighContrast();
    static const WindowPalette& palette(bool dark, bool increasedContrast);
    // The palette for the appearance a window is drawn in (its best match among the four named
    // appearances; none matched reads as aqua). A high-contrast appearance is increased contrast
    // by itself; otherwise the display's Increase Contrast option decides.
    static const WindowPalette& palette(std::optional<WindowAppearance> appearance,
                                        const DisplaySettings& display);

    const RGB& rgb(Role role) const;

    // Eight pairs, all at least 4.5: secondary text and the status colours on window and row.
    std::vector<DesignTokens::ContrastPair> contrastPairs() const;

    bool operator==(const WindowPalette&) const = default;
};

}  // namespace vz
