#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <thread>

namespace vz {

class X11Display;

// A thread that waits for the events of one connection and hands each to `onEvent`, then calls
// `afterBatch` once the events that arrived together are handed out. Both run on that thread and
// may make requests on the connection. The thread ends when the connection is lost, or when this
// object is destroyed: the destructor wakes it through a small window of its own on the
// connection (a message that only this connection gets) and waits for it, so that work in
// flight ends normally. Requests may be made on the connection from other threads meanwhile (xcb
// sorts replies from events).
class X11EventThread {
  public:
    using OnEvent = std::function<void(const xcb_generic_event_t&)>;
    using AfterBatch = std::function<void()>;

    X11EventThread(std::shared_ptr<X11Display> connection, OnEvent onEvent,
                   AfterBatch afterBatch = {});
    ~X11EventThread();
    X11EventThread(const X11EventThread&) = delete;
    X11EventThread& operator=(const X11EventThread&) = delete;

  private:
    std::shared_ptr<X11Display> connection_;
    xcb_window_t wake_ = XCB_WINDOW_NONE;
    std::thread thread_;
};

}  // namespace vz
