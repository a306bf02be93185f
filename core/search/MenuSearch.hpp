#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/configuration/HotKey.hpp"
#include "core/search/SearchResult.hpp"

namespace vz {

// Searching the front app's menus: which scanned items may be searched, how a query scores
// against a menu title, the ranked results, the selection's movement, the field's label and the
// default search hot key. Pure functions; nothing here keeps state or blocks.
struct MenuSearch {
    MenuSearch() = delete;

    // The most results the search panel shows.
    static constexpr int limit = 60;

    // Control-Option-K, the search hot key out of the box.
    static HotKey hotKey() { return HotKey{Keys::Code::k, HotKey::control | HotKey::option, "K"}; }

    // The items a search may offer, in menu order: enabled, allowed by the screening, not an item
    // that opens a submenu, and only the first item of each path.
    static std::vector<MenuItemInfo> candidates(const std::vector<MenuItemInfo>& items);

    // How well a query matches one menu title, compared without case and accents and without the
    // title's trailing ellipsis: 1000 equal, 850–899 a prefix, 710–800 the start of a word,
    // 510–600 contained, 1–~300 the query's characters in order; none when they do not match.
    // An empty or blank query scores 0 against every title.
    static std::optional<int> score(const std::string& query, const std::string& title);

    // The candidates of `items` that match `query`, best first (equal scores in menu order), at
    // most `limit` of them.
    static std::vector<SearchResult> results(const std::vector<MenuItemInfo>& items,
                                             const std::string& query, int limit);
    // The same over items that are candidates already (a snapshot's), without screening them
    // again.
    static std::vector<SearchResult> ranked(const std::vector<MenuItemInfo>& candidates,
                                            const std::string& query, int limit);

    // A result for an item with score 0: its breadcrumb and shortcut text.
    static SearchResult result(const MenuItemInfo& item, int score = 0);

    // The path less its last element, joined with " › "; empty for zero or one elements.
    static std::string breadcrumb(const std::vector<std::string>& path);

    // The selection after a step of `by` rows (negative is up) in `count` rows: from none, the
    // first row going down and the last going up; otherwise stopping at either end. None when
    // there are no rows.
    static std::optional<int> moveSelection(std::optional<int> current, int by, int count);

    // "Search Safari’s menus"; "Search menus" without a name.
    static std::string fieldLabel(const std::optional<std::string>& appName);
};

}  // namespace vz
