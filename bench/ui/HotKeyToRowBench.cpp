// From the strip hot key to a settled row on screen: the strip model over the simulated desktop
// reads the menus of the app in front (1,500 elements, never read before), screens them and
// publishes the row, and the strip view over the model rebuilds until nothing is left to do; and
// the same from a cached scan, when the open strip follows an app switch. The counter "rebuilds"
// is how often the view rebuilt on the way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/StripViewDesk.hpp"

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "vuviduzo_ui_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The application is made before the desk's views.
struct Desk : bench::StripViewDesk {
    Desk() : StripViewDesk((application(), nullptr)) {}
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
