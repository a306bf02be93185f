#pragma once

#include "platform/api/PointerLocation.hpp"

namespace vz {

// The pointer as Qt reads it from the window system (a QGuiApplication must run), in the home
// platform's coordinates. Main thread only.
class QtPointerLocation final : public PointerLocation {
  public:
    ScreenPoint location() const override;
};

}  // namespace vz
