// From the search hot key to the search panel on screen, with an app of 1,500 menu elements in
// front whose menus were not read in the last two seconds: to the panel's first frame (it opens
// at once and reads), and to the frame that shows the whole list of results. The counter
// "results" is how many results the measured frame showed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "app/KeyPanel.hpp"
#include "app/SearchPanelController.hpp"
#include "bench/SimulatedStrip.hpp"
#include "bench/app/OffscreenApplication.hpp"
#include "core/accessibility/MenuLocalization.hpp"
#include "platform/sim/SimRunningApplications.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimWorkspace.hpp"

namespace {

struct Desk : bench::TwoApps {
    std::shared_ptr<vz::StripModel> model;
    std::shared_ptr<vz::SimScreens> screens = std::make_shared<vz::SimScreens>();
    std::unique_ptr<vz::SearchPanelController> search;

    Desk() {
        bench::offscreenApplication();
        vz::MenuLocalization::englishKeys();
        screens->setScreens({vz::SimScreens::plainDisplay(0, 0, 1920, 1080, 1)});
        model = std::make_shared<vz::StripModel>(dependencies());
        search = std::make_unique<vz::SearchPanelController>(
            model, vz::SearchPanelController::Services{
                       .loop = loop,
                       .clock = loop,
                       .workspaceEvents = workspace,
                       .workspace = std::make_shared<vz::SimWorkspace>(),
                       .applications = std::make_shared<vz::SimRunningApplications>(desktop),
                       .screens = screens,
                   });
        search->beep = [] {};
        search->pointerLocation = [] { return vz::Point{960, 540}; };
    }

    // Draws the panel as it stands: one frame.
    void frame() const { benchmark::DoNotOptimize(search->panel().grab()); }
    // Waits until the menus read for the opening have arrived and nothing is left to run.
    void settle() {
        while (search->isOpening()) {
            loop.waitForPosted();
        }
        loop.runPending();
    }
    // Closes the panel and lets the menus' scan grow stale, so the next opening reads them.
    void reset() {
        settle();
        search->closeSearchPanel(false);
        loop.advance(3);
        loop.runPending();
    }
};

void hotKeyToFirstFrame(benchmark::State& state) {
    Desk desk;
    std::size_t shown = 0;
    for (auto _ : state) {
        desk.search->showSearchPanel();
        desk.frame();
        state.PauseTiming();
        if (!desk.search->isOpen()) {
            state.SkipWithError("the panel did not open");
            break;
        }
        shown = desk.search->state().results()->size();
        desk.reset();
        state.ResumeTiming();
    }
    state.counters["results"] = static_cast<double>(shown);
}
BENCHMARK(hotKeyToFirstFrame)->Unit(benchmark::kMillisecond);

void hotKeyToCompleteList(benchmark::State& state) {
    Desk desk;
    std::size_t shown = 0;
    for (auto _ : state) {
        desk.search->showSearchPanel();
        desk.settle();
        desk.frame();
        state.PauseTiming();
        shown = desk.search->state().results()->size();
        desk.reset();
        state.ResumeTiming();
    }
    state.counters["results"] = static_cast<double>(shown);
}
BENCHMARK(hotKeyToCompleteList)->Unit(benchmark::kMillisecond);

}  // namespace
