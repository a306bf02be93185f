#pragma once

#include <functional>
#include <vector>

#include "core/base/Rect.hpp"

namespace vz {

// The layer of button pictures laid over the strip while the arranger drags and drops a button
// (frames in the strip window's coordinates, origin top left).
class StripArrangerOverlay {
  public:
    virtual ~StripArrangerOverlay() = default;
    // Snapshots the strip, shows one face per frame and lifts face `origin`; false when it
    // cannot (nothing is shown then).
    virtual bool begin(const std::vector<Rect>& frames, int origin, bool reduceMotion) = 0;
    virtual void moveLifted(double offset) = 0;
    virtual void setOutside(bool outside) = 0;
    // One horizontal offset per face; another count is ignored.
    virtual void reflow(const std::vector<double>& offsets) = 0;
    // Fades the lifted face away, then calls the completion (unless finished before).
    virtual void remove(std::function<void()> completion) = 0;
    // Lands the lifted face at the offset from its rest place, then calls the completion.
    virtual void settle(double landing, std::function<void()> completion) = 0;
    // Clears every face and hides; a pending completion never runs.
    virtual void finish() = 0;
    virtual bool isActive() const = 0;
};

}  // namespace vz
