// Every scan maps each menu title to its English key; a full menu bar has up to 1,500 items.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/accessibility/MenuLocalization.hpp"
#include "core/accessibility/MenuTitle.hpp"

namespace {

constexpr std::size_t scanSize = 1500;

// A menu bar's worth of titles: mostly English, with the other languages the table knows and
// titles it does not know.
const std::vector<std::string>& scanTitles() {
    static const std::vector<std::string> titles = [] {
        const std::vector<std::string> samples = {
            "File",
            "New Window",
            "Open…",
            "Save As…",
            "Export as PDF...",
            "Close Tab",
            "Show Sidebar",
            "Hide Toolbar",
            "Zoom In",
            "Enter Full Screen",
            "Bring All to Front",
            "Paste and Match Style",
            "Check Spelling While Typing",
            "Report.pdf",
            "Ablage",
            "Seitenleiste einblenden",
            "Benutzte Dokumente",
            "Afficher la barre latérale",
            "Ouvrir l’élément récent…",
            "Mostrar barra lateral",
            "ファイル",
            "サイドバーを表示",
            "新規ウインドウ",
            "显示边栏",
            "打开最近使用",
            "ไฟล์",
            "แสดงแถบด้านข้าง",
            "เปิด/ปิดแถบด้านข้าง",
            "  Print…  ",
            "Window",
        };
        std::vector<std::string> out;
        out.reserve(scanSize);
        for (std::size_t i = 0; i < scanSize; ++i) {
            out.push_back(samples[i % samples.size()]);
        }
        return out;
    }();
    return titles;
}

void englishKeysOfAScan(benchmark::State& state) {
    const auto& titles = scanTitles();
    vz::MenuLocalization::englishKeys();  // built once, before timing
    for (auto _ : state) {
        for (const auto& title : titles) {
            benchmark::DoNotOptimize(vz::MenuLocalization::englishKeyOf(title));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * titles.size()));
}
BENCHMARK(englishKeysOfAScan)->Unit(benchmark::kMicrosecond);

}  // namespace
