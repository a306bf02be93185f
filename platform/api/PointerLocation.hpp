#pragma once

#include "platform/api/Screens.hpp"

namespace vz {

// Where the pointer is now, in global screen coordinates (origin at the bottom-left corner of the
// primary display, y growing upwards, points). A pointer on the top row of the primary display
// reads that display's height. Read on the main thread.
class PointerLocation {
  public:
    virtual ~PointerLocation() = default;

    virtual ScreenPoint location() const = 0;
};

}  // namespace vz
