#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/AccessibilityBackend.hpp"
#include "platform/api/ActiveSpaceEvents.hpp"
#include "platform/api/AppIcons.hpp"
#include "platform/api/Appearance.hpp"
#include "platform/api/Compositor.hpp"
#include "platform/api/FocusedElement.hpp"
#include "platform/api/HotKeyRegistrar.hpp"
#include "platform/api/KeyEventPoster.hpp"
#include "platform/api/ModifierMonitor.hpp"
#include "platform/api/MouseEventMonitor.hpp"
#include "platform/api/PointerLocation.hpp"
#include "platform/api/Screens.hpp"
#include "platform/api/SecureInput.hpp"
#include "platform/api/WindowList.hpp"
#include "platform/api/Workspace.hpp"
#include "platform/api/WorkspaceEvents.hpp"

namespace vz {

// Every desktop service the program reads and drives other apps with, and the user's input and
// displays, chosen once at start.
//
// The apps' services are chosen together, so that they always describe the same desktop: the real
// one (the accessibility bus, and the X server for the workspace, key events, secure input, the
// window list and the switches of space) when both answer, else the simulated desktop, which is
// also used whenever VUVIDUZO_DESKTOP=simulated is set.
//
// The input and displays (global hot keys, screens, the pointer, mouse monitors, the modifier
// monitor, the compositor)
// are the X display's whenever the program runs on it (Qt's xcb platform, and the display in
// DISPLAY answers), whichever desktop the apps come from, so that the strip can be used with the
// simulated desktop's apps too; otherwise (another Qt platform, no display, tests) they are
// simulated: a notched laptop's screen, a pointer at its centre, and monitors and hot keys that
// only tests press. VUVIDUZO_NOTCH ("WIDTHxHEIGHT[@DISPLAY]", see StandInNotch) gives an X
// display a stand-in notch.
struct DesktopBackend {
    enum class Input : std::uint8_t { x11, simulated };

    AccessibilityBackend accessibility;
    std::shared_ptr<Workspace> workspace;
    // The running apps, the app in front and their notices (on the real desktop, the same object
    // as `workspace`).
    std::shared_ptr<WorkspaceEvents> workspaceEvents;
    std::shared_ptr<KeyEventPoster> keyEvents;
    std::shared_ptr<FocusedElement> focusedElement;
    std::shared_ptr<SecureInput> secureInput;
    // The windows on screen, for a full-screen window of the app in front, and the switches of
    // space that may bring one.
    std::shared_ptr<WindowList> windowList;
    std::shared_ptr<ActiveSpaceEvents> activeSpace;
    // The apps' icons: their desktop entries' and windows' on the real desktop, none on the
    // simulated one.
    std::shared_ptr<AppIcons> icons;

    Input input = Input::simulated;
    std::shared_ptr<HotKeyRegistrar> hotKeys;
    std::shared_ptr<Screens> screens;
    std::shared_ptr<PointerLocation> pointer;
    std::shared_ptr<MouseEventMonitor> mouseEvents;
    // The modifier keys held and the times of other input, whichever program has the focus.
    std::shared_ptr<ModifierMonitor> modifiers;
    std::shared_ptr<Compositor> compositor;
    // The desktop's light or dark style (the desktop portal's, else GTK_THEME, GNOME's or KDE's
    // setting) on the X display; no preference when simulated.
    std::shared_ptr<Appearance> appearance;
    // Why these services, as sentences for the program's standard error.
    std::string reason;

    AccessibilityBackend::Kind kind() const { return accessibility.kind; }

    // Chooses for a process with this environment (the X display is its DISPLAY). `transport`
    // and `simulated` are as for AccessibilityBackend::choose. A QCoreApplication must exist, on
    // this thread; links open, and the input is the X display's, only under a QGuiApplication;
    // the workspace's notices and the global mouse monitors' events arrive through the event
    // loop of its thread.
    static DesktopBackend choose(const std::map<std::string, std::string>& environment,
                                 std::shared_ptr<AtspiTransport> transport = nullptr,
                                 std::shared_ptr<SimDesktop> simulated = nullptr);
    // Everything simulated, the input and displays too (the demo desktop when `desktop` is
    // null); needs no application object.
    static DesktopBackend simulated(std::shared_ptr<SimDesktop> desktop = nullptr);
};

}  // namespace vz
