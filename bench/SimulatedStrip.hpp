#pragma once

// The strip model over the simulated desktop, shared by the benchmarks: the menus are read from
// the accessibility tree on the menu reader's own thread, as in the program.

#include <memory>

#include "bench/SyntheticMenus.hpp"
#include "core/accessibility/TreeMenuReader.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/sim/SimAccessibility.hpp"
#include "platform/sim/SimDesktop.hpp"
#include "platform/sim/SimRunningApplications.hpp"
#include "platform/sim/SimWorkspaceEvents.hpp"

namespace bench {

// What the strip model stands on over a simulated desktop (the loop is its clock).
inline vz::StripModel::Dependencies simulatedStrip(
    vz::ManualLoop& loop, vz::Defaults& defaults, const std::shared_ptr<vz::SimDesktop>& desktop,
    std::shared_ptr<vz::SimWorkspaceEvents> workspace) {
    auto applications = std::make_shared<vz::SimRunningApplications>(desktop);
    return vz::StripModel::Dependencies{
        .loop = loop,
        .clock = loop,
        .defaults = defaults,
        .reader = std::make_shared<vz::TreeMenuReader<vz::LiveAXSource>>(
            std::make_shared<vz::SimAccessibility>(desktop), applications, loop,
            vz::SystemClock::shared()),
        .applications = applications,
        .workspace = std::move(workspace),
    };
}

// A simulated desktop with two apps whose bars hold 1,500 elements each (the second's titles
// differ), the first in front.
struct TwoApps {
    vz::ManualLoop loop;
    vz::MemoryDefaults defaults;
    std::shared_ptr<vz::SimDesktop> desktop = std::make_shared<vz::SimDesktop>();
    std::shared_ptr<vz::SimWorkspaceEvents> workspace =
        std::make_shared<vz::SimWorkspaceEvents>(desktop);

    TwoApps() {
        desktop->setOwnPid(100);
        fillMenus(*desktop->launch(501, "com.example.writer", "Writer"), "");
        fillMenus(*desktop->launch(502, "com.example.sketch", "Sketch"), "Re");
        workspace->setFrontmost(501);
    }

    vz::StripModel::Dependencies dependencies() {
        return simulatedStrip(loop, defaults, desktop, workspace);
    }
};

}  // namespace bench
