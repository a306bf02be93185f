#pragma once

#include <memory>

#include "platform/api/SecureInput.hpp"

namespace vz {

class X11Display;

// Secure input on X11: another client holds the keyboard grabbed, as screen lockers, password
// prompts and open menus do, so that keys posted now would go to it and not to the application in
// front. The X server answers no question about grabs, so this tries to grab the keyboard itself
// and lets go at once: a grab already held is secure input. A grab another client holds through
// a compositor this program cannot see (XWayland under Wayland) is not seen; with the server
// lost, the answer is no.
class X11SecureInput final : public SecureInput {
  public:
    explicit X11SecureInput(std::shared_ptr<X11Display> display);
    bool isSecureEventInputEnabled() const override;

  private:
    std::shared_ptr<X11Display> display_;
};

}  // namespace vz
