#pragma once

#include <optional>

#include "core/meeting/MeetingCall.hpp"

namespace vz {

// The fixed sizes of the meeting cluster on the strip, in points.
namespace MeetingClusterMetrics {

inline constexpr double labelWidth = 50;
inline constexpr double buttonWidth = 92;
inline constexpr double paddingH = 6;
inline constexpr double iconWidth = 15;
inline constexpr double iconSpacing = 4;
inline constexpr double spacing = 6;
inline constexpr double stateOnlyWidth = 104;

// The room the cluster takes: none without a call, the whole cluster for a call with controls,
// the state only for one without.
double width(const std::optional<MeetingCall>& call);

}  // namespace MeetingClusterMetrics

}  // namespace vz
