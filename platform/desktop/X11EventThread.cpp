#include "platform/desktop/X11EventThread.hpp"

#include <sys/socket.h>

#include <cstdlib>

#include "platform/desktop/X11Display.hpp"

namespace vz {

X11EventThread::X11EventThread(std::shared_ptr<X11Display> connection, OnEvent onEvent,
                               AfterBatch afterBatch)
    : connection_(std::move(connection)) {
    thread_ = std::thread([connection = connection_, onEvent = std::move(onEvent),
                           afterBatch = std::move(afterBatch)] {
        xcb_connection_t* c = connection->connection();
        // Ends when the connection is lost or shut down.
        while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
            do {
                onEvent(*event);
                std::free(event);
            } while ((event = xcb_poll_for_event(c)));
            if (afterBatch) {
                afterBatch();
            }
        }
    });
}

X11EventThread::~X11EventThread() {
    ::shutdown(xcb_get_file_descriptor(connection_->connection()), SHUT_RDWR);
    thread_.join();
}

}  // namespace vz
