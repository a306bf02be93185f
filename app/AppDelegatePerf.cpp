// The delegate's perf-test launch and the frame hooks every launch installs.
#include <cstdio>

#include "app/AppDelegate.hpp"
#include "app/DesktopBackend.hpp"
#include "app/PerfInstruments.hpp"
#include "app/PerfTestRunner.hpp"
#include "app/StripPanelController.hpp"
#include "app/Termination.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/perf/PerfModel.hpp"
#include "core/perf/PerfReport.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripModel.hpp"
#include "core/suggestions/SuggestionCenter.hpp"
#include "platform/sim/SimDisplaySettings.hpp"
#include "platform/sim/SimScreenReader.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/strip/StripText.hpp"

namespace vz {

void AppDelegate::installFrameHooks(StripPanelController& strip) {
    if (frameHooks_) {
        return;
    }
    if (!inputEventTime_) {
        inputEventTime_ = std::make_unique<InputEventTime>();
    }
    frameHooks_ = PerfInstruments::install(services_.loop, strip, *inputEventTime_);
}

void AppDelegate::quit(int status) {
    if (services_.quit) {
        services_.quit(status);
    } else {
        Termination::request(status);
    }
}

bool AppDelegate::launchPerfTest() {
    MainLoop& loop = services_.loop;
    const Clock& clock = services_.clock;

    // The desktop's apps, screens and input; no accessibility of its own is read.
    desktop_ = services_.desktop ? services_.desktop
                                 : std::make_shared<DesktopBackend>(DesktopBackend::simulated());
    say(desktop_->reason);
    DesktopBackend& d = *desktop_;
    frontSimulatedApp(d);
    hotKeys_ = std::make_unique<HotKeyCenter>(*d.hotKeys, loop, clock);
    displaySettings_ = std::make_shared<SimDisplaySettings>();
    screenReader_ = std::make_shared<SimScreenReader>();
    inputEventTime_ = std::make_unique<InputEventTime>();

    // The model over the synthetic app, in a settings store of the run's own. Without one the
    // run does not start: it never works on the user's settings.
    auto built = PerfModel::make(PerfModel::Services{
        .loop = loop,
        .clock = clock,
        .recorder = PerfRecorder::shared(),
        .applications = d.accessibility.applications,
        .workspace = d.workspaceEvents,
        .screens = d.screens,
        .symbols = std::make_shared<QtSymbolCatalog>(),
        .voiceOver = screenReader_,
        .textWidth = StripText::measure(),
        .currentEventTime = [events = inputEventTime_.get()] { return events->current(); },
        .suggestions =
            [&loop, &clock, reader = screenReader_](Defaults& defaults, PersistenceQueue& queue,
                                                    bool enabled) {
                return std::make_unique<SuggestionCenter>(defaults, queue, enabled, loop, clock,
                                                          *reader);
            },
        // The process environment lives as long as the delegate.
        .process =
            std::shared_ptr<const ProcessEnvironment>(std::shared_ptr<void>{}, &services_.process),
        .makeSuite = services_.perfSuite,
    });
    if (!built) {
        if (services_.report) {
            services_.report(PerfReport::failureMessage);
        } else {
            std::fprintf(stderr, "%s\n", PerfReport::failureMessage);
        }
        quit(1);
        return false;
    }
    model_ = built->model;

    // The panels as in every launch, and the frame hooks.
    const std::shared_ptr<StripPanelController> strip = buildPanels();
    installFrameHooks(*strip);

    // The run, which ends the program once its report is written.
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    perfTest_ = std::make_shared<PerfTestRunner>(*perfTestOutput_, *model_, *strip,
                                                 PerfTestRunner::Services{
                                                     .loop = loop,
                                                     .suite = built->suite,
                                                     .terminate =
                                                         [weak](int status) {
                                                             if (auto self = weak.lock()) {
                                                                 self->quit(status);
                                                             }
                                                         },
                                                     .error = services_.report,
                                                 });
    if (services_.startPerfRun) {
        services_.startPerfRun(*perfTest_);
    } else {
        perfTest_->start();
    }
    return true;
}

}  // namespace vz
