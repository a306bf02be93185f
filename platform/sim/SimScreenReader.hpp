#pragma once

#include "platform/api/ScreenReader.hpp"

namespace vz {

// A screen reader that tests switch on and off.
class SimScreenReader final : public ScreenReader {
  public:
    bool running = false;
    bool isRunning() const override { return running; }
};

}  // namespace vz
