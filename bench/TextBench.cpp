// Menu titles pass through case mapping and grapheme counting on every scan; keep them cheap.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/base/Text.hpp"

namespace {

// Latin titles with accents and ellipses, Thai, Japanese and Chinese are mixed to cover several
// scripts. The list is static, so only the text calls are timed.
const std::vector<std::string>& titles() {
    static const std::vector<std::string> list = {
        "Save As…",
        "Neues Fenster",
        "เปิดแท็บใหม่",
        "新規ウインドウ",
        "Afficher la barre latérale",
        "Exportar como PDF…",
        "Zoom In",
        "Close All",
        "新建标签页",
        "Select All",
    };
    return list;
}

void lowercasedTitles(benchmark::State& state) {
    for (auto _ : state) {
        // One iteration covers all ten titles, so its time is the cost of ten calls.
        for (const auto& t : titles()) {
            benchmark::DoNotOptimize(vz::Text::lowercased(t));
        }
    }
}
BENCHMARK(lowercasedTitles);

void graphemeCountTitles(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& t : titles()) {
            // Keeps each count from being optimized away.
            benchmark::DoNotOptimize(vz::Text::graphemeCount(t));
        }
    }
}
BENCHMARK(graphemeCountTitles);

}  // namespace
