#include "platform/desktop/X11MouseEventMonitor.hpp"

#include <unistd.h>
#include <xcb/xinput.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <map>

#include "platform/desktop/QtScreenSpace.hpp"
#include "platform/desktop/X11Display.hpp"
#include "platform/desktop/X11EventThread.hpp"

namespace vz {

namespace {

constexpr MouseEventMonitor::EventMask downs = MouseEventMonitor::anyMouseDown();
constexpr MouseEventMonitor::EventMask ups =
    MouseEventMonitor::maskOf(MouseEventMonitor::EventType::leftMouseUp) |
    MouseEventMonitor::maskOf(MouseEventMonitor::EventType::rightMouseUp) |
    MouseEventMonitor::maskOf(MouseEventMonitor::EventType::otherMouseUp);

// How deep below the root window the pointer's window is looked for.
constexpr int deepestWindow = 8;
// How many of this process's own presses and releases are remembered.
constexpr std::size_t ownKept = 16;

}  // namespace

std::uint32_t X11MouseEventMonitor::mappedButton(const std::vector<std::uint8_t>& mapping,
                                                 std::uint32_t physical) {
    if (physical == 0 || physical > mapping.size()) {
        return physical;
    }
    return mapping[physical - 1];
}

std::optional<MouseEventMonitor::EventType> X11MouseEventMonitor::eventType(std::uint32_t button,
                                                                            bool down) {
    switch (button) {
        case 0:
        case 4:
        case 5:
        case 6:
        case 7:
            return std::nullopt;
        case 1:
            return down ? EventType::leftMouseDown : EventType::leftMouseUp;
        case 3:
            return down ? EventType::rightMouseDown : EventType::rightMouseUp;
        default:
            return down ? EventType::otherMouseDown : EventType::otherMouseUp;
    }
}

struct X11MouseEventMonitor::Shared {
    struct Monitor {
        bool global = false;
        EventMask mask = 0;
        Handler handler;
    };

    explicit Shared(std::shared_ptr<X11Display> c) : connection(std::move(c)) {}

    std::shared_ptr<X11Display> connection;
    // The XInput extension's opcode; 0 without XInput 2.2.
    std::uint8_t xinput = 0;

    // Main thread.
    std::map<Token, Monitor> monitors;
    // The last presses and releases Qt handed to this process's windows, with the server's time
    // of each.
    std::deque<std::pair<std::uint32_t, EventType>> handedToOwn;
    Token next = 0;
    // The raw events selected now.
    std::uint32_t selected = 0;

    // The union of the global monitors' masks, for the events' thread.
    std::atomic<EventMask> wanted{0};
    // The events' thread's own.
    std::vector<std::uint8_t> pointerMapping;

    // Main thread: hands an event to the monitors of its kind.
    void deliver(bool global, const MouseEvent& event) {
        std::vector<Token> tokens;
        for (const auto& [token, monitor] : monitors) {
            if (monitor.global == global && (monitor.mask & maskOf(event.type))) {
                tokens.push_back(token);
            }
        }
        for (Token token : tokens) {
            auto found = monitors.find(token);
            if (found == monitors.end()) {
                continue;  // removed by a handler called before it
            }
            const Handler handler = found->second.handler;
            handler(event);
        }
    }

    void readPointerMapping() {
        xcb_connection_t* c = connection->connection();
        auto reply =
            ownReply(xcb_get_pointer_mapping_reply(c, xcb_get_pointer_mapping(c), nullptr));
        pointerMapping.clear();
        if (reply) {
            const std::uint8_t* map = xcb_get_pointer_mapping_map(reply.get());
            pointerMapping.assign(map, map + xcb_get_pointer_mapping_map_length(reply.get()));
        }
    }

    // The events' thread: where the pointer is, in device pixels, unless it is over one of this
    // process's windows.
    std::optional<QPoint> elsewhere() {
        xcb_connection_t* c = connection->connection();
        std::optional<QPoint> position;
        std::vector<std::uint32_t> chain;
        xcb_window_t window = connection->root();
        for (int depth = 0; depth < deepestWindow; ++depth) {
            auto reply =
                ownReply(xcb_query_pointer_reply(c, xcb_query_pointer(c, window), nullptr));
            if (!reply) {
                break;
            }
            if (!position) {
                position = QPoint(reply->root_x, reply->root_y);
            }
            if (reply->child == XCB_WINDOW_NONE) {
                break;
            }
            window = reply->child;
            chain.push_back(window);
        }
        const std::int32_t self = ::getpid();
        for (const X11Display::Window& described : connection->describe(chain)) {
            if (described.pid == self) {
                return std::nullopt;
            }
        }
        return position;
    }

    // The events' thread.
    static void handle(const std::shared_ptr<Shared>& shared, const xcb_generic_event_t& event) {
        const std::uint8_t type = event.response_type & 0x7f;
        if (type == XCB_MAPPING_NOTIFY) {
            const auto& notify = reinterpret_cast<const xcb_mapping_notify_event_t&>(event);
            if (notify.request == XCB_MAPPING_POINTER) {
                shared->readPointerMapping();
            }
            return;
        }
        if (type != XCB_GE_GENERIC || shared->xinput == 0) {
            return;
        }
        const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
        if (generic.extension != shared->xinput ||
            (generic.event_type != XCB_INPUT_RAW_BUTTON_PRESS &&
             generic.event_type != XCB_INPUT_RAW_BUTTON_RELEASE)) {
            return;
        }
        const auto& raw = reinterpret_cast<const xcb_input_raw_button_press_event_t&>(event);
        const auto kind = eventType(mappedButton(shared->pointerMapping, raw.detail),
                                    raw.event_type == XCB_INPUT_RAW_BUTTON_PRESS);
        if (!kind || !(shared->wanted.load() & maskOf(*kind))) {
            return;
        }
        const auto position = shared->elsewhere();
        QCoreApplication* application = QCoreApplication::instance();
        if (!position || !application) {
            return;
        }
        QMetaObject::invokeMethod(
            application,
            [weak = std::weak_ptr<Shared>(shared), kind = *kind, device = *position,
             time = raw.time] {
                auto alive = weak.lock();
                // Qt may have handed the press to one of this process's windows already, when
                // the pointer had left it by the time it was looked up.
                if (alive && std::find(alive->handedToOwn.begin(), alive->handedToOwn.end(),
                                       std::pair(time, kind)) == alive->handedToOwn.end()) {
                    const QtScreenSpace space = QtScreenSpace::current();
                    alive->deliver(true, {.type = kind,
                                          .location = space.home(space.fromDevice(device)),
                                          .window = 0});
                }
            },
            Qt::QueuedConnection);
    }
};

// Sees the mouse events Qt hands to this process's windows.
class X11MouseEventMonitor::LocalFilter final : public QObject {
  public:
    explicit LocalFilter(std::weak_ptr<Shared> shared) : shared_(std::move(shared)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) ||
            !watched->isWindowType()) {
            return false;  // widgets get the events their window handed on: counted once
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto shared = shared_.lock();
        if (!shared) {
            return false;
        }
        const bool down = type == QEvent::MouseButtonPress;
        EventType kind = down ? EventType::otherMouseDown : EventType::otherMouseUp;
        if (mouse->button() == Qt::LeftButton) {
            kind = down ? EventType::leftMouseDown : EventType::leftMouseUp;
        } else if (mouse->button() == Qt::RightButton) {
            kind = down ? EventType::rightMouseDown : EventType::rightMouseUp;
        }
        // The X server's time of the event, which the raw event of the same press has too.
        shared->handedToOwn.emplace_back(static_cast<std::uint32_t>(mouse->timestamp()), kind);
        if (shared->handedToOwn.size() > ownKept) {
            shared->handedToOwn.pop_front();
        }
        shared->deliver(false, {.type = kind,
                                .location = QtScreenSpace::current().home(mouse->globalPosition()),
                                .window = static_cast<QWindow*>(watched)->winId()});
        return false;
    }

  private:
    std::weak_ptr<Shared> shared_;
};

X11MouseEventMonitor::X11MouseEventMonitor(std::shared_ptr<X11Display> connection)
    : shared_(std::make_shared<Shared>(std::move(connection))) {
    shared_->xinput = shared_->connection->useXInput22();
    shared_->readPointerMapping();
    events_ = std::make_unique<X11EventThread>(
        shared_->connection,
        [shared = shared_](const xcb_generic_event_t& event) { Shared::handle(shared, event); });
    if (QCoreApplication* application = QCoreApplication::instance()) {
        filter_ = std::make_unique<LocalFilter>(shared_);
        application->installEventFilter(filter_.get());
    }
}

X11MouseEventMonitor::~X11MouseEventMonitor() {
    if (filter_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(filter_.get());
    }
}

bool X11MouseEventMonitor::seesOtherPrograms() const {
    return shared_->xinput != 0;
}

MouseEventMonitor::Token X11MouseEventMonitor::addGlobalMonitor(EventMask mask, Handler handler) {
    shared_->monitors[++shared_->next] = {true, mask, std::move(handler)};
    listen();
    return shared_->next;
}

MouseEventMonitor::Token X11MouseEventMonitor::addLocalMonitor(EventMask mask, Handler handler) {
    shared_->monitors[++shared_->next] = {false, mask, std::move(handler)};
    return shared_->next;
}

void X11MouseEventMonitor::removeMonitor(Token token) {
    auto found = shared_->monitors.find(token);
    if (found == shared_->monitors.end()) {
        return;
    }
    const bool global = found->second.global;
    shared_->monitors.erase(found);
    if (global) {
        listen();
    }
}

// Selects the raw events the global monitors want, and only while they want them.
void X11MouseEventMonitor::listen() {
    EventMask wanted = 0;
    for (const auto& [token, monitor] : shared_->monitors) {
        if (monitor.global) {
            wanted |= monitor.mask;
        }
    }
    shared_->wanted.store(wanted);
    if (shared_->xinput == 0) {
        return;
    }
    std::uint32_t select = 0;
    if (wanted & downs) {
        select |= XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
    }
    if (wanted & ups) {
        select |= XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
    }
    if (select == shared_->selected) {
        return;
    }
    shared_->selected = select;
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } masks{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, select};
    // Made before this returns, so that no press after it is missed.
    xcb_connection_t* c = shared_->connection->connection();
    std::free(xcb_request_check(
        c, xcb_input_xi_select_events_checked(c, shared_->connection->root(), 1, &masks.head)));
}

}  // namespace vz
