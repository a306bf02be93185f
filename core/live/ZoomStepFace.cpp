/*
 * Gives each zoom step a fixed English title, symbol name and help text. It builds a strip button
 * from these and the zoom button's enabled state, ignoring the zoom button's own label and scanned
 * path.
 */
#include "core/live/ZoomStepFace.hpp"

namespace vz {

std::string ZoomStepFace::title(ZoomStep step) {
    switch (step) {
        case ZoomStep::zoomOut:
            return "Zoom Out";
        case ZoomStep::fit:
            return "Actual Size";
        case ZoomStep::zoomIn:
            return "Zoom In";
    }
    // Every enumerator returns inside the switch, so this is reached only for a value outside them
    // and falls back to zoom in.
    return "Zoom In";
}

std::string ZoomStepFace::symbol(ZoomStep step) {
    switch (step) {
        case ZoomStep::zoomOut:
            return "minus.magnifyingglass";
        case ZoomStep::fit:
            return "1.magnifyingglass";
        case ZoomStep::zoomIn:
            return "plus.magnifyingglass";
    }
    return "plus.magnifyingglass";
}

std::string ZoomStepFace::help(ZoomStep step) {
    // The fit button may drive either Actual Size or Zoom to Fit, so its help names both.
    return step == ZoomStep::fit ? "Actual Size or Fit" : title(step);
}

StripButton ZoomStepFace::button(const PreviewZoom::Button& zoom) {
    StripButton button;
    button.title = title(zoom.step);
    button.label = button.title;
    button.symbol = symbol(zoom.step);
    button.menu = "Zoom";
    // The path is built from the fixed English title, not from the scanned localized `zoom.path`.
    button.path = {"Zoom", button.title};
    button.enabled = zoom.enabled;
    return button;
}

}  // namespace vz
