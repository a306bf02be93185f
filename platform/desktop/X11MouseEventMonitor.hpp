#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/api/MouseEventMonitor.hpp"

class QObject;

namespace vz {

class X11Display;
class X11EventThread;

// Mouse monitors on an X display. The global ones listen to the raw button events of XInput 2
// (2.2 or later), which the server sends whoever gets the press: for each press or release the
// monitors want, the window under the pointer is looked up, and one of this process's own
// windows (by the windows' process ids) keeps the event from them, as does one that Qt has
// handed to one of them already (the same button going the same way at the same server time).
// Raw events carry no position: the pointer is read when the event arrives. A global monitor is
// listened for only while one is added, on a connection of the monitor's own and a thread of its
// own; the handlers run on the main thread through the Qt event loop. The local monitors see the
// mouse presses and releases Qt delivers to this process's windows, through an event filter on
// the application (so a QGuiApplication must run); the window is the X window's id
// (QWindow::winId).
class X11MouseEventMonitor final : public MouseEventMonitor {
  public:
    // Main thread; `connection` is the monitor's own.
    explicit X11MouseEventMonitor(std::shared_ptr<X11Display> connection);
    ~X11MouseEventMonitor() override;
    X11MouseEventMonitor(const X11MouseEventMonitor&) = delete;
    X11MouseEventMonitor& operator=(const X11MouseEventMonitor&) = delete;

    // Whether presses on other programs' windows can be seen (the server has XInput 2.2).
    bool seesOtherPrograms() const;

    Token addGlobalMonitor(EventMask mask, Handler handler) override;
    Token addLocalMonitor(EventMask mask, Handler handler) override;
    void removeMonitor(Token token) override;

    // The button a physical one stands for, by the server's pointer mapping (the physical
    // number itself where the mapping says nothing).
    static std::uint32_t mappedButton(const std::vector<std::uint8_t>& mapping,
                                      std::uint32_t physical);
    // The event of a button going down or up: 1 is the left button, 3 the right one, 2 and those
    // from 8 on the others; none for 0 and the scroll wheel's 4 to 7.
    static std::optional<EventType> eventType(std::uint32_t button, bool down);

  private:
    struct Shared;
    class LocalFilter;

    void listen();

    std::shared_ptr<Shared> shared_;
    std::unique_ptr<QObject> filter_;
    std::unique_ptr<X11EventThread> events_;
};

}  // namespace vz
