/*
 * Assembles a StripModel for perf runs from the caller's services plus synthetic substitutes.
 * These are a settings store named per process, a PerfAXSource menu tree behind a context prober
 * and menu reader, PerfAudio for volume, and a meeting detector over an empty tree. The store is
 * emptied of its domain before use. A Holder owns the model alongside the store it borrows by
 * reference, and the model is handed out through an aliasing shared_ptr, so the store lasts as
 * long as any reference to the model.
 */
#include "core/perf/PerfModel.hpp"

#include "core/accessibility/AXNodeSource.hpp"
#include "core/accessibility/TreeMenuReader.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/live/LiveModel.hpp"
#include "core/meeting/MeetingDetector.hpp"
#include "core/meeting/MeetingModel.hpp"
#include "core/perf/PerfAXSource.hpp"
#include "core/perf/PerfAudio.hpp"
#include "core/strip/ContextProbe.hpp"
#include "core/strip/ContextProber.hpp"

namespace vz {

namespace {

// The model with the store it reads and writes: the store lives exactly as long as the model.
struct Holder {
    explicit Holder(std::shared_ptr<Defaults> s) : suite(std::move(s)) {}
    std::shared_ptr<Defaults> suite;
    // Declared after suite, so it is destroyed before the store it refers to.
    std::unique_ptr<StripModel> model;
};

}  // namespace

std::string PerfModel::suiteName(std::int32_t pid) {
    // For example, pid 412 gives the prefix followed by "412".
    return suitePrefix + std::to_string(pid);
}

std::optional<PerfModel::Built> PerfModel::make(Services services) {
    MainLoop& loop = services.loop;
    const Clock& clock = services.clock;

    // Without an applications service the pid is 0, so the name is the prefix followed by "0".
    const std::string name =
        suiteName(services.applications ? services.applications->currentProcessIdentifier() : 0);
    std::shared_ptr<Defaults> suite =
        services.makeSuite ? services.makeSuite(name) : std::make_shared<MemoryDefaults>(name);
    // A null store ends the build before any source or model is made.
    if (!suite) {
        return std::nullopt;
    }
    // Drops settings that an earlier run under the same name left, so every run starts from an
    // empty store.
    suite->removePersistentDomain(name);

    // The main-thread hook captures loop by reference, which Services requires to outlive the
    // model.
    PerfAXSource source(services.recorder, PerfAXSource::Hooks{.isMainThread = [&loop] {
                            return loop.isMainThread();
                        }});
    // Held by shared_ptr because the contextProbe lambda below captures it by value, keeping it
    // alive as long as the lambda is kept.
    auto prober =
        std::make_shared<ContextProber<PerfAXSource>>(source, ContextProbe::deadline, loop, clock);
    auto reader =
        std::make_shared<TreeMenuReader<PerfAXSource>>(source, loop, clock, services.applications);

    auto live = std::make_unique<LiveModel>(LiveModel::Dependencies{
        .loop = loop,
        .clock = clock,
        .scripting = nullptr,
        .volumeControl = VolumeControl(std::make_shared<PerfAudio>()),
        .currentEventTime = std::move(services.currentEventTime),
    });
    // An empty desktop to probe: no meeting app answers, so no call is ever shown.
    AXNodeSource noMeetings;
    // The detector reads the empty noMeetings tree with the standard limits and takes monotonic
    // time from clock, captured by reference.
    auto meeting = std::make_unique<MeetingModel>(MeetingModel::Dependencies{
        loop, clock, services.workspace, services.voiceOver,
        std::make_unique<MeetingDetector>(
            noMeetings, loop, MeetingDetector::standardLimit, MeetingDetector::standardPressLimit,
            MeetingDetector::standardBrowserLimit, nullptr, MeetingDetector::standardChromeWait,
            [&clock] { return clock.monotonic(); })});

    // The Holder exists before the model so the model can be given the store it owns.
    auto holder = std::make_shared<Holder>(suite);
    holder->model = std::make_unique<StripModel>(StripModel::Dependencies{
        .loop = loop,
        .clock = clock,
        .defaults = *holder->suite,
        .reader = reader,
        .applications = services.applications,
        .workspace = services.workspace,
        .screens = services.screens,
        .symbols = services.symbols,
        .contextProbe =
            [prober](std::int32_t pid, std::optional<std::string> bundleID,
                     std::function<void(StripContext)> done) {
                // Forwards each request to the prober with its deadline of ContextProbe::deadline,
                // and the result arrives through done.
                prober->probe(pid, std::move(bundleID), std::move(done));
            },
        .textWidth = std::move(services.textWidth),
        .live = std::move(live),
        .meeting = std::move(meeting),
        .suggestions = std::move(services.suggestions),
        .process = std::move(services.process),
        .startsTrusted = true,
    });
    StripModel* model = holder->model.get();
    // Aliasing constructor: the pointer addresses the model but shares ownership of the whole
    // Holder, so the store goes only with the last model reference.
    return Built{std::shared_ptr<StripModel>(holder, model), std::move(suite)};
}

}  // namespace vz
