#pragma once

#include <optional>

#include "core/base/Rect.hpp"
#include "core/base/Size.hpp"
#include "core/settings/SettingsTab.hpp"

namespace vz {

// The settings window's frame: its first size, the size each page needs, the smallest size the
// user may drag it to, and where the toolbar and the sidebar toggle sit. Every measure is in
// points from the window content's top-left corner (y down).
struct SettingsWindowLayout {
    // A new window's content, centred on its screen.
    static constexpr Size contentSize{900, 640};
    static constexpr double sidebarWidth = 260;

    // The toolbar over the page: back, forward and the page title, 8 apart, 52 high, 32 from the
    // trailing edge.
    static constexpr double toolbarHeight = 52;
    static constexpr double toolbarSpacing = 8;
    static constexpr double toolbarTrailing = 32;
    // Its leading inset while the sidebar shows.
    static constexpr double toolbarLeading = 32;
    // The face of the toolbar's icons and of the sidebar toggle.
    static constexpr Size toolIconSize{28, 24};
    // At the icons' design size, so that their one-pixel lines stay whole and clear.
    static constexpr double toolIconSymbol = 16;

    // The size a page needs: the Strip Editor 1232 × 784, every other page 820 × 600.
    static Size pageMinimum(SettingsTab tab);
    // The smallest content size on a page: the page's need, 260 narrower without the sidebar.
    // `room` is the content size the window's screen has space for (its work area less the
    // window's frame), when known: no side is ever asked to be larger than the screen, where the
    // window's far edge could not be reached (the page's content scrolls instead).
    static Size minimumSize(SettingsTab tab, bool sidebarShown,
                            std::optional<Size> room = std::nullopt);
    // The size the window grows to when it shows the page: each side at least the page's need,
    // within the room on its screen. None when the window is large enough already (it is then
    // left alone); the window never shrinks on a page change.
    static std::optional<Size> grownSize(Size current, SettingsTab tab,
                                         std::optional<Size> room = std::nullopt);

    // Where the window's zoom button would be, from the window's top-left corner. Windows here
    // draw no such buttons inside their content, so this is the fixed place the layout is
    // measured from.
    static constexpr Rect zoomButtonFrame{47, 6, 14, 16};
    // The sidebar toggle's top-left corner: 8 after the zoom button, centred on its row.
    static Point sidebarToggleOrigin();
    // The toolbar's leading inset: 32 while the sidebar shows, else clear of the sidebar toggle
    // (its 28 points and a gap of 12).
    static double toolbarInset(bool sidebarShown);
};

}  // namespace vz
