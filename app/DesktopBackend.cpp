/*
 * Builds the DesktopBackend in two independent halves: the services that read and drive other
 * apps, and the user's input and displays. `choose` first takes AccessibilityBackend's choice.
 * When that choice is simulated, or the X display in DISPLAY cannot be reached, the app services
 * become the simulated set. Otherwise they are X11 and accessibility-bus services that share one X
 * connection. Every path ends in `withInput`, which runs `chooseInput` on its own. `chooseInput`
 * opens four more X connections, falls back to `simulateInput` when any step fails, and returns a
 * sentence that is appended to `reason`.
 */
#include "app/DesktopBackend.hpp"

#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>
#include <sstream>

#include "platform/desktop/AtspiAccessibility.hpp"
#include "platform/desktop/AtspiFocusedElement.hpp"
#include "platform/desktop/AtspiWebAccessibility.hpp"
#include "platform/desktop/DesktopAppIcons.hpp"
#include "platform/desktop/DesktopAppearance.hpp"
#include "platform/desktop/DesktopRunningApplications.hpp"
#include "platform/desktop/MprisMediaScripting.hpp"
#include "platform/desktop/PulseAudioHardware.hpp"
#include "platform/desktop/QtPointerLocation.hpp"
#include "platform/desktop/QtScreens.hpp"
#include "platform/desktop/X11Compositor.hpp"
#include "platform/desktop/X11Display.hpp"
#include "platform/desktop/X11HotKeyRegistrar.hpp"
#include "platform/desktop/X11ModifierMonitor.hpp"
#include "platform/desktop/X11MouseEventMonitor.hpp"
#include "platform/desktop/X11SecureInput.hpp"
#include "platform/desktop/X11WindowList.hpp"
#include "platform/desktop/X11Workspace.hpp"
#include "platform/desktop/XTestKeyEventPoster.hpp"
#include "platform/posix/PosixProcessLauncher.hpp"
#include "platform/sim/SimActiveSpaceEvents.hpp"
#include "platform/sim/SimAppIcons.hpp"
#include "platform/sim/SimAppearance.hpp"
#include "platform/sim/SimCompositor.hpp"
#include "platform/sim/SimFocusedElement.hpp"
#include "platform/sim/SimHotKeyRegistrar.hpp"
#include "platform/sim/SimKeyEventPoster.hpp"
#include "platform/sim/SimModifierMonitor.hpp"
#include "platform/sim/SimMouseEventMonitor.hpp"
#include "platform/sim/SimPointerLocation.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimSecureInput.hpp"
#include "platform/sim/SimWindowList.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "platform/sim/SimWorkspaceEvents.hpp"

namespace vz {

namespace {

// An absent key gives the same empty string as an empty value, so callers treat unset and empty
// variables alike.
std::string get(const std::map<std::string, std::string>& environment, const char* key) {
    auto found = environment.find(key);
    return found == environment.end() ? std::string() : found->second;
}

// The program's path along PATH; empty when it is not installed.
std::string findProgram(const std::map<std::string, std::string>& environment,
                        const std::string& name) {
    // An unset or empty PATH falls back to a fixed list of three system folders.
    std::string path = get(environment, "PATH");
    if (path.empty()) {
        path = "/usr/local/bin:/usr/bin:/bin";
    }
    std::istringstream folders(path);
    // Splits on ':'. For example, "/usr/bin::bin" yields "/usr/bin", "" and "bin", and only
    // "/usr/bin" is tried.
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty() || folder.front() != '/') {
            continue;  // a relative folder would depend on where the program was started
        }
        const std::string candidate = folder + "/" + name;
        // The first executable candidate in PATH order wins; a file that exists but cannot be
        // executed is passed over.
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

// Fills only the app services and `reason`; the caller must still set the input half, through
// `simulateInput` or `withInput`.
DesktopBackend simulatedServices(AccessibilityBackend accessibility, std::string reason) {
    DesktopBackend backend;
    auto focused = std::make_shared<SimFocusedElement>();
    {
        // The block releases the lock before `accessibility` is moved away below. Each simulated
        // app's pid gets a `setSubrole` call with no subrole.
        std::lock_guard lock(accessibility.simulated->mutex());
        for (const SimApp* app : accessibility.simulated->apps()) {
            focused->setSubrole(app->pid(), std::nullopt);
        }
    }
    backend.workspace = std::make_shared<SimWorkspace>();
    // Must read `accessibility.simulated` before the next line moves `accessibility` into the
    // backend.
    backend.workspaceEvents = std::make_shared<SimWorkspaceEvents>(accessibility.simulated);
    backend.accessibility = std::move(accessibility);
    backend.keyEvents = std::make_shared<SimKeyEventPoster>();
    backend.focusedElement = std::move(focused);
    backend.secureInput = std::make_shared<SimSecureInput>();
    backend.windowList = std::make_shared<SimWindowList>();
    backend.icons = std::make_shared<SimAppIcons>();
    backend.activeSpace = std::make_shared<SimActiveSpaceEvents>();
    backend.reason = std::move(reason);
    return backend;
}

// A notched laptop's screen, a pointer at its centre, and hot keys and monitors only tests press.
void simulateInput(DesktopBackend& backend) {
    // Overwrites only the input and display fields and leaves `reason` untouched. The pointer
    // starts at the frame's centre: a frame 1512 by 982 gives (756, 491).
    auto screens = std::make_shared<SimScreens>();
    const ScreenDescription laptop = SimScreens::notchedLaptop();
    screens->setScreens({laptop});
    backend.input = DesktopBackend::Input::simulated;
    backend.hotKeys = std::make_shared<SimHotKeyRegistrar>();
    backend.screens = std::move(screens);
    backend.pointer = std::make_shared<SimPointerLocation>(
        ScreenPoint{laptop.frame.width / 2, laptop.frame.height / 2});
    backend.mouseEvents = std::make_shared<SimMouseEventMonitor>();
    backend.modifiers = std::make_shared<SimModifierMonitor>();
    backend.compositor = std::make_shared<SimCompositor>();
    backend.appearance = std::make_shared<SimAppearance>();
}

// The user's input and displays: the X display's when the program runs on it, else simulated.
// Answers a sentence for the reason.
std::string chooseInput(const std::map<std::string, std::string>& environment,
                        DesktopBackend& backend) {
    // The checks run in order and the first failure gives the sentence: no GUI application, then a
    // non-xcb platform, then an empty DISPLAY.
    const std::string displayName = get(environment, "DISPLAY");
    std::string why;
    // `qobject_cast` yields null when the instance is a plain QCoreApplication or there is none.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        why = "The program shows no windows";
    } else if (QGuiApplication::platformName() != "xcb") {
        why = "Qt runs on its " + QGuiApplication::platformName().toStdString() +
              " platform, not on X";
    } else if (displayName.empty()) {
        why = "No X display is set (DISPLAY)";
    }
    // The hot keys, the mouse monitor and the modifier monitor each have a connection of their
    // own, where their events arrive; the compositor is asked on a fourth.
    std::shared_ptr<X11Display> keys;
    std::shared_ptr<X11Display> mouse;
    std::shared_ptr<X11Display> modifierKeys;
    std::shared_ptr<X11Display> requests;
    // Connects only when every earlier check passed. A single failed connection sends all input to
    // simulation; the connections already made are released when these locals go out of scope.
    if (why.empty()) {
        keys = X11Display::connect(displayName);
        mouse = X11Display::connect(displayName);
        modifierKeys = X11Display::connect(displayName);
        requests = X11Display::connect(displayName);
        if (!keys || !mouse || !modifierKeys || !requests) {
            why = "The X display " + displayName + " does not answer";
        }
    }
    if (!why.empty()) {
        simulateInput(backend);
        return why + ": hot keys, displays, the pointer and mouse clicks are simulated.";
    }

    std::string reason =
        "Hot keys, displays, the pointer and mouse clicks come from the X display " + displayName +
        ".";
    std::optional<StandInNotch> notch;
    // An unset or empty VUVIDUZO_NOTCH adds nothing to `reason`. Text that fails to parse adds the
    // parse error and leaves the displays without a notch.
    if (const std::string text = get(environment, "VUVIDUZO_NOTCH"); !text.empty()) {
        auto parsed = StandInNotch::parse(text);
        if (parsed) {
            notch = *parsed;
            reason += " A stand-in notch (VUVIDUZO_NOTCH=" + text + ") hangs from the top of " +
                      (notch->display ? "the display " + *notch->display
                                      : std::string("the built-in or primary display")) +
                      ".";
        } else {
            reason += " " + parsed.error() + " The displays have no notch.";
        }
    }
    auto monitor = std::make_shared<X11MouseEventMonitor>(std::move(mouse));
    // A monitor that cannot see other programs is still used; the shortfall is only reported in
    // `reason`.
    if (!monitor->seesOtherPrograms()) {
        reason +=
            " The X server has no XInput 2.2, so clicks on other programs' windows (outside the "
            "strip, on the notch) are not seen.";
    }
    auto modifiers = std::make_shared<X11ModifierMonitor>(std::move(modifierKeys));
    if (!modifiers->seesOtherPrograms()) {
        reason +=
            " Modifier keys held over other programs are not seen either, so the cheat "
            "sheet does not open.";
    }
    backend.input = DesktopBackend::Input::x11;
    backend.hotKeys = std::make_shared<X11HotKeyRegistrar>(std::move(keys));
    backend.screens = std::make_shared<QtScreens>(std::move(notch));
    // The pointer is asked on the requests' connection: polling it wakes no event thread.
    backend.pointer = std::make_shared<QtPointerLocation>(requests);
    backend.mouseEvents = std::move(monitor);
    backend.modifiers = std::move(modifiers);
    // `requests` is moved here only after the pointer took its own copy above; reversing the two
    // lines would hand the pointer a null connection.
    backend.compositor = std::make_shared<X11Compositor>(std::move(requests));
    backend.appearance =
        std::make_shared<DesktopAppearance>(DesktopAppearance::Sources::standard(environment));
    // The compositor is asked once, at choice time; the sentence reflects that moment only.
    if (!backend.compositor->isRunning()) {
        reason += " No compositor runs: windows are drawn opaque.";
    }
    return reason;
}

}  // namespace

// Takes no environment and opens no display, so it runs without any Qt application object.
DesktopBackend DesktopBackend::simulated(std::shared_ptr<SimDesktop> desktop) {
    DesktopBackend backend = simulatedServices(
        AccessibilityBackend::simulatedDesktop(std::move(desktop), "The simulated desktop."),
        "The simulated desktop, its input and displays.");
    simulateInput(backend);
    return backend;
}

DesktopBackend DesktopBackend::choose(const std::map<std::string, std::string>& environment,
                                      std::shared_ptr<AtspiTransport> transport,
                                      std::shared_ptr<SimDesktop> simulated) {
    AccessibilityBackend accessibility =
        AccessibilityBackend::choose(environment, std::move(transport), simulated);
    // Takes the backend by value, adds one space and then the input sentence to its `reason`.
    auto withInput = [&environment](DesktopBackend backend) {
        const std::string input = chooseInput(environment, backend);
        backend.reason.append(1, ' ').append(input);
        return backend;
    };
    if (accessibility.kind == AccessibilityBackend::Kind::simulated) {
        // `reason` is copied out first because the same call moves `accessibility`, and the order
        // in which arguments are evaluated is unspecified.
        std::string reason = accessibility.reason;
        return withInput(simulatedServices(std::move(accessibility), std::move(reason)));
    }
    const std::string displayName = get(environment, "DISPLAY");
    // An empty DISPLAY skips the connection attempt; either way a null display leads to the
    // fallback below.
    auto display = displayName.empty() ? nullptr : X11Display::connect(displayName);
    if (!display) {
        const std::string why = displayName.empty()
                                    ? "No X display is set (DISPLAY)"
                                    : "The X display " + displayName + " does not answer";
        // The accessibility choice made above is dropped here, even a real bus, so that all app
        // services describe the same simulated desktop.
        return withInput(
            simulatedServices(AccessibilityBackend::simulatedDesktop(std::move(simulated), {}),
                              why + ": reading and driving the simulated desktop's apps."));
    }

    DesktopBackend backend;
    // Qt says nothing of modal dialogs on the accessibility bus; the window manager's state does.
    if (auto bus = std::dynamic_pointer_cast<AtspiAccessibility>(accessibility.accessibility)) {
        bus->setModalWindows(
            [display](std::int32_t pid) { return display->showsModalWindow(pid); });
    }
    // May be null when the applications service is of another type; the icon lookup below checks
    // for that.
    auto applications =
        std::dynamic_pointer_cast<DesktopRunningApplications>(accessibility.applications);
    auto workspace = std::make_shared<X11Workspace>(X11Workspace::Services{
        .display = display,
        .displayName = displayName,
        .applications = applications,
        .launcher = std::make_shared<PosixProcessLauncher>(),
        .gio = findProgram(environment, "gio"),
        .linkOpener = findProgram(environment, "xdg-open"),
        .home = get(environment, "HOME"),
    });
    // A single X11Workspace object serves as the workspace, its events and the space switches.
    backend.workspace = workspace;
    backend.workspaceEvents = workspace;
    backend.keyEvents = std::make_shared<XTestKeyEventPoster>(display);
    backend.focusedElement = std::make_shared<AtspiFocusedElement>(accessibility.transport);
    backend.secureInput = std::make_shared<X11SecureInput>(display);
    backend.windowList = std::make_shared<X11WindowList>(display);
    backend.icons = std::make_shared<DesktopAppIcons>(
        [applications](const std::string& bundleID) {
            // Gives an empty string when there is no applications service or no installed entry
            // for the bundle ID.
            const auto entry = applications ? applications->installed(bundleID) : std::nullopt;
            return entry ? entry->icon : std::string();
        },
        DesktopAppIcons::windowsOf(display));
    backend.activeSpace = workspace;
    backend.media = std::make_shared<MprisMediaScripting>();
    backend.audio = std::make_shared<PulseAudioHardware>();
    // One object serves both meetings and browser tabs: it is copied into `meetingAccessibility`
    // before it is moved into `AtspiBrowserTabs`.
    auto pages = std::make_shared<AtspiWebAccessibility>(accessibility.accessibility,
                                                         accessibility.transport);
    backend.meetingAccessibility = pages;
    backend.browserTabs = std::make_shared<AtspiBrowserTabs>(std::move(pages));
    backend.reason = accessibility.reason + " Following and driving apps on the X display " +
                     displayName +
                     ". Now playing from the session bus's media players, the output volume "
                     "from the sound server, browser meetings from the browsers' pages on the "
                     "accessibility bus.";
    // The key poster is created even without XTest; the lack is only reported.
    if (!display->hasXTest()) {
        backend.reason +=
            " The X server has no XTest extension, so keystroke commands cannot be sent.";
    }
    // Only the exact value "wayland" adds this sentence.
    if (get(environment, "XDG_SESSION_TYPE") == "wayland") {
        backend.reason += " Under Wayland only apps that run through XWayland are seen.";
    }
    // Moved last, after the lines above have read its `transport`, `accessibility` and `reason`
    // members.
    backend.accessibility = std::move(accessibility);
    return withInput(std::move(backend));
}

// The Qt primary screen's top-left corner, only for X input; simulated input or a missing primary
// screen gives (0, 0).
QPoint DesktopBackend::primaryOrigin() const {
    if (input == Input::x11) {
        if (const QScreen* primary = QGuiApplication::primaryScreen()) {
            return primary->geometry().topLeft();
        }
    }
    return {};
}

}  // namespace vz
