#pragma once

namespace vz {

// Whether a compositing manager draws the windows now: only then do the translucent parts of a
// window show what lies behind it and does a window's opacity take effect. Read on the main
// thread, each time it matters (a compositor may start or stop at any time).
class Compositor {
  public:
    virtual ~Compositor() = default;

    virtual bool isRunning() const = 0;
};

}  // namespace vz
