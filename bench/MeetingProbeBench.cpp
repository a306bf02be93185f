// The meeting probes over the in-memory tree at their limits: a menu walk of 399 items, and a
// page probe that scans 6,000 elements of a heavy page before reaching the call's controls. The
// figures are this program's own work per probe; each read of a real app adds its message time.
#include <benchmark/benchmark.h>

#include <limits>
#include <string>
#include <vector>

#include "core/accessibility/AXNode.hpp"
#include "core/accessibility/AXNodeSource.hpp"
#include "core/meeting/BrowserMeetingProbe.hpp"
#include "core/meeting/MeetingProbe.hpp"

namespace {

constexpr std::int32_t pid = 4242;
const vz::MeetingProbe::Now still = [] { return 0.0; };
constexpr double never = std::numeric_limits<double>::infinity();

vz::AXNodeSource meetingMenus() {
    std::vector<vz::AXNode> items;
    for (int i = 0; i < 396; ++i) {
        items.push_back(vz::AXNode::item("Command " + std::to_string(i)));
    }
    items.push_back(vz::AXNode::item("Mute Audio"));
    items.push_back(vz::AXNode::item("Stop Video"));
    items.push_back(vz::AXNode::item("Leave Meeting"));
    return vz::AXNodeSource(pid, vz::AXNode::app({vz::AXNode::menu("Apple", {}),
                                                  vz::AXNode::menu("Meeting", std::move(items))}));
}

vz::AXNodeSource heavyPage() {
    std::vector<vz::AXNode> texts;
    for (int i = 0; i < 5996; ++i) {
        texts.push_back(
            vz::AXNode({.role = "AXStaticText", .title = "Caption " + std::to_string(i)}));
    }
    texts.push_back(vz::AXNode::control("AXButton", "Turn off microphone (\u2318 + d)"));
    texts.push_back(vz::AXNode::control("AXButton", "Turn on camera (\u2318 + e)"));
    texts.push_back(vz::AXNode::control("AXButton", "Leave call"));
    auto area = vz::AXNode::webArea("https://meet.google.com/abc-defg-hij", std::move(texts));
    return vz::AXNodeSource(pid, vz::AXNode::app({}, {vz::AXNode::window("Meet", {area})}));
}

void BM_MeetingMenuProbe(benchmark::State& state) {
    const auto source = meetingMenus();
    const vz::RunningApp app{pid, "us.zoom.xos"};
    for (auto _ : state) {
        auto outcome = vz::MeetingProbe::probe(source, app, vz::MeetingApp::zoom, never, still);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_MeetingMenuProbe)->Unit(benchmark::kMicrosecond);

void BM_BrowserPageProbe(benchmark::State& state) {
    const auto source = heavyPage();
    for (auto _ : state) {
        auto result =
            vz::BrowserMeetingProbe::probe(source, pid, vz::MeetingBrowser::chrome, never, still);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_BrowserPageProbe)->Unit(benchmark::kMicrosecond);

}  // namespace
