#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "platform/api/KeyEventPoster.hpp"
#include "platform/desktop/X11KeyMap.hpp"

namespace vz {

class X11Display;

// Key events through the X server's XTest extension. The X server has no way to hand keys to one
// process: they go to the window that has the keyboard, so both routes post to the application in
// front, and only while the process named is that application (a key-down for another process is
// dropped, and so is its key-up). The key code becomes the X key of its symbol on the current
// keyboard mapping (X11KeyMap); modifier keys the user holds that the keystroke does not want are
// let go first, so that the application sees exactly the keystroke's modifiers.
class XTestKeyEventPoster final : public KeyEventPoster {
  public:
    explicit XTestKeyEventPoster(std::shared_ptr<X11Display> display);

    // Whether the server has XTest and the current mapping has keys for the key's symbol.
    bool canMakeEvents(std::uint16_t keyCode) override;
    void post(Route route, std::int32_t pid, std::uint16_t keyCode, std::uint64_t flags,
              bool keyDown) override;
    bool postsToBackgroundProcesses() const override { return false; }
    // Asks the server which keys are down now.
    bool isHeld(std::uint16_t keyCode, std::uint64_t flags) const override;

  private:
    std::shared_ptr<X11Display> display_;
    std::mutex mutex_;
    // The plans of keys that are down, by home key code.
    std::map<std::uint16_t, X11KeyMap::Plan> down_;
};

}  // namespace vz
