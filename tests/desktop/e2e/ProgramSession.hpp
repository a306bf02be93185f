#pragma once

// What an end-to-end test of the running program on a real desktop session uses besides the
// program itself: a system tray that docks its status icon, the accessibility bus read as a
// screen reader reads it, and a person at the X server's keyboard and pointer (XTest) who looks
// at the windows there. Runs inside tools/desktop-session.sh.

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/api/Keys.hpp"
#include "platform/desktop/X11Display.hpp"
#include "platform/desktop/X11KeyMap.hpp"

namespace vz::testing {

inline xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    const auto reply = ownReply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A system tray as a panel offers one: it owns the screen's tray selection, says so to the
// clients, and embeds the icon windows that ask to dock (XEmbed) side by side in a window of its
// own in the top right corner. It serves its own connection on a thread of its own.
class TrayHost {
  public:
    static constexpr int iconSide = 24;

    TrayHost() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_) || ::pipe(stop_) != 0) {
            return;
        }
        auto* c = connection_;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        root_ = screen->root;
        const xcb_atom_t selection = internAtom(c, "_NET_SYSTEM_TRAY_S0");
        opcode_ = internAtom(c, "_NET_SYSTEM_TRAY_OPCODE");
        xembed_ = internAtom(c, "_XEMBED");
        host_ = xcb_generate_id(c);
        const std::uint32_t values[] = {screen->white_pixel, 1, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, host_, root_,
                          static_cast<std::int16_t>(screen->width_in_pixels - 4 * iconSide), 0,
                          4 * iconSide, iconSide, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_map_window(c, host_);
        xcb_set_selection_owner(c, host_, selection, XCB_CURRENT_TIME);
        const auto owner = ownReply(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
        if (!owner || owner->owner != host_) {
            return;
        }
        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = root_;
        manager.type = internAtom(c, "MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = host_;
        xcb_send_event(c, 0, root_, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&manager));
        xcb_flush(c);
        owned_ = true;
        thread_ = std::thread([this] { serve(); });
    }
    ~TrayHost() {
        if (thread_.joinable()) {
            const char byte = 0;
            [[maybe_unused]] const auto written = ::write(stop_[1], &byte, 1);
            thread_.join();
        }
        for (int fd : stop_) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        xcb_disconnect(connection_);
    }
    TrayHost(const TrayHost&) = delete;
    TrayHost& operator=(const TrayHost&) = delete;

    bool owned() const { return owned_; }
    // The icon docked last; 0 before one asked. A program started again docks a new one, which
    // may have the number of the one before.
    xcb_window_t icon() const { return icon_.load(); }
    // How many icons have docked.
    int docked() const { return docked_.load(); }

  private:
    void serve() {
        pollfd fds[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {stop_[0], POLLIN, 0}};
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    handle(*reinterpret_cast<xcb_client_message_event_t*>(event));
                }
                std::free(event);
            }
            if (xcb_connection_has_error(connection_)) {
                return;
            }
            if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) {
                return;
            }
        }
    }

    void handle(const xcb_client_message_event_t& message) {
        constexpr std::uint32_t requestDock = 0;
        constexpr std::uint32_t embeddedNotify = 0;
        if (message.type != opcode_ || message.data.data32[1] != requestDock) {
            return;
        }
        auto* c = connection_;
        const xcb_window_t icon = message.data.data32[2];
        xcb_reparent_window(c, icon, host_, 0, 0);
        const std::uint32_t size[] = {iconSide, iconSide};
        xcb_configure_window(c, icon, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_client_message_event_t notify{};
        notify.response_type = XCB_CLIENT_MESSAGE;
        notify.format = 32;
        notify.window = icon;
        notify.type = xembed_;
        notify.data.data32[0] = XCB_CURRENT_TIME;
        notify.data.data32[1] = embeddedNotify;
        notify.data.data32[3] = host_;
        xcb_send_event(c, 0, icon, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
        xcb_map_window(c, icon);
        xcb_flush(c);
        icon_.store(icon);
        ++docked_;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t host_ = 0;
    xcb_atom_t opcode_ = 0;
    xcb_atom_t xembed_ = 0;
    int stop_[2] = {-1, -1};
    bool owned_ = false;
    std::atomic<xcb_window_t> icon_{0};
    std::atomic<int> docked_{0};
    std::thread thread_;
};

// The desktop's accessibility bus, read as a screen reader reads it: one process's tree of
// objects, their names, roles, states and places on the screen, and the objects that take the
// keyboard focus.
class AccessibilityReader : public QObject {
    Q_OBJECT

  public:
    struct Object {
        QString bus;
        QString path;
    };

    // The connection whose focus announcements count, and the last object of it announced
    // focused; none before one was.
    QString focusFrom;
    std::optional<Object> lastFocused;

    AccessibilityReader() : bus_(QDBusConnection::sessionBus()) {}

    // Switches the session's accessibility on, as a screen reader does when it starts, and asks
    // the applications to announce every change of focus.
    bool switchOn() {
        QDBusMessage set = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                          "org.freedesktop.DBus.Properties", "Set");
        set << QString("org.a11y.Status") << QString("IsEnabled")
            << QVariant::fromValue(QDBusVariant(true));
        if (QDBusConnection::sessionBus().call(set).type() == QDBusMessage::ErrorMessage) {
            return false;
        }
        const QDBusMessage address =
            QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty()) {
            return false;
        }
        bus_ = QDBusConnection::connectToBus(address.arguments().front().toString(),
                                             "vuviduzo-test-a11y");
        if (!bus_.isConnected() ||
            !bus_.connect(QString(), QString(), "org.a11y.atspi.Event.Object", "StateChanged", this,
                          SLOT(stateChanged(QDBusMessage)))) {
            return false;
        }
        return call({"org.a11y.atspi.Registry", "/org/a11y/atspi/registry"},
                    "org.a11y.atspi.Registry", "RegisterEvent",
                    {QString("object:state-changed:focused")})
                   .type() == QDBusMessage::ReplyMessage;
    }

    // The root of the tree of the process `pid`, once it has joined the bus.
    std::optional<Object> application(qint64 pid) {
        for (const Object& app :
             children({"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"})) {
            const QDBusMessage owner = bus_.call(
                QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus", "GetConnectionUnixProcessID")
                << app.bus);
            if (!owner.arguments().isEmpty() && owner.arguments().front().toLongLong() == pid) {
                return app;
            }
        }
        return std::nullopt;
    }

    std::vector<Object> children(const Object& object) {
        const QDBusMessage reply = call(object, "org.a11y.atspi.Accessible", "GetChildren");
        std::vector<Object> out;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return out;
        }
        const auto list = reply.arguments().front().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString bus;
            QDBusObjectPath path;
            list.beginStructure();
            list >> bus >> path;
            list.endStructure();
            out.push_back({bus, path.path()});
        }
        list.endArray();
        return out;
    }

    QString name(const Object& object) {
        QDBusMessage get = QDBusMessage::createMethodCall(object.bus, object.path,
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QString("org.a11y.atspi.Accessible") << QString("Name");
        const QDBusMessage reply = bus_.call(get, QDBus::Block, 5000);
        if (reply.arguments().isEmpty()) {
            return {};
        }
        return reply.arguments().front().value<QDBusVariant>().variant().toString();
    }

    QString roleName(const Object& object) {
        const QDBusMessage reply = call(object, "org.a11y.atspi.Accessible", "GetRoleName");
        return reply.arguments().isEmpty() ? QString() : reply.arguments().front().toString();
    }

    // Whether the object is showing (the bus's state bit 25).
    bool showing(const Object& object) {
        const QDBusMessage reply = call(object, "org.a11y.atspi.Accessible", "GetState");
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return false;
        }
        const auto words = reply.arguments().front().value<QDBusArgument>();
        std::vector<std::uint32_t> bits;
        words.beginArray();
        while (!words.atEnd()) {
            std::uint32_t word = 0;
            words >> word;
            bits.push_back(word);
        }
        words.endArray();
        return !bits.empty() && (bits[0] >> 25 & 1U) != 0;
    }

    // Where the object is on the screen.
    std::optional<QRect> extents(const Object& object) {
        const QDBusMessage reply =
            call(object, "org.a11y.atspi.Component", "GetExtents", {QVariant(0U)});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return std::nullopt;
        }
        const auto box = reply.arguments().front().value<QDBusArgument>();
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        box.beginStructure();
        box >> x >> y >> w >> h;
        box.endStructure();
        return QRect(x, y, w, h);
    }

    // The showing objects below `root` whose names pass `wanted`, in tree order.
    std::vector<Object> find(const Object& root, const std::function<bool(const QString&)>& wanted,
                             int depth = 24) {
        std::vector<Object> out;
        collect(root, wanted, depth, out);
        return out;
    }

  public Q_SLOTS:
    void stateChanged(const QDBusMessage& message) {
        const QList<QVariant> arguments = message.arguments();
        if (message.service() == focusFrom && arguments.size() >= 2 &&
            arguments[0].toString() == "focused" && arguments[1].toInt() == 1) {
            lastFocused = Object{message.service(), message.path()};
        }
    }

  private:
    void collect(const Object& object, const std::function<bool(const QString&)>& wanted, int depth,
                 std::vector<Object>& out) {
        for (const Object& child : children(object)) {
            if (!showing(child)) {
                continue;
            }
            if (wanted(name(child))) {
                out.push_back(child);
            }
            if (depth > 0) {
                collect(child, wanted, depth - 1, out);
            }
        }
    }

    QDBusMessage call(const Object& object, const QString& interface, const QString& method,
                      const QList<QVariant>& arguments = {}) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(object.bus, object.path, interface, method);
        message.setArguments(arguments);
        return bus_.call(message, QDBus::Block, 5000);
    }

    QDBusConnection bus_;
};

// A person at the X server: the pointer and the keyboard through XTest, and what the windows on
// the screen are.
class Person {
  public:
    explicit Person(std::shared_ptr<X11Display> display) : display_(std::move(display)) {}

    X11Display& display() const { return *display_; }
    xcb_connection_t* connection() const { return display_->connection(); }

    void moveTo(QPoint at) { fake(XCB_MOTION_NOTIFY, 0, at); }
    void click(QPoint at, std::uint8_t button = 1) {
        moveTo(at);
        fake(XCB_BUTTON_PRESS, button);
        fake(XCB_BUTTON_RELEASE, button);
    }
    // A home key with home modifiers, pressed and let go; false when the keyboard has no key
    // for it.
    bool type(std::uint16_t keyCode, std::uint32_t modifiers = 0) {
        const auto plan = X11KeyMap::plan(display_->keyboardMapping(), X11KeyMap::KeysDown{},
                                          keyCode, Keys::eventFlagsOfModifiers(modifiers));
        if (!plan) {
            return false;
        }
        for (std::uint8_t key : plan->press) {
            fake(XCB_KEY_PRESS, key);
        }
        fake(XCB_KEY_PRESS, plan->key);
        fake(XCB_KEY_RELEASE, plan->key);
        for (auto key = plan->press.rbegin(); key != plan->press.rend(); ++key) {
            fake(XCB_KEY_RELEASE, *key);
        }
        return true;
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

    // The viewable child of the root window titled `wanted` (a window the window manager does
    // not manage, such as the strip); 0 when there is none.
    xcb_window_t rootChild(const std::string& wanted) const {
        auto* c = connection();
        const auto tree =
            ownReply(xcb_query_tree_reply(c, xcb_query_tree(c, display_->root()), nullptr));
        if (!tree) {
            return 0;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (title(children[i]) == wanted && viewable(children[i])) {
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
    void fake(std::uint8_t type, std::uint8_t detail, QPoint at = {}) {
        xcb_test_fake_input(connection(), type, detail, XCB_CURRENT_TIME, display_->root(),
                            static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()),
                            0);
        xcb_flush(connection());
    }

    std::shared_ptr<X11Display> display_;
};

}  // namespace vz::testing
