#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Point.hpp"

namespace vz {

// The fixed parts of the perf run's script: where it points at the strip's buttons, which hover
// view a step takes, the display's frame interval and the checks of the reorder gestures. Pure;
// any thread.
struct PerfScript {
    PerfScript() = delete;

    // The script points at no more than the first six buttons.
    static constexpr std::size_t maxPoints = 6;
    // The row's gap between neighbouring buttons.
    static constexpr double buttonGap = 6;

    // A shown button as the row lays it out: its measured width and whether it can be pressed.
    struct Key {
        double width = 0;
        bool enabled = true;
    };

    // The centres of the first six buttons, in row order, from the first button's left edge
    // (`start.x`) along the row's middle (`start.y`): each button `width` wide (no wider than a
    // key cap), `buttonGap` apart. A disabled button gives no point but takes its room.
    static std::vector<Point> buttonPoints(const std::vector<Key>& keys, Point start,
                                           std::optional<double> keyCap);
    // The hover view the i-th hover step takes, of `count` (at least one).
    static std::size_t hoverIndex(int step, std::size_t count);
    // A display's frame interval in milliseconds: 1000 / its frames per second (below 2 counts
    // as 1), 1000 / 60 without a display
    // (or without an answer from it).
    static double frameInterval(std::optional<double> framesPerSecond);

    // A move took: the order changed and the row holds the same buttons.
    static bool committed(const std::vector<std::string>& before,
                          const std::vector<std::string>& after);
    // A removal took: the pulled button is gone (false without one).
    static bool removed(const std::optional<std::string>& pulled,
                        const std::vector<std::string>& after);
    // A button that was not in the row before moved up into it.
    static bool refilled(const std::vector<std::string>& before,
                         const std::vector<std::string>& after);
};

}  // namespace vz
