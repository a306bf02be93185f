/*
 * Gives the cluster's width: zero without a call, 350 points with controls, and 166 when only its
 * state shows.
 */
#include "core/meeting/MeetingClusterMetrics.hpp"

namespace vz::MeetingClusterMetrics {

namespace {

constexpr double fullWidth = 350;
constexpr double stateWidth = 166;

}  // namespace

double width(const std::optional<MeetingCall>& call) {
    if (!call) {
        return 0;
    }
    return call->hasControls ? fullWidth : stateWidth;
}

}  // namespace vz::MeetingClusterMetrics
