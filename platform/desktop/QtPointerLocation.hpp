#pragma once

#include <memory>

#include "platform/api/PointerLocation.hpp"

namespace vz {

class X11Display;

// The pointer, in the home platform's coordinates (a QGuiApplication must run). With an X
// connection of its own the pointer is asked of the X server on that connection, so that polling
// it wakes neither Qt's event thread nor its event loop; without one Qt reads it. Main thread
// only.
class QtPointerLocation final : public PointerLocation {
  public:
    explicit QtPointerLocation(std::shared_ptr<X11Display> display = nullptr);
    ~QtPointerLocation() override;

    ScreenPoint location() const override;

  private:
    std::shared_ptr<X11Display> display_;
};

}  // namespace vz
