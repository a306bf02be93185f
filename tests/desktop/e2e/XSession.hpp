#pragma once

// What a test on the session's X server uses besides the program under test: Openbox as the
// window manager, and a person at the server's keyboard and pointer (XTest) who looks at the
// windows there. Runs inside tools/desktop-session.sh, or on a display of the test's own.

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/Keys.hpp"
#include "platform/desktop/X11Display.hpp"
#include "platform/desktop/X11KeyMap.hpp"
#include "tests/support/Eventually.hpp"

namespace vz::testing {

inline xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    const auto reply = ownReply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Openbox managing the session's windows, with no key or mouse bindings of its own (every press
// reaches the windows) and each new window given the keyboard; ended when the object goes.
class WindowManager {
  public:
    explicit WindowManager(std::shared_ptr<X11Display> display) : display_(std::move(display)) {
        const std::string config =
            std::string(std::getenv("VUVIDUZO_DESKTOP_SESSION")) + "/openbox.xml";
        std::ofstream(config)
            << "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">"
               "<focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>"
               "<keyboard></keyboard><mouse></mouse></openbox_config>\n";
        process_.start(QStandardPaths::findExecutable("openbox"),
                       {"--sm-disable", "--config-file", QString::fromStdString(config)});
    }
    ~WindowManager() {
        process_.kill();
        process_.waitForFinished();
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Its process's id.
    qint64 processId() const { return process_.processId(); }
    // Whether it started and manages the screen: it names the hints it supports once it does.
    bool started() {
        return process_.waitForStarted() &&
               eventually([&] { return display_->supports(X11Display::Atom::netActiveWindow); },
                          20.0, std::chrono::milliseconds(10));
    }

  private:
    std::shared_ptr<X11Display> display_;
    QProcess process_;
};

// A person at the X server: the pointer and the keyboard through XTest, and what the windows on
// the screen are.
class Person {
  public:
    explicit Person(std::shared_ptr<X11Display> display) : display_(std::move(display)) {}

    X11Display& display() const { return *display_; }
    xcb_connection_t* connection() const { return display_->connection(); }

    // One event of the server's own input: a key or button (`detail`) pressed or let go, or the
    // pointer moved to `at`.
    void fake(std::uint8_t type, std::uint8_t detail, QPoint at = {}) {
        xcb_test_fake_input(connection(), type, detail, XCB_CURRENT_TIME, display_->root(),
                            static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()),
                            0);
        xcb_flush(connection());
    }

    void moveTo(QPoint at) { fake(XCB_MOTION_NOTIFY, 0, at); }
    void click(QPoint at, std::uint8_t button = 1) {
        moveTo(at);
        fake(XCB_BUTTON_PRESS, button);
        fake(XCB_BUTTON_RELEASE, button);
    }
    // A press at `from`, the pointer carried to `to` in `steps` moves, and the release there.
    // After each move `afterMove` runs; without it, a round trip to the server makes sure the
    // move has reached it before the next.
    void drag(QPoint from, QPoint to, int steps, const std::function<void()>& afterMove = {}) {
        moveTo(from);
        fake(XCB_BUTTON_PRESS, 1);
        for (int step = 1; step <= steps; ++step) {
            moveTo(from + (to - from) * step / steps);
            if (afterMove) {
                afterMove();
            } else {
                std::free(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()),
                                                    nullptr));
            }
        }
        fake(XCB_BUTTON_RELEASE, 1);
    }
    // The X keys that type a home key with home modifiers: the modifier keys first, the key
    // last; none when the keyboard has no key for it.
    std::optional<std::vector<std::uint8_t>> keysOf(std::uint16_t keyCode,
                                                    std::uint32_t modifiers = 0) const {
        const auto plan = X11KeyMap::plan(display_->keyboardMapping(), X11KeyMap::KeysDown{},
                                          keyCode, Keys::eventFlagsOfModifiers(modifiers));
        if (!plan) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> keys = plan->press;
        keys.push_back(plan->key);
        return keys;
    }
    // Presses the X keys in order, and lets go of them last first.
    void press(const std::vector<std::uint8_t>& keys) {
        for (std::uint8_t key : keys) {
            fake(XCB_KEY_PRESS, key);
        }
    }
    void release(const std::vector<std::uint8_t>& keys) {
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            fake(XCB_KEY_RELEASE, *key);
        }
    }
    // A home key with home modifiers, pressed and let go; held long enough to repeat, it is
    // pressed `presses` times before it is let go. False when the keyboard has no key for it.
    bool type(std::uint16_t keyCode, std::uint32_t modifiers = 0, int presses = 1) {
        const auto keys = keysOf(keyCode, modifiers);
        if (!keys) {
            return false;
        }
        press(*keys);
        for (int repeat = 1; repeat < presses; ++repeat) {
            fake(XCB_KEY_PRESS, keys->back());
        }
        release(*keys);
        return true;
    }

    // Asks the window manager to bring the window forward, as a task bar does.
    void activate(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = display_->atom(X11Display::Atom::netActiveWindow);
        message.data.data32[0] = 2;  // from a pager or a task bar
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection(), 0, display_->root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection());
    }
    // Brings the managed windows of the process `pid` forward, as a task bar does.
    void activateProcess(std::int64_t pid) {
        for (const auto& window : display_->describe(display_->clientList(false))) {
            if (window.pid && *window.pid == pid) {
                activate(window.id);
            }
        }
    }

    // The window's title (_NET_WM_NAME, else WM_NAME).
    std::string title(xcb_window_t window) const {
        for (const xcb_atom_t property :
             {internAtom(connection(), "_NET_WM_NAME"), xcb_atom_t{XCB_ATOM_WM_NAME}}) {
            const auto reply =
                ownReply(xcb_get_property_reply(connection(),
                                                xcb_get_property(connection(), 0, window, property,
                                                                 XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                                nullptr));
            if (reply && xcb_get_property_value_length(reply.get()) > 0) {
                return std::string(
                    static_cast<const char*>(xcb_get_property_value(reply.get())),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
            }
        }
        return {};
    }

    bool viewable(xcb_window_t window) const {
        const auto attributes = ownReply(xcb_get_window_attributes_reply(
            connection(), xcb_get_window_attributes(connection(), window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // The window's place on the screen.
    std::optional<QRect> frame(xcb_window_t window) const {
        const auto geometry = ownReply(
            xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr));
        const auto place = ownReply(xcb_translate_coordinates_reply(
            connection(), xcb_translate_coordinates(connection(), window, display_->root(), 0, 0),
            nullptr));
        if (!geometry || !place) {
            return std::nullopt;
        }
        return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
    }

    // The whole screen.
    QRect screen() const {
        const xcb_screen_t* first = xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
        return QRect(0, 0, first->width_in_pixels, first->height_in_pixels);
    }

    // What the screen shows in the rectangle; a null image when the server does not say.
    QImage picture(const QRect& area) const {
        auto* c = connection();
        const auto image = ownReply(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, display_->root(),
                          static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
                          static_cast<std::uint16_t>(area.width()),
                          static_cast<std::uint16_t>(area.height()), ~0U),
            nullptr));
        if (!image) {
            return {};
        }
        const QImage view(xcb_get_image_data(image.get()), area.width(), area.height(),
                          QImage::Format_RGB32);
        return view.copy();
    }

    // The viewable managed window of the process `pid` titled `wanted`; 0 when there is none.
    xcb_window_t managedWindow(std::int32_t pid, const std::string& wanted) const {
        for (const auto& window : display_->describe(display_->clientList(false))) {
            if (window.pid && *window.pid == pid && title(window.id) == wanted &&
                viewable(window.id)) {
                return window.id;
            }
        }
        return 0;
    }

    // The viewable window the window manager does not manage (a menu, a tooltip) of the process
    // `pid` whose type is `type` ("_NET_WM_WINDOW_TYPE_TOOLTIP", ...), or of any type but the
    // excluded ones (none: with no type at all); 0 when there is none.
    xcb_window_t unmanagedWindow(std::int32_t pid, const char* type,
                                 const std::vector<std::string>& exceptTitles = {},
                                 const std::vector<const char*>& exceptTypes = {}) const {
        auto* c = connection();
        const auto tree =
            ownReply(xcb_query_tree_reply(c, xcb_query_tree(c, display_->root()), nullptr));
        if (!tree) {
            return 0;
        }
        const xcb_atom_t wanted = type != nullptr ? internAtom(c, type) : xcb_atom_t{XCB_ATOM_NONE};
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const xcb_window_t window = children[i];
            const auto attributes = ownReply(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
            if (!attributes || !attributes->override_redirect ||
                attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
                continue;
            }
            const auto described = display_->describe({window});
            if (described.empty() || described.front().pid != pid ||
                std::find(exceptTitles.begin(), exceptTitles.end(), title(window)) !=
                    exceptTitles.end()) {
                continue;
            }
            const auto types = ownReply(xcb_get_property_reply(
                c,
                xcb_get_property(c, 0, window, display_->atom(X11Display::Atom::netWmWindowType),
                                 XCB_ATOM_ATOM, 0, 16),
                nullptr));
            if (!types) {
                continue;
            }
            const auto* list = static_cast<const xcb_atom_t*>(xcb_get_property_value(types.get()));
            const int count = xcb_get_property_value_length(types.get()) / 4;
            if (type == nullptr) {
                bool excluded = false;
                for (const char* name : exceptTypes) {
                    excluded = excluded ||
                               std::find(list, list + count, internAtom(c, name)) != list + count;
                }
                if (!excluded) {
                    return window;
                }
                continue;
            }
            if (std::find(list, list + count, wanted) != list + count) {
                return window;
            }
        }
        return 0;
    }

    // The child of the root window titled `wanted` (a window the window manager does not
    // manage, such as the strip), shown or not, or only one that is shown; 0 when there is none.
    xcb_window_t rootChild(const std::string& wanted, bool shownOnly = false) const {
        auto* c = connection();
        const auto tree =
            ownReply(xcb_query_tree_reply(c, xcb_query_tree(c, display_->root()), nullptr));
        if (!tree) {
            return 0;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (title(children[i]) == wanted && (!shownOnly || viewable(children[i]))) {
                return children[i];
            }
        }
        return 0;
    }

    // The process whose window has the keyboard focus: the focus window or the managed window
    // that holds it.
    std::optional<std::int32_t> focusedProcess() const {
        auto* c = connection();
        const auto focus = ownReply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        if (!focus) {
            return std::nullopt;
        }
        for (xcb_window_t window = focus->focus; window > XCB_INPUT_FOCUS_POINTER_ROOT;) {
            const auto described = display_->describe({window});
            if (!described.empty() && described.front().pid) {
                return described.front().pid;
            }
            const auto tree = ownReply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
            if (!tree || tree->parent == tree->root) {
                break;
            }
            window = tree->parent;
        }
        // Reparented by the window manager: the managed window inside the focused frame.
        for (const auto& window : display_->describe(display_->clientList(false))) {
            const auto tree =
                ownReply(xcb_query_tree_reply(c, xcb_query_tree(c, window.id), nullptr));
            if (tree && tree->parent == focus->focus) {
                return window.pid;
            }
        }
        return std::nullopt;
    }

  private:
    std::shared_ptr<X11Display> display_;
};

}  // namespace vz::testing
