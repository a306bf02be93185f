// From the strip hot key to a settled row on screen: the strip model over the simulated desktop
// reads the menus of the app in front (1,500 elements, never read before), screens them and
// publishes the row, and the strip view over the model rebuilds until nothing is left to do; and
// the same from a cached scan, when the open strip follows an app switch. The counter "rebuilds"
// is how often the view rebuilt on the way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/SimulatedStrip.hpp"
#include "core/accessibility/MenuLocalization.hpp"
#include "platform/sim/SimDisplaySettings.hpp"
#include "ui/strip/StripText.hpp"
#include "ui/strip/StripView.hpp"

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "vuviduzo_ui_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

struct Desk : bench::TwoApps {
    vz::SimDisplaySettings display;
    std::unique_ptr<vz::StripModel> model;
    std::unique_ptr<vz::StripView> view;

    Desk() {
        application();
        auto deps = dependencies();
        deps.textWidth = vz::StripText::measure();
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

// While the strip is hidden another app comes to the front (its menus forgotten); the hot key
// then shows the strip, which reads them and settles on its row.
void hotKeyToSettledRow(benchmark::State& state) {
    Desk desk;
    std::int32_t pid = 502;
    int rebuilds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        desk.model->setVisible(false);
        desk.model->forgetProcess(pid);
        desk.workspace->activate(pid);
        desk.settle();
        const int before = desk.view->rebuildCount();
        state.ResumeTiming();
        desk.model->setVisible(true);
        desk.settle();
        state.PauseTiming();
        rebuilds = desk.view->rebuildCount() - before;
        pid = pid == 501 ? 502 : 501;
        state.ResumeTiming();
    }
    state.counters["buttons"] = static_cast<double>(desk.model->buttons()->size());
    state.counters["rebuilds"] = rebuilds;
}
BENCHMARK(hotKeyToSettledRow)->Unit(benchmark::kMillisecond);

// The open strip follows another app to the front whose menus were read a moment ago: the row is
// published from the cached scan, and the view settles on it.
void appSwitchToSettledRow(benchmark::State& state) {
    Desk desk;
    desk.workspace->activate(502);
    desk.settle();
    std::int32_t pid = 501;
    int rebuilds = 0;
    for (auto _ : state) {
        const int before = desk.view->rebuildCount();
        desk.workspace->activate(pid);
        desk.settle();
        state.PauseTiming();
        rebuilds = desk.view->rebuildCount() - before;
        pid = pid == 501 ? 502 : 501;
        state.ResumeTiming();
    }
    if (desk.model->isScanning()) {
        state.SkipWithError("a warm switch read the menus");
    }
    state.counters["buttons"] = static_cast<double>(desk.model->buttons()->size());
    state.counters["rebuilds"] = rebuilds;
}
BENCHMARK(appSwitchToSettledRow)->Unit(benchmark::kMicrosecond);

}  // namespace
