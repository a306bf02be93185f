/*
 * Runs one reader thread for a connection that blocks for events and hands each one to onEvent,
 * then calls afterBatch once the events that arrived together are used up. The destructor stops
 * the thread with a client message to a private input-only window, then joins it.
 */
#include "platform/desktop/X11EventThread.hpp"

#include <cstdlib>

#include "platform/desktop/X11Display.hpp"

namespace vz {

X11EventThread::X11EventThread(std::shared_ptr<X11Display> connection, OnEvent onEvent,
                               AfterBatch afterBatch)
    : connection_(std::move(connection)) {
    xcb_connection_t* c = connection_->connection();
    wake_ = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, wake_, connection_->root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // Flushed so that the window exists on the server before any message can be sent to it.
    xcb_flush(c);
    thread_ = std::thread(
        [c, wake = wake_, onEvent = std::move(onEvent), afterBatch = std::move(afterBatch)] {
            // Ends when the connection is lost, or at the message to the waking window.
            while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
                // After the blocking wait, events already queued are drained with poll, so
                // afterBatch runs once per batch rather than once per event.
                do {
                    // The 0x80 bit marks an event sent by a client, as the stop message is, so it
                    // is masked off before the type is compared.
                    const bool stop =
                        (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                        reinterpret_cast<xcb_client_message_event_t*>(event)->window == wake;
                    if (!stop) {
                        onEvent(*event);
                    }
                    std::free(event);
                    if (stop) {
                        return;
                    }
                } while ((event = xcb_poll_for_event(c)));
                if (afterBatch) {
                    afterBatch();
                }
            }
        });
}

X11EventThread::~X11EventThread() {
    xcb_connection_t* c = connection_->connection();
    // A message to the waking window reaches this connection alone, as the window's maker.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = wake_;
    message.type = XCB_ATOM_NONE;
    xcb_send_event(c, 0, wake_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_destroy_window(c, wake_);
    xcb_flush(c);
    thread_.join();
}

}  // namespace vz
