// Building and fitting the strip's row, and probing the selection, over the simulated desktop.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/SimulatedStrip.hpp"
#include "core/accessibility/LiveAXSource.hpp"
#include "core/accessibility/MenuLocalization.hpp"
#include "core/strip/ContextProbe.hpp"
#include "core/strip/ContextProber.hpp"
#include "core/strip/PerfRecorder.hpp"

namespace {

constexpr std::int32_t ownPid = 100;
constexpr std::int32_t writerPid = 501;
const std::string writer = "com.example.writer";

// A writer whose 1,500-element bar also holds context commands, with an app set of its own, two
// pins, and the strip shown.
struct Writer {
    // Members are built in declaration order, so `desktop` must come before `workspace`, which is
    // made from it.
    vz::ManualLoop loop;
    vz::MemoryDefaults defaults;
    std::shared_ptr<vz::SimDesktop> desktop = std::make_shared<vz::SimDesktop>();
    std::shared_ptr<vz::SimWorkspaceEvents> workspace =
        std::make_shared<vz::SimWorkspaceEvents>(desktop);
    std::unique_ptr<vz::StripModel> model;
    vz::PinStore pins;
    // Set to a copy of `pins` plus one global pin for a path the writer's bar does not have.
    vz::PinStore morePins;

    Writer() {
        desktop->setOwnPid(ownPid);
        vz::SimApp& app = *desktop->launch(writerPid, writer, "Writer");
        // An empty prefix makes the generated titles plain, for example "Add Column 3". The three
        // items added below go after the generated ones.
        bench::fillMenus(app, "");
        app.addItem(*app.menu("Format"), {.title = "Bold"});
        app.addItem(*app.menu("Format"), {.title = "Italic"});
        app.addItem(*app.menu("Edit"), {.title = "Look Up"});
        workspace->setFrontmost(writerPid);

        vz::AppSet set;
        set.bundleID = writer;
        set.appName = "Writer";
        set.autoFill = true;
        // The generated titles always contain spaces and a number, so "Tools > Missing" cannot
        // match any of them.
        for (const auto& path : std::vector<std::vector<std::string>>{
                 {"Insert", "Show Preview 21"}, {"View", "Sort Guides 14"}, {"Tools", "Missing"}}) {
            set.items.push_back(vz::AppSetItem::menu(path, std::nullopt, std::nullopt));
        }
        vz::AppSetStore sets;
        sets.store(set);
        // The app set and the pins are written into `defaults` before the dependencies and the
        // model are made from it.
        sets.save(defaults);
        pins.setPinned({"File", "Align Notes 3"}, vz::PinScope::app, writer, true);
        pins.setPinned({"Table", "Group Layer 8"}, vz::PinScope::global, std::nullopt, true);
        pins.save(defaults);
        // The copy is taken after `pins.save`, so `defaults` holds only the two real pins; the
        // extra pin exists only in `morePins`.
        morePins = pins;
        morePins.setPinned({"Help", "Not In This App"}, vz::PinScope::global, std::nullopt, true);

        auto deps = bench::simulatedStrip(loop, defaults, desktop, workspace);
        // A fixed 8.5 per byte keeps the fitting independent of fonts: "Bold" measures 34. The
        // width counts bytes, not characters.
        deps.textWidth = [](std::string_view text, const vz::StripMetrics::Font&) {
            return 8.5 * static_cast<double>(text.size());
        };
        model = std::make_unique<vz::StripModel>(std::move(deps));
        vz::MenuLocalization::englishKeys();
        model->setVisible(true);
        // Waits for the first scan to finish, so that timing starts on a settled row.
        while (model->isScanning()) {
            loop.waitForPosted();
        }
    }
};

// A store edit (a pin that matches nothing comes and goes) rebuilds and fits the row anew.
void rowRebuild(benchmark::State& state, vz::StripContext context) {
    Writer w;
    w.model->setContext(context);
    bool more = false;
    for (auto _ : state) {
        // `more` flips before its first use, so the first call installs `morePins`. Each later
        // call differs from the one before it, so every iteration is a real edit.
        more = !more;
        w.model->setPins(more ? w.morePins : w.pins);
    }
    // These counters show the state after the last iteration, which was `morePins` if the
    // iteration count was odd.
    state.counters["items"] = static_cast<double>(w.model->items()->size());
    state.counters["buttons"] = static_cast<double>(w.model->buttons()->size());
}
BENCHMARK_CAPTURE(rowRebuild, plain, vz::StripContext::none())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rowRebuild, textSelected, vz::StripContext::textSelection())
    ->Unit(benchmark::kMicrosecond);

// One probe of the selection in the simulated writer (the work the prober's queue does).
void contextProbe(benchmark::State& state) {
    auto desktop = std::make_shared<vz::SimDesktop>();
    desktop->setOwnPid(ownPid);
    vz::SimApp& app = *desktop->launch(writerPid, writer, "Writer");
    bench::fillMenus(app, "");
    // The focused element is a text area with a selected range, which the probe should report as
    // `textSelection()`.
    vz::SimElement& text = app.application().addChild("AXTextArea");
    app.application().setElement("AXFocusedUIElement", text);
    text.set("AXSelectedTextRange", vz::AXAttributeValue{vz::AXValue::range(4, 12)});
    vz::LiveAXSource source(std::make_shared<vz::SimAccessibility>(desktop), ownPid, 0.15f);
    const std::optional<std::string> bundleID = writer;
    vz::StripContext result;
    for (auto _ : state) {
        result = vz::ContextProbe::probe(source, writerPid, bundleID, 1e18,
                                         [] { return vz::perfNow(); });
        // Keeps each probe's result from being optimized away.
        benchmark::DoNotOptimize(result);
    }
    // Only the final result is checked, once the timing has ended.
    if (result != vz::StripContext::textSelection()) {
        state.SkipWithError("the probe did not see the selection");
    }
}
BENCHMARK(contextProbe)->Unit(benchmark::kMicrosecond);

// The same through the prober: its queue, the probe, and the answer back on the main loop.
void contextProberRoundTrip(benchmark::State& state) {
    auto desktop = std::make_shared<vz::SimDesktop>();
    desktop->setOwnPid(ownPid);
    vz::SimApp& app = *desktop->launch(writerPid, writer, "Writer");
    // Unlike `contextProbe`, this writer gets no menus; only the focused selection is set up.
    vz::SimElement& text = app.application().addChild("AXTextArea");
    app.application().setElement("AXFocusedUIElement", text);
    text.set("AXSelectedTextRange", vz::AXAttributeValue{vz::AXValue::range(4, 12)});
    vz::ManualLoop loop;
    auto prober =
        vz::makeLiveContextProber(std::make_shared<vz::SimAccessibility>(desktop), ownPid, loop);
    vz::StripContext result;
    for (auto _ : state) {
        // Reset every iteration. The callback captures it by reference, which is valid because the
        // loop below runs posted work until the answer arrives.
        bool answered = false;
        prober.probe(writerPid, writer, [&](vz::StripContext context) {
            result = context;
            answered = true;
        });
        while (!answered) {
            loop.waitForPosted();
        }
    }
    if (result != vz::StripContext::textSelection()) {
        state.SkipWithError("the prober did not see the selection");
    }
}
BENCHMARK(contextProberRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
