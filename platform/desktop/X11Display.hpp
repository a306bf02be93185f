#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/X11KeyMap.hpp"
#include "platform/desktop/X11Modifiers.hpp"

namespace vz {

// A reply of the X server, which xcb hands over to be freed by its receiver.
template <class T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// Takes over a reply; null stays null (an error, or a lost connection).
template <class T>
XcbReply<T> ownReply(T* reply) {
    return XcbReply<T>(reply, &std::free);
}

// One connection to the X server, and what the window manager's hints say through it: the
// managed windows, the active one, each window's process and class. Usable from any thread (xcb
// connections are); every read is one round trip or one batch of them.
class X11Display {
  public:
    enum class Atom : std::uint8_t {
        netActiveWindow,
        netClientList,
        netClientListStacking,
        netWmPid,
        netSupported,
        netWmState,
        netWmStateFullscreen,
        netWmStateHidden,
        netWmStateAbove,
        netWmStateBelow,
        netWmWindowType,
        netWmWindowTypeDesktop,
        netWmWindowTypeDock,
        netFrameExtents,
        netCurrentDesktop,
        netWmIcon,
        netWmStateModal,
        count,
    };

    // A managed window as its client describes it.
    struct Window {
        std::uint32_t id = 0;
        // None when the window names no process, or one on another machine.
        std::optional<std::int32_t> pid{};
        // Its instance and class names (WM_CLASS).
        std::vector<std::string> classes{};

        bool operator==(const Window&) const = default;
    };

    // Connects to the named display (none: $DISPLAY); null when no server answers there.
    static std::shared_ptr<X11Display> connect(const std::optional<std::string>& name);
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }
    // The number of the screen whose root window this is (":0.N").
    int screenNumber() const { return screenNumber_; }
    xcb_atom_t atom(Atom atom) const { return atoms_[static_cast<std::size_t>(atom)]; }
    // Whether the connection is lost; every read then answers nothing.
    bool isBroken() const;

    // The window the window manager made active; none when none is, or without a window
    // manager that says so.
    std::optional<std::uint32_t> activeWindow() const;
    // The managed windows, oldest first, or bottom to top.
    std::vector<std::uint32_t> clientList(bool stacking) const;
    // What the windows' clients say of them, in one batch.
    std::vector<Window> describe(const std::vector<std::uint32_t>& windows) const;
    // The process of the active window.
    std::optional<std::int32_t> activeProcess() const;
    // The pictures a window offers of its app (_NET_WM_ICON: width, height, then that many
    // 0xAARRGGBB pixels, for each size); empty when it offers none.
    std::vector<std::uint32_t> windowIcon(std::uint32_t window) const;
    // Whether a window of the process is on screen as a modal one (its client or the window
    // manager says so, and it is neither unmapped nor minimised): a dialog that takes all input
    // meant for the process's other windows.
    bool showsModalWindow(std::int32_t pid) const;
    // Whether the window manager says it supports the hint.
    bool supports(Atom hint) const;

    // Whether the server takes key events through XTest.
    bool hasXTest() const;
    // The input extension's major opcode when the server speaks XInput 2.2 or later with this
    // connection (announcing the version the connection speaks); 0 without.
    std::uint8_t useXInput22();
    X11KeyMap::Mapping keyboardMapping() const;
    X11KeyMap::KeysDown keysDown() const;
    // The keys of each of the eight modifiers; empty lists when it cannot be read.
    X11Modifiers::ModifierKeys modifierKeys() const;
    // Asks the server to repeat a held key on this connection as presses alone, without the
    // release before each (XKB's detectable auto-repeat); answers whether it does.
    bool useDetectableAutoRepeat();

  private:
    X11Display(xcb_connection_t* connection, xcb_window_t root, int screenNumber);

    xcb_connection_t* connection_;
    xcb_window_t root_;
    int screenNumber_ = 0;
    std::array<xcb_atom_t, static_cast<std::size_t>(Atom::count)> atoms_{};
    std::string host_;
};

}  // namespace vz
