/*
 * Wraps one xcb connection and reads window-manager hints, window properties and keyboard state
 * through it. connect picks the screen, builds the object and interns every Atom in one batch, and
 * the other reads use the stored root window and atoms. Reads that cover many windows, such as
 * describe and showsModalWindow, send all their requests before reading any reply, so they cost
 * one round trip rather than one per window. The helpers below turn property replies into 32-bit
 * value lists or texts, and answer empty when the property cannot be read or has the wrong format.
 */
#include "platform/desktop/X11Display.hpp"

#include <unistd.h>
#include <xcb/xinput.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace vz {

namespace {

// A property's value; null when it cannot be read (a window gone, a lost connection).
XcbReply<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    return ownReply(xcb_get_property_reply(c, cookie, nullptr));
}

// The value length is counted in bytes, so 12 bytes give 3 values. Any format other than 32, or a
// null reply, gives an empty list.
std::vector<std::uint32_t> cardinals(const xcb_get_property_reply_t* reply) {
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / 4;
    return std::vector<std::uint32_t>(values, values + count);
}

// A list of NUL-terminated texts (WM_CLASS), or one text.
std::vector<std::string> texts(const xcb_get_property_reply_t* reply) {
    std::vector<std::string> out;
    if (!reply || reply->format != 8) {
        return out;
    }
    const char* value = static_cast<const char*>(xcb_get_property_value(reply));
    const int length = xcb_get_property_value_length(reply);
    std::string current;
    // Splits at each NUL, so "xterm\0XTerm\0" gives {"xterm", "XTerm"}. A text with no NUL after
    // it still counts as the last one, and two NULs in a row give an empty text between them.
    for (int i = 0; i < length; ++i) {
        if (value[i] == '\0') {
            out.push_back(std::move(current));
            current.clear();
        } else {
            current += value[i];
        }
    }
    if (!current.empty()) {
        out.push_back(std::move(current));
    }
    return out;
}

std::string hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    // One byte is held back from gethostname, so the zero-filled buffer still ends in a NUL when
    // the name is cut short. On failure the name is empty, and describe then treats every client
    // machine as local.
    if (::gethostname(name, sizeof(name) - 1) != 0) {
        return {};
    }
    return name;
}

}  // namespace

std::shared_ptr<X11Display> X11Display::connect(const std::optional<std::string>& name) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(name ? name->c_str() : nullptr, &screenNumber);
    // xcb hands back a connection object even when connecting fails, marked with an error, and
    // that object still has to be disconnected.
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection) {
            xcb_disconnect(connection);
        }
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the root of the chosen screen. If rem reaches 0, the server has fewer screens than
    // the name asks for, as with screen 2 on a server that has only screens 0 and 1.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // Built with new because the constructor is private. From here on the shared pointer owns the
    // connection, so the early return below closes it through the destructor.
    auto display =
        std::shared_ptr<X11Display>(new X11Display(connection, screens.data->root, screenNumber));
    constexpr const char* names[] = {"_NET_ACTIVE_WINDOW",
                                     "_NET_CLIENT_LIST",
                                     "_NET_CLIENT_LIST_STACKING",
                                     "_NET_WM_PID",
                                     "_NET_SUPPORTED",
                                     "_NET_WM_STATE",
                                     "_NET_WM_STATE_FULLSCREEN",
                                     "_NET_WM_STATE_HIDDEN",
                                     "_NET_WM_STATE_ABOVE",
                                     "_NET_WM_STATE_BELOW",
                                     "_NET_WM_WINDOW_TYPE",
                                     "_NET_WM_WINDOW_TYPE_DESKTOP",
                                     "_NET_WM_WINDOW_TYPE_DOCK",
                                     "_NET_FRAME_EXTENTS",
                                     "_NET_CURRENT_DESKTOP",
                                     "_NET_WM_ICON",
                                     "_NET_WM_STATE_MODAL"};
    // The names must stay in the order of the Atom enumerators, because atom() indexes atoms_ by
    // enumerator; the assertion checks only that the counts match.
    static_assert(std::size(names) == static_cast<std::size_t>(Atom::count));
    std::array<xcb_intern_atom_cookie_t, std::size(names)> cookies{};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        cookies[i] =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(strlen(names[i])), names[i]);
    }
    for (std::size_t i = 0; i < std::size(names); ++i) {
        auto reply = ownReply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        if (!reply) {
            return nullptr;
        }
        display->atoms_[i] = reply->atom;
    }
    return display;
}

// The host name is read once here, and describe compares it with each window's client machine.
X11Display::X11Display(xcb_connection_t* connection, xcb_window_t root, int screenNumber)
    : connection_(connection), root_(root), screenNumber_(screenNumber), host_(hostName()) {}

X11Display::~X11Display() {
    xcb_disconnect(connection_);
}

bool X11Display::isBroken() const {
    return xcb_connection_has_error(connection_) != 0;
}

std::optional<std::uint32_t> X11Display::activeWindow() const {
    auto reply =
        property(connection_, xcb_get_property(connection_, 0, root_, atom(Atom::netActiveWindow),
                                               XCB_ATOM_WINDOW, 0, 1));
    const auto values = cardinals(reply.get());
    if (values.empty() || values.front() == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    return values.front();
}

std::vector<std::uint32_t> X11Display::clientList(bool stacking) const {
    const Atom list = stacking ? Atom::netClientListStacking : Atom::netClientList;
    // UINT32_MAX / 4 asks for the whole list: the length is counted in 32-bit units, and this is
    // the most whose byte count still fits in 32 bits.
    auto reply = property(connection_, xcb_get_property(connection_, 0, root_, atom(list),
                                                        XCB_ATOM_WINDOW, 0, UINT32_MAX / 4));
    return cardinals(reply.get());
}

std::vector<X11Display::Window> X11Display::describe(
    const std::vector<std::uint32_t>& windows) const {
    struct Cookies {
        xcb_get_property_cookie_t pid, classes, machine;
    };
    std::vector<Cookies> cookies;
    cookies.reserve(windows.size());
    // Three requests per window are queued before any reply is read. The second loop reads them
    // back in the same order, so cookies[i] belongs to windows[i].
    for (std::uint32_t window : windows) {
        cookies.push_back({
            xcb_get_property(connection_, 0, window, atom(Atom::netWmPid), XCB_ATOM_CARDINAL, 0, 1),
            xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
            xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 0,
                             256),
        });
    }
    std::vector<Window> out;
    out.reserve(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // A window whose properties cannot be read still gets an entry, with no pid and no
        // classes, so the output has exactly one entry per input window.
        Window window{.id = windows[i]};
        const auto pid = cardinals(property(connection_, cookies[i].pid).get());
        window.classes = texts(property(connection_, cookies[i].classes).get());
        const auto machine = texts(property(connection_, cookies[i].machine).get());
        // A process id means something only on the machine that runs the client.
        const bool local = machine.empty() || host_.empty() || machine.front() == host_;
        // The pid must be positive and fit in int32_t, so a value such as 0 or 0x80000000 is
        // dropped rather than cast.
        if (!pid.empty() && pid.front() > 0 && pid.front() <= INT32_MAX && local) {
            window.pid = static_cast<std::int32_t>(pid.front());
        }
        out.push_back(std::move(window));
    }
    return out;
}

std::optional<std::int32_t> X11Display::activeProcess() const {
    const auto active = activeWindow();
    if (!active) {
        return std::nullopt;
    }
    const auto described = describe({*active});
    return described.front().pid;
}

bool X11Display::showsModalWindow(std::int32_t pid) const {
    std::vector<std::uint32_t> windows;
    // Every managed window is described, and only those whose client names this pid are checked
    // further.
    for (const Window& window : describe(clientList(false))) {
        if (window.pid == pid) {
            windows.push_back(window.id);
        }
    }
    struct Cookies {
        xcb_get_property_cookie_t state;
        xcb_get_window_attributes_cookie_t attributes;
    };
    std::vector<Cookies> cookies;
    cookies.reserve(windows.size());
    for (std::uint32_t window : windows) {
        cookies.push_back(
            {xcb_get_property(connection_, 0, window, atom(Atom::netWmState), XCB_ATOM_ATOM, 0, 64),
             xcb_get_window_attributes(connection_, window)});
    }
    bool found = false;
    // Both replies of each window are read on every pass, even after a modal window has been
    // found, so no reply is left waiting on the connection.
    for (const Cookies& cookie : cookies) {
        const auto state = cardinals(property(connection_, cookie.state).get());
        auto attributes =
            ownReply(xcb_get_window_attributes_reply(connection_, cookie.attributes, nullptr));
        const auto holds = [&state](xcb_atom_t wanted) {
            return std::find(state.begin(), state.end(), wanted) != state.end();
        };
        found =
            found || (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                      holds(atom(Atom::netWmStateModal)) && !holds(atom(Atom::netWmStateHidden)));
    }
    return found;
}

std::vector<std::uint32_t> X11Display::windowIcon(std::uint32_t window) const {
    // Up to 16 MiB of pictures: more than any app offers, short of what a broken client could.
    constexpr std::uint32_t longest = 4 * 1024 * 1024;
    auto reply =
        property(connection_, xcb_get_property(connection_, 0, window, atom(Atom::netWmIcon),
                                               XCB_ATOM_CARDINAL, 0, longest));
    return cardinals(reply.get());
}

bool X11Display::supports(Atom hint) const {
    auto reply =
        property(connection_, xcb_get_property(connection_, 0, root_, atom(Atom::netSupported),
                                               XCB_ATOM_ATOM, 0, UINT32_MAX / 4));
    for (std::uint32_t supported : cardinals(reply.get())) {
        if (supported == atom(hint)) {
            return true;
        }
    }
    return false;
}

bool X11Display::hasXTest() const {
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection_, &xcb_test_id);
    return extension && extension->present;
}

std::uint8_t X11Display::useXInput22() {
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection_, &xcb_input_id);
    if (!extension || !extension->present) {
        return 0;
    }
    // The reply carries the server's version, which must be at least 2.2: 3.0 passes and 2.1 does
    // not.
    xcb_input_xi_query_version_reply_t* version = xcb_input_xi_query_version_reply(
        connection_, xcb_input_xi_query_version(connection_, 2, 2), nullptr);
    const bool recent = version && (version->major_version > 2 ||
                                    (version->major_version == 2 && version->minor_version >= 2));
    std::free(version);
    return recent ? extension->major_opcode : 0;
}

X11KeyMap::Mapping X11Display::keyboardMapping() const {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    X11KeyMap::Mapping mapping;
    mapping.minKeycode = setup->min_keycode;
    // Covers every keycode from min to max inclusive, so 8 to 255 gives 248 keycodes. The keysyms
    // come back in that keycode order, perKeycode entries for each keycode.
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    auto reply = ownReply(xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr));
    if (!reply) {
        return mapping;
    }
    mapping.perKeycode = reply->keysyms_per_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    mapping.keysyms.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    return mapping;
}

X11KeyMap::KeysDown X11Display::keysDown() const {
    X11KeyMap::KeysDown down{};
    auto reply =
        ownReply(xcb_query_keymap_reply(connection_, xcb_query_keymap(connection_), nullptr));
    // The reply is a bitmap with one bit per keycode. When the reply fails, every key reads as up.
    if (reply) {
        std::copy(std::begin(reply->keys), std::end(reply->keys), down.begin());
    }
    return down;
}

X11Modifiers::ModifierKeys X11Display::modifierKeys() const {
    X11Modifiers::ModifierKeys keys;
    auto reply = ownReply(xcb_get_modifier_mapping_reply(
        connection_, xcb_get_modifier_mapping(connection_), nullptr));
    if (!reply) {
        return keys;
    }
    const std::uint8_t perModifier = reply->keycodes_per_modifier;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int length = xcb_get_modifier_mapping_keycodes_length(reply.get());
    // The keycodes come grouped by modifier, perModifier slots each, so with 2 slots modifier 2's
    // keys are at indices 4 and 5. A keycode of 0 marks an empty slot and is skipped, and no index
    // past the reply's length is read.
    for (std::size_t modifier = 0; modifier < keys.size(); ++modifier) {
        for (std::uint8_t i = 0; i < perModifier; ++i) {
            const std::size_t index = modifier * perModifier + i;
            if (index < static_cast<std::size_t>(length) && keycodes[index] != 0) {
                keys[modifier].push_back(keycodes[index]);
            }
        }
    }
    return keys;
}

}  // namespace vz
