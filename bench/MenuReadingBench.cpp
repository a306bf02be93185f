// A cold scan of a large menu bar over the in-memory tree, and the row choice over its result.
// A scan counts at most 1,500 elements; the synthetic bar has exactly that many below its
// top-level menus.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/accessibility/AXNode.hpp"
#include "core/accessibility/AXNodeSource.hpp"
#include "core/accessibility/MenuLocalization.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuTree.hpp"
#include "core/base/Clock.hpp"

namespace {

// The same pid is given to the source and to the scan, so the scan reads this tree.
constexpr std::int32_t scannedAppPid = 4242;
// makeMenu stops adding entries once the shared count reaches this budget.
constexpr int elementCount = 1500;

// A clock that never moves, so that the deadline never ends a timed scan early.
class StillClock final : public vz::Clock {
  public:
    vz::Date now() const override { return vz::Date{0}; }
    double monotonic() const override { return 0; }
};

const std::vector<std::string>& verbs() {
    static const std::vector<std::string> words = {
        "Show",  "Hide",   "Insert",  "Add",    "Open",     "Duplicate", "Convert", "Align",
        "Group", "Rotate", "Export",  "Import", "Select",   "Move",      "Copy",    "Paste",
        "Sort",  "Filter", "Arrange", "Zoom",   "Collapse", "Expand",    "Check",   "Use"};
    return words;
}

const std::vector<std::string>& nouns() {
    static const std::vector<std::string> words = {
        "Ruler",   "Grid",    "Sidebar", "Toolbar",   "Inspector", "Table",     "Chart",
        "Comment", "Link",    "Image",   "Shape",     "Text Box",  "Page",      "Section",
        "Layer",   "Style",   "Column",  "Row",       "Guides",    "Outline",   "Markup",
        "Tab Bar", "Preview", "Notes",   "Thumbnail", "Bookmarks", "Selection", "Format Bar",
        "Footer",  "Header",  "Margins", "Spacing",   "Borders",   "Fill",      "Symbols"};
    return words;
}

// One synthetic menu: commands with and without key equivalents, separators, and submenus with
// a submenu of their own. Adds the number of counted elements to `count`.
vz::AXNode makeMenu(const std::string& title, int menu, int items, int& count) {
    std::vector<vz::AXNode> entries;
    const auto& verb = verbs();
    const auto& noun = nouns();
    // For menu 0 and k = 4 the name is verb[4] and noun[20], "Open Markup", and since 4 % 9 == 4
    // it becomes "Open Markup…".
    auto command = [&](int k) {
        std::string name = verb[static_cast<std::size_t>(menu * 7 + k) % verb.size()] + " " +
                           noun[static_cast<std::size_t>(menu * 11 + k * 5) % noun.size()];
        if (k % 9 == 4) {
            name += "…";
        }
        std::optional<std::string> key;
        int modifiers = 0;
        // Two commands in three get a letter key, 'A' + (menu × 5 + k) % 26, with modifiers
        // cycling through 0 to 3 by k % 4; the rest have none.
        if (k % 3 != 2) {
            key = std::string(1, static_cast<char>('A' + (menu * 5 + k) % 26));
            modifiers = (k % 4 == 0) ? 0 : (k % 4 == 1) ? 1 : (k % 4 == 2) ? 2 : 3;
        }
        // The second argument is false for every seventeenth command (k % 17 == 16).
        return vz::AXNode::item(name, k % 17 != 16, key, modifiers);
    };
    // Stops at the menu's entry allowance or when the shared count reaches the budget, whichever
    // comes first.
    for (int k = 0; count < elementCount && k < items; ++k) {
        if (k % 7 == 6) {
            // An empty-titled item every seventh entry, counted as one element; this test comes
            // first, so k = 76 (76 % 7 == 6 and 76 % 11 == 10) becomes a separator.
            entries.push_back(vz::AXNode::item(""));
            ++count;
        } else if (k % 11 == 10 && count + 12 < elementCount) {
            std::vector<vz::AXNode> inner;
            for (int j = 0; j < 8; ++j) {
                inner.push_back(command(k * 13 + j));
            }
            std::vector<vz::AXNode> deepest = {command(k * 17), command(k * 17 + 1)};
            vz::AXNode nested = vz::AXNode::item("More " + std::to_string(k), true);
            nested.children.push_back(
                vz::AXNode({.role = "AXMenu", .children = std::move(deepest)}));
            inner.push_back(std::move(nested));
            vz::AXNode entry = vz::AXNode::item("Options " + std::to_string(k), true);
            entry.children.push_back(vz::AXNode({.role = "AXMenu", .children = std::move(inner)}));
            entries.push_back(std::move(entry));
            // The "Options" item, its 8 commands and the "More" item, and the 2 deepest commands;
            // the two AXMenu wrappers are not added to the count.
            count += 1 + 9 + 2;
        } else {
            entries.push_back(command(k));
            ++count;
        }
    }
    return vz::AXNode::menu(title, std::move(entries));
}

const vz::AXNode& syntheticApp() {
    // Built once on first use and shared by both benchmarks, so neither pays to build the tree.
    static const vz::AXNode app = [] {
        const std::vector<std::string> titles = {"Synth",  "File",   "Edit",    "View",
                                                 "Insert", "Format", "Arrange", "Tools",
                                                 "Table",  "Window", "Help"};
        // The Apple menu's one item is not added to the count.
        std::vector<vz::AXNode> menus = {vz::AXNode::menu("Apple", {vz::AXNode::item("About")})};
        int count = 0;
        for (std::size_t m = 0; m < titles.size(); ++m) {
            // The first ten menus are offered 1500 / 11 = 136 entries each, and submenu entries
            // make each of them add more than 136 elements; the last menu is offered the whole
            // budget and so takes whatever the shared count leaves.
            int items = m + 1 == titles.size() ? elementCount : elementCount / 11;
            menus.push_back(makeMenu(titles[m], static_cast<int>(m), items, count));
        }
        return vz::AXNode::app(std::move(menus));
    }();
    return app;
}

void coldMenuScan(benchmark::State& state) {
    vz::AXNodeSource source(scannedAppPid, syntheticApp());
    StillClock clock;
    // The localization tables are built here, outside the timed loop, so no iteration pays for
    // building them.
    vz::MenuLocalization::englishKeys();  // the tables are built once per process, not per scan
    std::size_t records = 0;
    for (auto _ : state) {
        // Each iteration is a full scan of the same tree; the clock never advances, so no scan
        // stops early.
        auto items = vz::MenuTree::scan(source, scannedAppPid, clock);
        records = items->size();
        benchmark::DoNotOptimize(items);
    }
    // Reports how many records the last scan produced.
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(coldMenuScan)->Unit(benchmark::kMicrosecond);

void rowOfALargeScan(benchmark::State& state) {
    vz::AXNodeSource source(scannedAppPid, syntheticApp());
    StillClock clock;
    // The scan runs once, before timing, so only the row choice is measured.
    const auto items = *vz::MenuTree::scan(source, scannedAppPid, clock);
    const vz::MenuPicker::RowRequest request{.items = items};
    std::size_t buttons = 0;
    for (auto _ : state) {
        auto row = vz::MenuPicker::row(request);
        buttons = row.size();
        benchmark::DoNotOptimize(row);
    }
    // Records the scan's size and the row's button count beside the time.
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["buttons"] = static_cast<double>(buttons);
}
BENCHMARK(rowOfALargeScan)->Unit(benchmark::kMicrosecond);

}  // namespace
