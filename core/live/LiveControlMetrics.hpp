#pragma once

#include "core/live/LiveControlKind.hpp"
#include "core/panel/StripLayout.hpp"

namespace vz {

// The sizes of the live-control rows, in points.
struct LiveControlMetrics {
    LiveControlMetrics() = delete;

    static constexpr double rowWidth = 400;
    // The least width of the zoom row.
    static constexpr double zoomRowWidth = 320;
    static constexpr double sliderMinWidth = 120;
    static constexpr double sliderMaxWidth = 200;
    static constexpr double rowHeight = 48;
    static constexpr double rowPadding = 10;
    static constexpr double rowSpacing = 8;
    static constexpr double zoomSpacing = 6;
    static constexpr double chipWidth = 32;

    // The width of a kind's row: 400 for now playing and volume; for zoom its natural width
    // raised to at least 320 and cut to at most the strip's floor width (620).
    static double rowWidthFor(LiveControlKind kind, const StripLayout::TextWidth& measure);
    // The zoom row's width with all three steps, measured in the strip's label font (monospaced
    // as the strip's labels are): the "Zoom" title, its symbol and gap (21), the row's padding
    // (20), the three steps as strip keys without a badge, the two gaps between them, the close
    // chip and the row's two gaps.
    static double zoomNaturalWidth(const StripLayout::TextWidth& measure);
};

}  // namespace vz
