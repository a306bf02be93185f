// From "the front app changed" to a published row, through the strip model over the simulated
// desktop: cold (the menus are read, screened and turned into a row) and warm (a fresh cached
// scan serves). The apps' menu bars hold 1,500 elements each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/SimulatedStrip.hpp"
#include "core/accessibility/MenuLocalization.hpp"

namespace {

struct Desk : bench::TwoApps {
    std::unique_ptr<vz::StripModel> model;

    Desk() {
        model = std::make_unique<vz::StripModel>(dependencies());
        vz::MenuLocalization::englishKeys();
        model->setVisible(true);
        settle();
    }
    void settle() {
        while (model->isScanning()) {
            loop.waitForPosted();
        }
    }
};

// The app in front changes to one whose menus were never read: scan, screening and row.
void frontAppChangeCold(benchmark::State& state) {
    Desk desk;
    std::int32_t pid = 502;
    std::size_t buttons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        desk.model->forgetProcess(pid);
        state.ResumeTiming();
        desk.workspace->activate(pid);
        desk.settle();
        buttons = desk.model->buttons()->size();
        pid = pid == 501 ? 502 : 501;
    }
    state.counters["buttons"] = static_cast<double>(buttons);
    state.counters["items"] = static_cast<double>(desk.model->items()->size());
}
BENCHMARK(frontAppChangeCold)->Unit(benchmark::kMillisecond);

// The app in front changes to one read less than two seconds ago: the cached scan serves.
void frontAppChangeWarm(benchmark::State& state) {
    Desk desk;
    desk.workspace->activate(502);
    desk.settle();
    std::int32_t pid = 501;
    for (auto _ : state) {
        desk.workspace->activate(pid);
        pid = pid == 501 ? 502 : 501;
    }
    if (desk.model->isScanning()) {
        state.SkipWithError("a warm switch read the menus");
    }
    state.counters["buttons"] = static_cast<double>(desk.model->buttons()->size());
}
BENCHMARK(frontAppChangeWarm)->Unit(benchmark::kMillisecond);

}  // namespace
