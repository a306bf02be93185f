#pragma once

#include "platform/api/Compositor.hpp"

namespace vz {

// A compositor that tests start and stop; running at first.
class SimCompositor final : public Compositor {
  public:
    bool isRunning() const override { return running_; }
    void setRunning(bool running) { running_ = running; }

  private:
    bool running_ = true;
};

}  // namespace vz
