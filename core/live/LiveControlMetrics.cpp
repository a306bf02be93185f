/*
 * Works out the width of each live-control row, measuring the zoom row's texts with the width
 * function the caller passes in.
 */
#include "core/live/LiveControlMetrics.hpp"

#include <algorithm>
#include <cmath>

#include "core/live/ZoomStepFace.hpp"
#include "core/panel/StripMetrics.hpp"

namespace vz {

namespace {

// A measure that is not a finite number counts as 0, as everywhere in the strip's layout.
double measured(const StripLayout::TextWidth& measure, std::string_view text,
                const StripMetrics::Font& font) {
    const double width = measure ? measure(text, font) : 0;
    // Widths are rounded up to whole points, so a text measured at 30.2 counts as 31.
    return std::isfinite(width) ? std::ceil(width) : 0;
}

// The title's symbol and the gap after it.
constexpr double titleSymbol = 21;

}  // namespace

double LiveControlMetrics::zoomNaturalWidth(const StripLayout::TextWidth& measure) {
    const StripMetrics::Font stepFont = StripMetrics::labelFont(StripMetrics::monospacedLabels);
    double steps = 0;
    for (ZoomStep step : allZoomSteps) {
        // Each step's width is its rounded title width put through the strip's own button sizing.
        steps += StripLayout::buttonWidth(measured(measure, ZoomStepFace::title(step), stepFont),
                                          false, false);
    }
    const double title = measured(measure, "Zoom", StripMetrics::labelFont(false));
    return title + titleSymbol + 2 * rowPadding + steps + 2 * zoomSpacing + chipWidth +
           2 * rowSpacing;
}

double LiveControlMetrics::rowWidthFor(LiveControlKind kind,
                                       const StripLayout::TextWidth& measure) {
    if (kind != LiveControlKind::zoom) {
        return rowWidth;
    }
    // A natural width of 300 is raised to 320, and one wider than the strip's floor width is cut
    // down to it.
    return std::clamp(zoomNaturalWidth(measure), zoomRowWidth, StripLayout::floorWidth);
}

}  // namespace vz
