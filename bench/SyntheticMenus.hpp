/*
 * Builds a fixed, repeatable menu bar for a simulated app of the benchmarks. `fillMenus` adds an
 * app menu, then ten titled menus that share one running element count; each menu fills until the
 * count reaches its share of `elementCount`. A counter `k` in each menu decides whether the next
 * element is a separator, a submenu of eight items or a plain item. Item titles are built from
 * `verbs` and `nouns`, offset by the menu's index, so each menu gets its own mix of titles.
 */
#pragma once

// A large synthetic menu bar for the simulated desktop's apps, shared by the benchmarks.

#include <string>
#include <vector>

#include "platform/sim/SimApp.hpp"

namespace bench {

// The running count in `fillMenus` stops at this total; the app menu's "About" item is not
// counted.
inline constexpr int elementCount = 1500;

// Function-local statics, so the word lists are built once and shared by every call.
inline const std::vector<std::string>& verbs() {
    static const std::vector<std::string> words = {
        "Show",  "Hide",   "Insert", "Add",    "Open",   "Duplicate", "Convert",
        "Align", "Group",  "Rotate", "Export", "Import", "Select",    "Move",
        "Sort",  "Filter", "Zoom",   "Check",  "Use",    "Arrange"};
    return words;
}

inline const std::vector<std::string>& nouns() {
    static const std::vector<std::string> words = {
        "Ruler",  "Grid",    "Sidebar", "Toolbar", "Inspector", "Table",  "Chart",  "Comment",
        "Link",   "Image",   "Shape",   "Page",    "Section",   "Layer",  "Style",  "Column",
        "Guides", "Outline", "Markup",  "Preview", "Notes",     "Footer", "Header", "Margins"};
    return words;
}

// Fills an app's bar: its own menu, then ten menus of commands, separators and submenus, 1,500
// elements below the top-level menus in all.
inline void fillMenus(vz::SimApp& app, const std::string& prefix) {
    app.addItem(app.addMenu(app.name()), {.title = "About " + app.name()});
    const std::vector<std::string> titles = {"File",    "Edit",  "View",  "Insert", "Format",
                                             "Arrange", "Tools", "Table", "Window", "Help"};
    int count = 1;
    for (std::size_t m = 0; m < titles.size(); ++m) {
        vz::SimElement& menu = app.addMenu(titles[m]);
        // The budget accumulates across menus: File fills until the shared count reaches 150, Edit
        // until 300, and so on up to Help at 1,500. Because the count starts at 1, File holds 149
        // elements.
        const int budget = elementCount * static_cast<int>(m + 1) / static_cast<int>(titles.size());
        for (int k = 0; count < budget; ++k) {
            // `j` picks the verb at (m*7+j)%20 and the noun at (m*11+5j)%24. For example, File
            // (m=0) with j=3 gives "Add Column 3".
            auto name = [&](int j) {
                return prefix + verbs()[static_cast<std::size_t>(m * 7 + j) % verbs().size()] +
                       " " + nouns()[static_cast<std::size_t>(m * 11 + j * 5) % nouns().size()] +
                       " " + std::to_string(j);
            };
            // Every seventh step is a separator and counts as one element. At a step such as k=76,
            // which also meets the submenu rule, the separator wins.
            if (k % 7 == 6) {
                app.addSeparator(menu);
                ++count;
            } else if (k % 11 == 10 && count + 9 < budget) {
                vz::SimElement& sub = app.addSubmenu(menu, "Options " + std::to_string(k));
                for (int j = 0; j < 8; ++j) {
                    // Submenu items are named from k*13+j, so their titles differ from those of
                    // the menu's plain items.
                    app.addItem(sub, {.title = name(k * 13 + j)});
                }
                count += 9;
            } else {
                vz::SimMenuItem item{.title = name(k)};
                // Two steps in three get a letter key, 'A'+(m*5+k)%26, and modifiers k%4 (0 to 3).
                // When k%3 is 2, the item has no shortcut.
                if (k % 3 != 2) {
                    item.key = std::string(1, static_cast<char>('A' + (m * 5 + k) % 26));
                    item.modifiers = k % 4;
                }
                // One item in seventeen (k%17 == 16) is disabled.
                item.enabled = k % 17 != 16;
                app.addItem(menu, item);
                ++count;
            }
        }
    }
}

}  // namespace bench
