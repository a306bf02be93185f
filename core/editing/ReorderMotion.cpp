/*
 * Builds a unit-mass spring from a response time and damping ratio, raising responses below 0.01
 * so ω stays finite.
 */
#include "core/editing/ReorderMotion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vz {

ReorderMotion::Spring ReorderMotion::spring(double response, double dampingRatio) {
    const double omega = 2 * std::numbers::pi / std::max(response, 0.01);
    const double stiffness = omega * omega;
    return Spring{1, stiffness, 2 * dampingRatio * std::sqrt(stiffness)};
}

}  // namespace vz
