#pragma once

#include <array>
#include <cstdint>

namespace vz {

// The strip actions other programs can ask for.
enum class StripIntentKind : std::uint8_t { showStrip, snooze, resume, openSavedStrip };

inline constexpr std::array<StripIntentKind, 4> allStripIntentKinds = {
    StripIntentKind::showStrip, StripIntentKind::snooze, StripIntentKind::resume,
    StripIntentKind::openSavedStrip};

}  // namespace vz
