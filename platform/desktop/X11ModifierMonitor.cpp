#include "platform/desktop/X11ModifierMonitor.hpp"

#include <xcb/xinput.h>

#include <QCoreApplication>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <vector>

#include "platform/api/Keys.hpp"
#include "platform/desktop/X11Display.hpp"
#include "platform/desktop/X11EventThread.hpp"
#include "platform/desktop/X11MouseEventMonitor.hpp"

namespace vz {

namespace {

double uptime() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr std::uint32_t rawEvents = XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS |
                                    XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE |
                                    XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;

}  // namespace

double X11ModifierMonitor::ServerClock::seconds(std::uint32_t serverMilliseconds, double arrival) {
    if (last_) {
        // The difference as a signed 32-bit count steps over the wrap (and takes a late event
        // of a batch back a little).
        unwrapped_ += static_cast<std::int32_t>(serverMilliseconds - *last_);
    } else {
        unwrapped_ = serverMilliseconds;
    }
    last_ = serverMilliseconds;
    const double server = static_cast<double>(unwrapped_) / 1000.0;
    const double delay = arrival - server;
    if (!offset_ || delay < *offset_) {
        offset_ = delay;
    }
    return server + *offset_;
}

std::uint64_t X11ModifierMonitor::eventFlags(std::uint16_t state, const X11Modifiers& modifiers) {
    std::uint64_t flags = 0;
    flags |= (state & X11Modifiers::controlMask) ? Keys::EventFlag::command : 0;
    flags |= (state & X11Modifiers::shiftMask) ? Keys::EventFlag::shift : 0;
    flags |= (modifiers.alt && (state & modifiers.alt)) ? Keys::EventFlag::option : 0;
    flags |= (modifiers.super && (state & modifiers.super)) ? Keys::EventFlag::control : 0;
    return flags;
}

std::uint32_t X11ModifierMonitor::mouseButtons(std::uint16_t state) {
    std::uint32_t buttons = 0;
    buttons |= (state & XCB_BUTTON_MASK_1) ? MouseButton::left : 0;
    buttons |= (state & XCB_BUTTON_MASK_3) ? MouseButton::right : 0;
    buttons |= (state & XCB_BUTTON_MASK_2) ? MouseButton::other : 0;
    return buttons;
}

struct X11ModifierMonitor::Shared {
    explicit Shared(std::shared_ptr<X11Display> c) : connection(std::move(c)) {}

    std::shared_ptr<X11Display> connection;
    // The XInput extension's opcode; 0 without XInput 2.2.
    std::uint8_t xinput = 0;

    // Main thread.
    std::map<Token, Handler> monitors;
    Token next = 0;
    bool selected = false;

    // Shared by both threads.
    mutable std::mutex mutex;
    // The modifier bits each key code holds, and what Alt and Super are.
    std::array<std::uint8_t, 256> keyModifiers{};
    X11Modifiers modifiers;
    // The modifier keys down, by key code.
    std::array<bool, 256> held{};
    std::vector<std::uint8_t> pointerMapping;
    ServerClock clock;
    // The time of the latest key press, scroll or button press; NaN before the first.
    std::atomic<double> lastOther{std::numeric_limits<double>::quiet_NaN()};

    // Reads the modifier mapping; either thread.
    void readModifiers() {
        const auto keys = connection->modifierKeys();
        const auto mapping = connection->keyboardMapping();
        std::lock_guard lock(mutex);
        keyModifiers.fill(0);
        for (std::size_t modifier = 0; modifier < keys.size(); ++modifier) {
            for (std::uint8_t key : keys[modifier]) {
                keyModifiers[key] |= static_cast<std::uint8_t>(1U << modifier);
            }
        }
        modifiers = X11Modifiers::read(mapping, keys);
    }

    void readPointerMapping() {
        xcb_connection_t* c = connection->connection();
        auto reply =
            ownReply(xcb_get_pointer_mapping_reply(c, xcb_get_pointer_mapping(c), nullptr));
        std::lock_guard lock(mutex);
        pointerMapping.clear();
        if (reply) {
            const std::uint8_t* map = xcb_get_pointer_mapping_map(reply.get());
            pointerMapping.assign(map, map + xcb_get_pointer_mapping_map_length(reply.get()));
        }
    }

    // The modifiers of the keys down. The lock held.
    std::uint64_t flagsOf(const std::array<bool, 256>& down) const {
        std::uint16_t state = 0;
        for (std::size_t key = 0; key < down.size(); ++key) {
            if (down[key]) {
                state |= keyModifiers[key];
            }
        }
        return eventFlags(state, modifiers);
    }

    // Which modifier keys are down now, as the server says.
    void readHeld() {
        const X11KeyMap::KeysDown down = connection->keysDown();
        std::lock_guard lock(mutex);
        for (std::size_t key = 0; key < held.size(); ++key) {
            held[key] = keyModifiers[key] != 0 && (down[key / 8] & (1U << (key % 8))) != 0;
        }
    }

    // Main thread: hands an event to every monitor.
    void deliver(const Event& event) {
        std::vector<Token> tokens;
        for (const auto& [token, handler] : monitors) {
            tokens.push_back(token);
        }
        for (Token token : tokens) {
            auto found = monitors.find(token);
            if (found == monitors.end()) {
                continue;  // removed by a handler called before it
            }
            const Handler handler = found->second;
            handler(event);
        }
    }

    // The events' thread.
    static void handle(const std::shared_ptr<Shared>& shared, const xcb_generic_event_t& event) {
        const std::uint8_t type = event.response_type & 0x7f;
        if (type == XCB_MAPPING_NOTIFY) {
            const auto& notify = reinterpret_cast<const xcb_mapping_notify_event_t&>(event);
            if (notify.request == XCB_MAPPING_POINTER) {
                shared->readPointerMapping();
            } else {
                shared->readModifiers();
            }
            return;
        }
        if (type != XCB_GE_GENERIC || shared->xinput == 0) {
            return;
        }
        const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
        if (generic.extension != shared->xinput) {
            return;
        }
        const double arrival = uptime();
        std::optional<Event> out;
        if (generic.event_type == XCB_INPUT_RAW_KEY_PRESS ||
            generic.event_type == XCB_INPUT_RAW_KEY_RELEASE) {
            const auto& raw = reinterpret_cast<const xcb_input_raw_key_press_event_t&>(event);
            const bool down = generic.event_type == XCB_INPUT_RAW_KEY_PRESS;
            std::lock_guard lock(shared->mutex);
            const double time = shared->clock.seconds(raw.time, arrival);
            const std::uint32_t key = raw.detail;
            if (key < shared->held.size() && shared->keyModifiers[key] != 0) {
                shared->held[key] = down;
                out = Event{Event::Kind::flagsChanged, shared->flagsOf(shared->held), time};
            } else if (down) {
                // Only that a key went down, and when: never which key.
                shared->lastOther.store(time);
                out = Event{Event::Kind::keyDown, shared->flagsOf(shared->held), time};
            }
        } else if (generic.event_type == XCB_INPUT_RAW_BUTTON_PRESS) {
            const auto& raw = reinterpret_cast<const xcb_input_raw_button_press_event_t&>(event);
            std::lock_guard lock(shared->mutex);
            const std::uint32_t button =
                X11MouseEventMonitor::mappedButton(shared->pointerMapping, raw.detail);
            if (button == 0) {
                return;
            }
            const double time = shared->clock.seconds(raw.time, arrival);
            shared->lastOther.store(time);
            const bool wheel = button >= 4 && button <= 7;
            out = Event{wheel ? Event::Kind::scrollWheel : Event::Kind::mouseDown,
                        shared->flagsOf(shared->held), time};
        }
        QCoreApplication* application = QCoreApplication::instance();
        if (!out || !application) {
            return;
        }
        QMetaObject::invokeMethod(
            application,
            [weak = std::weak_ptr<Shared>(shared), event = *out] {
                if (auto alive = weak.lock()) {
                    alive->deliver(event);
                }
            },
            Qt::QueuedConnection);
    }
};

X11ModifierMonitor::X11ModifierMonitor(std::shared_ptr<X11Display> connection)
    : shared_(std::make_shared<Shared>(std::move(connection))) {
    shared_->xinput = shared_->connection->useXInput22();
    shared_->readModifiers();
    shared_->readPointerMapping();
    events_ = std::make_unique<X11EventThread>(
        shared_->connection,
        [shared = shared_](const xcb_generic_event_t& event) { Shared::handle(shared, event); });
}

X11ModifierMonitor::~X11ModifierMonitor() = default;

bool X11ModifierMonitor::seesOtherPrograms() const {
    return shared_->xinput != 0;
}

ModifierMonitor::Token X11ModifierMonitor::addMonitor(Handler handler) {
    shared_->monitors[++shared_->next] = std::move(handler);
    listen();
    return shared_->next;
}

void X11ModifierMonitor::removeMonitor(Token token) {
    if (shared_->monitors.erase(token) > 0) {
        listen();
    }
}

double X11ModifierMonitor::now() const {
    return uptime();
}

std::uint64_t X11ModifierMonitor::modifierFlags() const {
    const X11KeyMap::KeysDown down = shared_->connection->keysDown();
    std::array<bool, 256> keys{};
    for (std::size_t key = 0; key < keys.size(); ++key) {
        keys[key] = (down[key / 8] & (1U << (key % 8))) != 0;
    }
    std::lock_guard lock(shared_->mutex);
    return shared_->flagsOf(keys);
}

std::uint32_t X11ModifierMonitor::pressedMouseButtons() const {
    xcb_connection_t* c = shared_->connection->connection();
    auto reply = ownReply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, shared_->connection->root()), nullptr));
    return reply ? mouseButtons(reply->mask) : 0;
}

double X11ModifierMonitor::secondsSinceOtherInput() const {
    const double last = shared_->lastOther.load();
    return std::isnan(last) ? std::numeric_limits<double>::infinity() : now() - last;
}

// Selects the raw events while a monitor exists, and only then. Made before this returns, so
// that no input after it is missed; the modifier keys already down are read afresh then.
void X11ModifierMonitor::listen() {
    const bool wanted = !shared_->monitors.empty();
    if (wanted == shared_->selected || shared_->xinput == 0) {
        return;
    }
    shared_->selected = wanted;
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } masks{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, wanted ? rawEvents : 0};
    xcb_connection_t* c = shared_->connection->connection();
    std::free(xcb_request_check(
        c, xcb_input_xi_select_events_checked(c, shared_->connection->root(), 1, &masks.head)));
    if (wanted) {
        shared_->readHeld();
    }
}

}  // namespace vz
