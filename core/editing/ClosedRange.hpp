#pragma once

namespace vz {

// The whole numbers from `lower` to `upper`, both included.
struct ClosedRange {
    int lower = 0;
    int upper = 0;

    constexpr bool contains(int value) const { return value >= lower && value <= upper; }
    constexpr bool operator==(const ClosedRange&) const = default;
};

}  // namespace vz
