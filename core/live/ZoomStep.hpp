#pragma once

#include <array>
#include <cstdint>

namespace vz {

// The zoom steps of a viewer, in the order they are offered: zoom out, actual size or fit, zoom
// in.
enum class ZoomStep : std::uint8_t { zoomOut, fit, zoomIn };

inline constexpr std::array<ZoomStep, 3> allZoomSteps{ZoomStep::zoomOut, ZoomStep::fit,
                                                      ZoomStep::zoomIn};

}  // namespace vz
