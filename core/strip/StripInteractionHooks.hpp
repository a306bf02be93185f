#pragma once

#include <functional>

namespace vz {

// Hover and press changes of the strip's buttons, for the performance test. Absent unless it sets
// them; read and written on the main thread only.
struct StripInteractionHooks {
    StripInteractionHooks() = delete;

    static inline std::function<void(bool)> hoverChanged;
    static inline std::function<void(bool)> pressedChanged;
};

}  // namespace vz
