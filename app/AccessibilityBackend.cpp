/*
 * Builds the accessibility backend once at start. choose honours the VUVIDUZO_DESKTOP switch
 * first, then probes the accessibility bus and falls back to simulatedDesktop when it does not
 * answer. simulatedDesktop builds both services over one shared simulated desktop. A trust watch
 * exists only when choose makes its own Qt D-Bus transport; a transport passed in gets none.
 */
#include "app/AccessibilityBackend.hpp"

#include <future>

#include "platform/desktop/AtspiAccessibility.hpp"
#include "platform/desktop/DesktopRunningApplications.hpp"
#include "platform/desktop/QtDBusAtspiTransport.hpp"
#include "platform/desktop/QtDBusAtspiTrustWatch.hpp"
#include "platform/sim/SimAccessibility.hpp"
#include "platform/sim/SimRunningApplications.hpp"

namespace vz {

AccessibilityBackend AccessibilityBackend::simulatedDesktop(std::shared_ptr<SimDesktop> desktop,
                                                            std::string reason) {
    if (!desktop) {
        desktop = SimDesktop::demo();
    }
    AccessibilityBackend backend;
    backend.kind = AccessibilityBackend::Kind::simulated;
    backend.accessibility = std::make_shared<SimAccessibility>(desktop);
    backend.applications = std::make_shared<SimRunningApplications>(desktop);
    // The desktop is moved only after both services are built from it, since a moved-from
    // shared_ptr is null.
    backend.simulated = std::move(desktop);
    backend.reason = std::move(reason);
    return backend;
}

AccessibilityBackend AccessibilityBackend::choose(
    const std::map<std::string, std::string>& environment,
    std::shared_ptr<AtspiTransport> transport, std::shared_ptr<SimDesktop> simulated) {
    // Only the exact value "simulated" switches; "Simulated", an empty value or no variable at all
    // go on to the bus probe.
    if (auto asked = environment.find("VUVIDUZO_DESKTOP");
        asked != environment.end() && asked->second == "simulated") {
        return simulatedDesktop(
            std::move(simulated),
            "VUVIDUZO_DESKTOP=simulated: reading the simulated desktop's apps.");
    }
    std::shared_ptr<AtspiTrustWatch> trust;
    if (!transport) {
        transport = std::make_shared<QtDBusAtspiTransport>();
        auto given = environment.find("AT_SPI_BUS_ADDRESS");
        // True only when AT_SPI_BUS_ADDRESS is present and not empty; an empty value counts as
        // unset.
        trust = std::make_shared<QtDBusAtspiTrustWatch>(given != environment.end() &&
                                                        !given->second.empty());
    }
    // The one question at start that waits on the bus (at most the session bus's time limit,
    // before the loop's first turn); the transport answers only off the main thread.
    const bool reachable =
        std::async(std::launch::async, [&transport] { return transport->isReachable(); }).get();
    if (!reachable) {
        return simulatedDesktop(std::move(simulated),
                                "The desktop's accessibility bus does not answer: reading the "
                                "simulated desktop's apps.");
    }
    AccessibilityBackend backend;
    backend.kind = Kind::desktop;
    auto applications = std::make_shared<DesktopRunningApplications>();
    // The transport is stored here before it is moved into AtspiAccessibility below, which would
    // otherwise leave this copy null.
    backend.transport = transport;
    auto accessibility = std::make_shared<AtspiAccessibility>(std::move(transport), applications);
    // Set only when choose made the transport itself.
    if (trust) {
        accessibility->watchTrust(std::move(trust));
    }
    backend.accessibility = std::move(accessibility);
    backend.applications = std::move(applications);
    backend.reason = "Reading other apps' menus through the desktop's accessibility bus.";
    return backend;
}

}  // namespace vz
