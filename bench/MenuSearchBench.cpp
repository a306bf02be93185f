// Menu search re-ranks every candidate on each keystroke, with no index; one keystroke over the
// largest scan (1,500 items) must stay within a millisecond.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/base/ManualLoop.hpp"
#include "core/search/MenuSearch.hpp"
#include "core/search/MenuSearchState.hpp"

namespace {

const std::vector<std::string>& searchVerbs() {
    static const std::vector<std::string> words = {
        "Show",  "Hide",   "Insert", "Add",     "Open",   "Duplicate",  "Convert",  "Align",
        "Group", "Rotate", "Export", "Import",  "Select", "Move",       "Sort",     "Filter",
        "Zoom",  "Check",  "Use",    "Arrange", "Größe",  "Überprüfen", "Afficher", "Café"};
    return words;
}

const std::vector<std::string>& searchNouns() {
    static const std::vector<std::string> words = {
        "Ruler",  "Grid",    "Sidebar", "Toolbar", "Inspector", "Table",  "Chart",  "Comment",
        "Link",   "Image",   "Shape",   "Page",    "Section",   "Layer",  "Style",  "Column",
        "Guides", "Outline", "Markup",  "Preview", "Notes",     "Footer", "Header", "Margins…"};
    return words;
}

// 1,500 search candidates in ten menus, a sixth of them with accented titles, some in
// submenus, most with shortcuts.
const std::vector<vz::MenuItemInfo>& candidates() {
    static const std::vector<vz::MenuItemInfo> items = [] {
        const std::vector<std::string> menus = {"File",    "Edit",  "View",  "Insert", "Format",
                                                "Arrange", "Tools", "Table", "Window", "Help"};
        std::vector<vz::MenuItemInfo> out;
        for (int i = 0; i < 1500; ++i) {
            const std::string& menu = menus[static_cast<std::size_t>(i) % menus.size()];
            vz::MenuItemInfo::Fields f;
            f.title = searchVerbs()[static_cast<std::size_t>(i * 7) % searchVerbs().size()] + " " +
                      searchNouns()[static_cast<std::size_t>(i * 5) % searchNouns().size()] + " " +
                      std::to_string(i);
            f.menu = menu;
            f.path = i % 4 == 3 ? std::vector<std::string>{menu, "Options", f.title}
                                : std::vector<std::string>{menu, f.title};
            if (i % 3 != 2) {
                f.cmdChar = std::string(1, static_cast<char>('a' + i % 26));
                f.modifiers = i % 4;
            }
            f.menuIndex = 2 + i % 10;
            out.emplace_back(f);
        }
        return out;
    }();
    return items;
}

// One keystroke at a time, as someone types "show ruler".
void rankPerKeystroke(benchmark::State& state) {
    const std::string typed = "show ruler";
    std::size_t length = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            vz::MenuSearch::ranked(candidates(), typed.substr(0, length), vz::MenuSearch::limit));
        length = length % typed.size() + 1;
    }
}
BENCHMARK(rankPerKeystroke)->Unit(benchmark::kMicrosecond);

// A query that most titles fail only in the last test, the in-order characters.
void rankSubsequenceQuery(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            vz::MenuSearch::ranked(candidates(), "sr zq", vz::MenuSearch::limit));
    }
}
BENCHMARK(rankSubsequenceQuery)->Unit(benchmark::kMicrosecond);

// An accented query, folded like the titles.
void rankAccentedQuery(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            vz::MenuSearch::ranked(candidates(), "uberp", vz::MenuSearch::limit));
    }
}
BENCHMARK(rankAccentedQuery)->Unit(benchmark::kMicrosecond);

// The whole keystroke in the search state: ranking, selection and the ask check.
void stateKeystroke(benchmark::State& state) {
    vz::ManualLoop loop;
    vz::MenuSearchState search(loop);
    search.begin(vz::SearchSnapshot(vz::MenuTarget{1, "App", "com.example.app"}, candidates()));
    const std::string typed = "show ruler";
    std::size_t length = 1;
    for (auto _ : state) {
        search.setQuery(typed.substr(0, length));
        length = length % typed.size() + 1;
    }
}
BENCHMARK(stateKeystroke)->Unit(benchmark::kMicrosecond);

// Screening the scan as well, as a caller outside the search panel does.
void resultsWithScreening(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            vz::MenuSearch::results(candidates(), "show", vz::MenuSearch::limit));
    }
}
BENCHMARK(resultsWithScreening)->Unit(benchmark::kMicrosecond);

}  // namespace
