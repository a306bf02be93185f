#pragma once

#include <xcb/xcb.h>

#include <memory>

#include "platform/api/Compositor.hpp"

namespace vz {

class X11Display;

// A compositing manager on an X display: the client that owns the screen's _NET_WM_CM_Sn
// selection, as compositors announce themselves. Asked afresh each time (one round trip).
class X11Compositor final : public Compositor {
  public:
    explicit X11Compositor(std::shared_ptr<X11Display> display);

    bool isRunning() const override;

  private:
    std::shared_ptr<X11Display> display_;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
};

}  // namespace vz
