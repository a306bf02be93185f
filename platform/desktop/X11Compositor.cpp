/*
 * Interns the compositing-manager selection atom for the display's screen once, at construction,
 * and asks the server on each isRunning call whether any client owns that selection.
 */
#include "platform/desktop/X11Compositor.hpp"

#include <cstdlib>
#include <string>

#include "platform/desktop/X11Display.hpp"

namespace vz {

X11Compositor::X11Compositor(std::shared_ptr<X11Display> display) : display_(std::move(display)) {
    xcb_connection_t* c = display_->connection();
    const std::string name = "_NET_WM_CM_S" + std::to_string(display_->screenNumber());
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    // Without a reply the selection stays none, and isRunning then answers false without asking
    // the server.
    if (reply) {
        selection_ = reply->atom;
        std::free(reply);
    }
}

bool X11Compositor::isRunning() const {
    if (selection_ == XCB_ATOM_NONE) {
        return false;
    }
    xcb_connection_t* c = display_->connection();
    auto* reply = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection_), nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

}  // namespace vz
