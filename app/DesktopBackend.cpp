#include "app/DesktopBackend.hpp"

#include <unistd.h>

#include <sstream>

#include "platform/desktop/AtspiFocusedElement.hpp"
#include "platform/desktop/DesktopRunningApplications.hpp"
#include "platform/desktop/X11Display.hpp"
#include "platform/desktop/X11SecureInput.hpp"
#include "platform/desktop/X11Workspace.hpp"
#include "platform/desktop/XTestKeyEventPoster.hpp"
#include "platform/posix/PosixProcessLauncher.hpp"
#include "platform/sim/SimFocusedElement.hpp"
#include "platform/sim/SimKeyEventPoster.hpp"
#include "platform/sim/SimSecureInput.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "platform/sim/SimWorkspaceEvents.hpp"

namespace vz {

namespace {

std::string get(const std::map<std::string, std::string>& environment, const char* key) {
    auto found = environment.find(key);
    return found == environment.end() ? std::string() : found->second;
}

// The program's path along PATH; empty when it is not installed.
std::string findProgram(const std::map<std::string, std::string>& environment,
                        const std::string& name) {
    std::string path = get(environment, "PATH");
    if (path.empty()) {
        path = "/usr/local/bin:/usr/bin:/bin";
    }
    std::istringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty() || folder.front() != '/') {
            continue;  // a relative folder would depend on where the program was started
        }
        const std::string candidate = folder + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

DesktopBackend simulatedServices(AccessibilityBackend accessibility, std::string reason) {
    DesktopBackend backend;
    auto focused = std::make_shared<SimFocusedElement>();
    {
        std::lock_guard lock(accessibility.simulated->mutex());
        for (const SimApp* app : accessibility.simulated->apps()) {
            focused->setSubrole(app->pid(), std::nullopt);
        }
    }
    backend.workspace = std::make_shared<SimWorkspace>();
    backend.workspaceEvents = std::make_shared<SimWorkspaceEvents>(accessibility.simulated);
    backend.accessibility = std::move(accessibility);
    backend.keyEvents = std::make_shared<SimKeyEventPoster>();
    backend.focusedElement = std::move(focused);
    backend.secureInput = std::make_shared<SimSecureInput>();
    backend.reason = std::move(reason);
    return backend;
}

}  // namespace

DesktopBackend DesktopBackend::choose(const std::map<std::string, std::string>& environment,
                                      std::shared_ptr<AtspiTransport> transport,
                                      std::shared_ptr<SimDesktop> simulated) {
    AccessibilityBackend accessibility =
        AccessibilityBackend::choose(environment, std::move(transport), simulated);
    if (accessibility.kind == AccessibilityBackend::Kind::simulated) {
        std::string reason = accessibility.reason;
        return simulatedServices(std::move(accessibility), std::move(reason));
    }
    const std::string displayName = get(environment, "DISPLAY");
    auto display = displayName.empty() ? nullptr : X11Display::connect(displayName);
    if (!display) {
        const std::string why = displayName.empty()
                                    ? "No X display is set (DISPLAY)"
                                    : "The X display " + displayName + " does not answer";
        return simulatedServices(AccessibilityBackend::simulatedDesktop(std::move(simulated), {}),
                                 why + ": reading and driving the simulated desktop's apps.");
    }

    DesktopBackend backend;
    auto applications =
        std::dynamic_pointer_cast<DesktopRunningApplications>(accessibility.applications);
    auto workspace = std::make_shared<X11Workspace>(X11Workspace::Services{
        .display = display,
        .displayName = displayName,
        .applications = applications,
        .launcher = std::make_shared<PosixProcessLauncher>(),
        .gio = findProgram(environment, "gio"),
        .home = get(environment, "HOME"),
    });
    backend.workspace = workspace;
    backend.workspaceEvents = workspace;
    backend.keyEvents = std::make_shared<XTestKeyEventPoster>(display);
    backend.focusedElement = std::make_shared<AtspiFocusedElement>(accessibility.transport);
    backend.secureInput = std::make_shared<X11SecureInput>(display);
    backend.reason =
        accessibility.reason + " Following and driving apps on the X display " + displayName + ".";
    if (!display->hasXTest()) {
        backend.reason +=
            " The X server has no XTest extension, so keystroke commands cannot be sent.";
    }
    if (get(environment, "XDG_SESSION_TYPE") == "wayland") {
        backend.reason += " Under Wayland only apps that run through XWayland are seen.";
    }
    backend.accessibility = std::move(accessibility);
    return backend;
}

}  // namespace vz
