#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/api/Accessibility.hpp"
#include "platform/api/RunningApplications.hpp"
#include "platform/desktop/AtspiTransport.hpp"
#include "platform/sim/SimDesktop.hpp"

namespace vz {

// The accessibility services the program reads and presses other apps' menus with, chosen once
// at start: the desktop's accessibility bus when it answers, else the simulated desktop, which is
// also used whenever VUVIDUZO_DESKTOP=simulated is set (for demos and tests).
struct AccessibilityBackend {
    enum class Kind : std::uint8_t { desktop, simulated };

    Kind kind = Kind::simulated;
    std::shared_ptr<Accessibility> accessibility;
    std::shared_ptr<RunningApplications> applications;
    // The accessibility bus the services read, on the real desktop; null when simulated.
    std::shared_ptr<AtspiTransport> transport;
    // The simulated desktop behind the services when they are simulated (its window shows only
    // then); null on the real desktop.
    std::shared_ptr<SimDesktop> simulated;
    // Why this backend, as a sentence for the program's standard error.
    std::string reason;

    // Chooses for a process with this environment. `transport` is the accessibility bus to try
    // (null: the session's, over Qt D-Bus; a QCoreApplication must exist); `simulated` makes
    // the simulated desktop when it is needed (null: the demo desktop).
    static AccessibilityBackend choose(const std::map<std::string, std::string>& environment,
                                       std::shared_ptr<AtspiTransport> transport = nullptr,
                                       std::shared_ptr<SimDesktop> simulated = nullptr);
    // The simulated desktop's services (the demo desktop when `desktop` is null).
    static AccessibilityBackend simulatedDesktop(std::shared_ptr<SimDesktop> desktop,
                                                 std::string reason);
};

}  // namespace vz
