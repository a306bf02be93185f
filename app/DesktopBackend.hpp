#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/AccessibilityBackend.hpp"
#include "platform/api/FocusedElement.hpp"
#include "platform/api/KeyEventPoster.hpp"
#include "platform/api/SecureInput.hpp"
#include "platform/api/Workspace.hpp"
#include "platform/api/WorkspaceEvents.hpp"

namespace vz {

// Every desktop service the program reads and drives other apps with, chosen together once at
// start, so that they always describe the same desktop: the real one (the accessibility bus, and
// the X server for the workspace, key events and secure input) when both answer, else the
// simulated desktop, which is also used whenever VUVIDUZO_DESKTOP=simulated is set.
struct DesktopBackend {
    AccessibilityBackend accessibility;
    std::shared_ptr<Workspace> workspace;
    // The running apps, the app in front and their notices (on the real desktop, the same object
    // as `workspace`).
    std::shared_ptr<WorkspaceEvents> workspaceEvents;
    std::shared_ptr<KeyEventPoster> keyEvents;
    std::shared_ptr<FocusedElement> focusedElement;
    std::shared_ptr<SecureInput> secureInput;
    // Why these services, as sentences for the program's standard error.
    std::string reason;

    AccessibilityBackend::Kind kind() const { return accessibility.kind; }

    // Chooses for a process with this environment (the X display is its DISPLAY). `transport`
    // and `simulated` are as for AccessibilityBackend::choose. A QCoreApplication must exist;
    // links open only under a QGuiApplication, and the workspace's notices arrive through the
    // event loop of its thread.
    static DesktopBackend choose(const std::map<std::string, std::string>& environment,
                                 std::shared_ptr<AtspiTransport> transport = nullptr,
                                 std::shared_ptr<SimDesktop> simulated = nullptr);
};

}  // namespace vz
