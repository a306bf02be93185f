/*
 * Computes the window's sizes from each page's need, capped by the room on its screen. It also
 * places the sidebar toggle and the toolbar's leading edge from the fixed zoom-button frame.
 */
#include "core/settings/SettingsWindowLayout.hpp"

#include <algorithm>

namespace vz {

Size SettingsWindowLayout::pageMinimum(SettingsTab tab) {
    return tab == SettingsTab::apps ? Size{1232, 784} : Size{820, 600};
}

namespace {

Size within(Size size, std::optional<Size> room) {
    if (!room) {
        return size;
    }
    // A negative room counts as zero. For example, a room of 1000 × 700 caps the Strip Editor's
    // 1232 × 784 at 1000 × 700.
    return {std::min(size.width, std::max(room->width, 0.0)),
            std::min(size.height, std::max(room->height, 0.0))};
}

}  // namespace

Size SettingsWindowLayout::minimumSize(SettingsTab tab, bool sidebarShown,
                                       std::optional<Size> room) {
    const Size need = pageMinimum(tab);
    // The sidebar's width comes off before the room cap: General without the sidebar needs 820 -
    // 260 = 560 by 600.
    return within({need.width - (sidebarShown ? 0 : sidebarWidth), need.height}, room);
}

std::optional<Size> SettingsWindowLayout::grownSize(Size current, SettingsTab tab,
                                                    std::optional<Size> room) {
    const Size need = within(pageMinimum(tab), room);
    const Size grown{std::max(current.width, need.width), std::max(current.height, need.height)};
    // Equal only when both sides already meet the capped need, so the caller leaves the window
    // alone.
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
    // Without the sidebar, the inset is taken from the toggle's x rather than the fixed 32.
    return sidebarToggleOrigin().x + toolIconSize.width + 12;
}

}  // namespace vz
