#pragma once

#include <utility>

#include "platform/api/WindowList.hpp"

namespace vz {

// A window list that tests (and the simulated desktop's window) set by hand; it can be made
// unreadable.
class SimWindowList final : public WindowList {
  public:
    std::optional<std::vector<Entry>> onScreenWindows() const override {
        if (!readable_) {
            return std::nullopt;
        }
        return windows_;
    }

    // Front to back.
    void setWindows(std::vector<Entry> windows) { windows_ = std::move(windows); }
    void setReadable(bool readable) { readable_ = readable; }

    // A window of the process over a rectangle given in global screen coordinates (bottom-left
    // origin, see Screens.hpp), in the list's coordinates for a primary display of the given
    // height.
    static Entry window(std::int32_t pid, const ScreenRect& frame, double primaryHeight,
                        std::int32_t layer = normalLayer) {
        return {.ownerPID = pid,
                .layer = layer,
                .bounds = ScreenRect{frame.x, primaryHeight - (frame.y + frame.height), frame.width,
                                     frame.height}};
    }

  private:
    std::vector<Entry> windows_;
    bool readable_ = true;
};

}  // namespace vz
