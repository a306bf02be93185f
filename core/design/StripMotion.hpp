#pragma once

namespace vz {

// The strip's show and hide motion as plain values.
struct StripMotion {
    // Duration in seconds, vertical slide in points, and whether the curve decelerates (showing)
    // or accelerates (hiding).
    struct Plan {
        double duration = 0;
        double slide = 0;
        bool easeOut = true;

        constexpr bool operator==(const Plan&) const = default;
    };
};

}  // namespace vz
