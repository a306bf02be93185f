#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/Clock.hpp"
#include "core/base/Defaults.hpp"
#include "core/base/MainLoop.hpp"
#include "core/panel/StripLayout.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/api/ProcessEnvironment.hpp"
#include "platform/api/RunningApplications.hpp"
#include "platform/api/ScreenReader.hpp"
#include "platform/api/Screens.hpp"
#include "platform/api/SymbolCatalog.hpp"
#include "platform/api/WorkspaceEvents.hpp"

namespace vz {

class PerfRecorder;

// The strip model of a perf run: the real model over fixed substitutes, so that every run starts
// from the same input whatever app is in front. Its menus are the synthetic app's
// (`PerfAXSource`, read through the menu reader and probed for context on their usual queues),
// its volume control drives `PerfAudio`, and it keeps its settings in a store of the run's own,
// empty at the start; it never reads or writes the user's settings. No meeting app ever shows a
// call to it (its meeting probes read an empty desktop). It starts trusted.
struct PerfModel {
    PerfModel() = delete;

    // What the model stands on besides its substitutes. `loop`, `clock` and `recorder` must
    // outlive the model.
    struct Services {
        MainLoop& loop;
        const Clock& clock;
        PerfRecorder& recorder;
        // The desktop's apps: the one in front is the model's target.
        std::shared_ptr<const RunningApplications> applications;
        std::shared_ptr<WorkspaceEvents> workspace;
        std::shared_ptr<Screens> screens{};
        std::shared_ptr<const SymbolCatalog> symbols{};
        std::shared_ptr<ScreenReader> voiceOver{};
        StripLayout::TextWidth textWidth{};
        // The time of the input event being handled, for the volume slider's marks.
        std::function<std::optional<double>()> currentEventTime{};
        StripModel::SuggestionsFactory suggestions{};
        // The process's environment, against which arranging checks its edits; none: the strip
        // cannot be arranged.
        std::shared_ptr<const ProcessEnvironment> process{};
        // Makes the run's settings store under the name given; none when it cannot be made. In
        // memory when absent.
        std::function<std::shared_ptr<Defaults>(const std::string& name)> makeSuite{};
    };

    // The model and the store it keeps its settings in (which the model's owner keeps alive
    // with it).
    struct Built {
        std::shared_ptr<StripModel> model;
        std::shared_ptr<Defaults> suite;
    };

    static constexpr const char* suitePrefix = "app.vuviduzo.perftest.";
    // The name of a run's settings store: the prefix and the process id of the run (the
    // applications' current process), so that two runs side by side never share one.
    static std::string suiteName(std::int32_t pid);

    // The model, over a store emptied of its `suiteName` domain; none (and nothing built) when
    // the store cannot be made: a perf run never falls back to the user's settings.
    static std::optional<Built> make(Services services);
};

}  // namespace vz
