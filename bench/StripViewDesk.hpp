#pragma once

// The strip model over the simulated desktop's two apps with the strip view over it, as the
// program shows it (the real fonts, the strip shown), shared by the benchmarks of the strip's
// views. The caller makes the Qt application first.

#include <functional>
#include <memory>

#include "bench/SimulatedStrip.hpp"
#include "core/accessibility/MenuLocalization.hpp"
#include "platform/sim/SimDisplaySettings.hpp"
#include "ui/strip/StripText.hpp"
#include "ui/strip/StripView.hpp"

namespace bench {

struct StripViewDesk : TwoApps {
    vz::SimDisplaySettings display;
    std::unique_ptr<vz::StripModel> model;
    std::unique_ptr<vz::StripView> view;

    // `adjust` changes what the model stands on before it is made.
    explicit StripViewDesk(
        const std::function<void(vz::StripModel::Dependencies&)>& adjust = nullptr) {
        auto deps = dependencies();
        deps.textWidth = vz::StripText::measure();
        if (adjust) {
            adjust(deps);
        }
        model = std::make_unique<vz::StripModel>(std::move(deps));
        vz::MenuLocalization::englishKeys();
        view = std::make_unique<vz::StripView>(*model, loop, &display);
        vz::StripEnvironment environment = view->environment();
        environment.measure = vz::StripText::measure();
        view->setEnvironment(environment);
        model->setVisible(true);
        settle();
    }
    // Runs the loop until the scan has answered and nothing is left to run.
    void settle() {
        while (true) {
            while (model->isScanning()) {
                loop.waitForPosted();
            }
            if (loop.runPending() == 0 && !model->isScanning()) {
                return;
            }
        }
    }
};

}  // namespace bench
