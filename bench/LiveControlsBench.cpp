// The live controls' work on the main thread: one slider event (the volume limiter, a pending
// value, a touch), reading a player's state reply, and finding Preview's zoom steps in a scan of
// 1,500 items. Slider events arrive at display rate (120 a second, 8.3 ms apart), so an event must
// cost a small part of that; the zoom steps are found after every scan of the front app.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/base/ManualLoop.hpp"
#include "core/live/LiveModel.hpp"
#include "core/live/NowPlayingService.hpp"
#include "core/live/PreviewZoom.hpp"
#include "platform/sim/SimAudioHardware.hpp"

namespace {

void BM_VolumeSliderEvent(benchmark::State& state) {
    vz::ManualLoop loop;
    vz::LiveModel model({.loop = loop,
                         .clock = loop,
                         .scripting = nullptr,
                         .volumeControl = vz::VolumeControl(vz::SimAudioHardware::demo())});
    model.expand(vz::LiveControlKind::volume);
    model.dragChanged(true);
    model.setVolume(0.1f);  // the first event writes; the ones after wait for the trailing write
    float value = 0;
    for (auto _ : state) {
        value = value > 0.99f ? 0 : value + 0.001f;
        model.setVolume(value);
    }
    model.dragChanged(false);
    model.audioQueue().sync([] {});
}
BENCHMARK(BM_VolumeSliderEvent)->Unit(benchmark::kNanosecond);

void BM_NowPlayingReply(benchmark::State& state) {
    const std::string reply = "playing|1234,567|3725,5";
    for (auto _ : state) {
        auto parsed = vz::NowPlayingService::parse(reply, vz::MediaPlayer::music);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_NowPlayingReply)->Unit(benchmark::kNanosecond);

std::vector<vz::MenuItemInfo> previewScan() {
    std::vector<vz::MenuItemInfo> items;
    const std::vector<std::string> menus = {"File", "Edit", "View", "Go", "Tools", "Window"};
    for (int i = 0; i < 1497; ++i) {
        vz::MenuItemInfo::Fields fields;
        fields.menu = menus[static_cast<std::size_t>(i) % menus.size()];
        fields.title = "Command " + std::to_string(i);
        fields.menuIndex = 2 + i % static_cast<int>(menus.size());
        items.emplace_back(fields);
    }
    for (const auto& [title, key] : std::vector<std::pair<std::string, std::string>>{
             {"Zoom In", "+"}, {"Zoom Out", "-"}, {"Actual Size", "0"}}) {
        vz::MenuItemInfo::Fields fields;
        fields.menu = "View";
        fields.title = title;
        fields.cmdChar = key;
        fields.hasShortcut = true;
        fields.menuIndex = 4;
        items.emplace_back(fields);
    }
    return items;
}

void BM_PreviewZoomSteps(benchmark::State& state) {
    const auto items = previewScan();
    const std::optional<std::string> preview = std::string(vz::PreviewZoom::bundleID);
    for (auto _ : state) {
        auto buttons = vz::PreviewZoom::buttons(preview, items);
        benchmark::DoNotOptimize(buttons);
    }
}
BENCHMARK(BM_PreviewZoomSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
