/*
 * Reads the pointer position and converts it to the home platform's coordinates. With a usable X
 * display it asks the server directly and scales the device-pixel answer by the display holding
 * it; otherwise, or when the query fails, it falls back to Qt's cursor position.
 */
#include "platform/desktop/QtPointerLocation.hpp"

#include <xcb/xcb.h>

#include <QCursor>
#include <cstdlib>
#include <memory>

#include "platform/desktop/QtScreenSpace.hpp"
#include "platform/desktop/X11Display.hpp"

namespace vz {

QtPointerLocation::QtPointerLocation(std::shared_ptr<X11Display> display)
    : display_(std::move(display)) {}

QtPointerLocation::~QtPointerLocation() = default;

ScreenPoint QtPointerLocation::location() const {
    const QtScreenSpace space = QtScreenSpace::current();
    if (display_ && !display_->isBroken()) {
        xcb_connection_t* c = display_->connection();
        // An xcb reply is allocated with malloc, so it is released with std::free; a failed query
        // leaves it null.
        std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, display_->root()), nullptr),
            &std::free);
        if (reply) {
            // The server's device pixels, scaled by the display that holds them.
            return space.home(space.fromDevice(QPoint(reply->root_x, reply->root_y)));
        }
    }
    // QCursor::pos() is already in logical pixels, so only the flip into home coordinates is left.
    return space.home(QPointF(QCursor::pos()));
}

}  // namespace vz
