/*
 * Implements the settings column's width and the card colours chosen for each appearance.
 */
#include "core/settings/SettingsKit.hpp"

#include <algorithm>

#include "core/design/ZezizIdu.hpp"

namespace vz {

double SettingsKit::columnWidth(double pageWidth) {
    // Worked: 800 gives 736; 50 gives 0 rather than -14; 2000 gives 1600.
    return std::clamp(pageWidth - 2 * pageInsetH, 0.0, pageMaxWidth);
}

SettingsKit::CardColors settingsCardColors(bool dark, bool increasedContrast) {
    const auto& palette = DesignTokens::ZezizIdu::Colors::colors(dark, increasedContrast);
    if (increasedContrast) {
        return {{palette.surface, 1}, {palette.line, 1}};
    }
    if (dark) {
        return {{palette.ink, 0.06}, {palette.ink, 0.12}};
    }
    return {{palette.ink, 0.035}, {palette.ink, 0.09}};
}

}  // namespace vz
