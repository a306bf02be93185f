#include "platform/desktop/X11SecureInput.hpp"

#include <cstdlib>

#include "platform/desktop/X11Display.hpp"

namespace vz {

X11SecureInput::X11SecureInput(std::shared_ptr<X11Display> display)
    : display_(std::move(display)) {}

bool X11SecureInput::isSecureEventInputEnabled() const {
    xcb_connection_t* connection = display_->connection();
    auto* reply =
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 0, display_->root(), XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr);
    if (!reply) {
        return false;
    }
    const std::uint8_t status = reply->status;
    std::free(reply);
    if (status == XCB_GRAB_STATUS_SUCCESS) {
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
        return false;
    }
    return status == XCB_GRAB_STATUS_ALREADY_GRABBED || status == XCB_GRAB_STATUS_FROZEN;
}

}  // namespace vz
