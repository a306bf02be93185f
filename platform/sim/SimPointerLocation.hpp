#pragma once

#include "platform/api/PointerLocation.hpp"

namespace vz {

// A pointer that tests move by hand.
class SimPointerLocation final : public PointerLocation {
  public:
    explicit SimPointerLocation(ScreenPoint start = {}) : location_(start) {}

    ScreenPoint location() const override { return location_; }
    void moveTo(ScreenPoint location) { location_ = location; }

  private:
    ScreenPoint location_;
};

}  // namespace vz
