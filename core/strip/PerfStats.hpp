#pragma once

#include <optional>
#include <vector>

#include "core/strip/PerfSummary.hpp"

namespace vz {

// Statistics over timing samples and time stamps. Pure; any thread.
struct PerfStats {
    PerfStats() = delete;

    // The nearest-rank percentile `p` (0 to 100); none for no values.
    static std::optional<double> percentile(const std::vector<double>& values, double p);
    // p50, p95, the largest value and the count; none for no values.
    static std::optional<PerfSummary> summary(const std::vector<double>& values);
    // The gaps between neighbouring time stamps (seconds), in milliseconds, in the given order.
    static std::vector<double> intervals(const std::vector<double>& timestamps);
    // Frames lost over frame intervals of a display refreshing every `refreshMs`.
    static int droppedFrames(const std::vector<double>& intervals, double refreshMs);
    // Events per second over the span of the time stamps; none for fewer than two stamps or an
    // empty span.
    static std::optional<double> ratePerSecond(const std::vector<double>& timestamps);
};

}  // namespace vz
