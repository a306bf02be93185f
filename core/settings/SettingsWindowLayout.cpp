#include "core/settings/SettingsWindowLayout.hpp"

#include <algorithm>

namespace vz {

Size SettingsWindowLayout::pageMinimum(SettingsTab tab) {
    return tab == SettingsTab::apps ? Size{1232, 784} : Size{820, 600};
}

Size SettingsWindowLayout::minimumSize(SettingsTab tab, bool sidebarShown) {
    const Size need = pageMinimum(tab);
    return {need.width - (sidebarShown ? 0 : sidebarWidth), need.height};
}

std::optional<Size> SettingsWindowLayout::grownSize(Size current, SettingsTab tab) {
    const Size need = pageMinimum(tab);
    const Size grown{std::max(current.width, need.width), std::max(current.height, need.height)};
    if (grown == current) {
        return std::nullopt;
    }
    return grown;
}

Point SettingsWindowLayout::sidebarToggleOrigin() {
    return {zoomButtonFrame.maxX() + 8, zoomButtonFrame.midY() - toolIconSize.height / 2};
}

double SettingsWindowLayout::toolbarInset(bool sidebarShown) {
    if (sidebarShown) {
        return toolbarLeading;
    }
    return sidebarToggleOrigin().x + toolIconSize.width + 12;
}

}  // namespace vz
