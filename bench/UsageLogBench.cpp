// Every strip press and cheat-sheet run records into the usage log on the main thread, and the
// log is decoded once at start and encoded after each recorded run. A full log holds 300 records.
#include <benchmark/benchmark.h>

#include <string>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/base/Json.hpp"
#include "core/suggestions/UsageLog.hpp"
#include "core/suggestions/UsageStore.hpp"

namespace {

const vz::Date now{1'800'000'000.0};

vz::MenuItemInfo item(const std::string& title) {
    vz::MenuItemInfo::Fields f;
    f.title = title;
    f.menu = "Edit";
    f.menuIndex = 3;
    f.cmdChar = "k";
    f.hasShortcut = true;
    return vz::MenuItemInfo(f);
}

// A log at capacity: 300 commands of 10 apps, each with a few strip and search runs.
vz::UsageLog fullLog() {
    vz::UsageLog log;
    for (int i = 0; i < 300; ++i) {
        const std::string app = "com.example.app" + std::to_string(i % 10);
        const vz::MenuItemInfo command = item("Command " + std::to_string(i));
        for (int run = 0; run < 4; ++run) {
            log.record(command, app, run % 2 ? vz::UsageSource::strip : vz::UsageSource::search,
                       now - (300 - i) * 60.0 + run);
        }
    }
    return log;
}

void BM_RecordIntoAFullLog(benchmark::State& state) {
    const vz::UsageLog full = fullLog();
    const vz::MenuItemInfo pressed = item("Command 150");
    for (auto _ : state) {
        state.PauseTiming();
        vz::UsageLog log = full;
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            log.record(pressed, "com.example.app0", vz::UsageSource::strip, now));
    }
}
BENCHMARK(BM_RecordIntoAFullLog)->Unit(benchmark::kMicrosecond);

void BM_EncodeAFullLog(benchmark::State& state) {
    const vz::UsageLog log = fullLog();
    for (auto _ : state) {
        benchmark::DoNotOptimize(vz::UsageStore::encoded(log));
    }
}
BENCHMARK(BM_EncodeAFullLog)->Unit(benchmark::kMicrosecond);

void BM_DecodeAFullLog(benchmark::State& state) {
    const std::string bytes = vz::UsageStore::encoded(fullLog());
    for (auto _ : state) {
        auto log = vz::UsageLog::fromJSON(*vz::Json::parse(bytes));
        log->dropUnrecordable();
        benchmark::DoNotOptimize(log);
    }
}
BENCHMARK(BM_DecodeAFullLog)->Unit(benchmark::kMicrosecond);

}  // namespace
