/*
 * Turns a scan of an app's menu items into the pick list of commands that may be added to a strip,
 * and offers grouping, scoring, search and lookup over that list. `entries` filters and converts
 * the scanned items once; `grouped`, `search`, `score` and `entry` work only on the entries it
 * produced. `item` and `label` turn a chosen entry into an editor item with a cleaned label and
 * symbol. Every function is static and keeps no state between calls.
 */
#include "core/editor/MenuPick.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <tuple>

#include "core/accessibility/MenuLocalization.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuScreening.hpp"
#include "core/accessibility/StripButton.hpp"
#include "core/base/Text.hpp"
#include "core/configuration/AppSetItem.hpp"
#include "core/configuration/ButtonFace.hpp"
#include "core/search/MenuSearch.hpp"

namespace vz {

// Puts the separator only between titles, never at either end, so {"File","Save"} gives "File",
// separator, "Save"; an empty path gives an empty string.
std::string MenuPickEntry::id() const {
    std::string joined;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            joined += StripButton::pathSeparator;
        }
        joined += path[i];
    }
    return joined;
}

std::vector<MenuPickEntry> MenuPick::entries(const std::vector<MenuItemInfo>& items, int limit) {
    std::vector<MenuPickEntry> result;
    // A limit of zero or less returns at once, before any set is built.
    if (limit <= 0) {
        return result;
    }
    // Every proper prefix of every path: an item at {"File","Open Recent","Doc"} adds {"File"} and
    // {"File","Open Recent"}. An item whose full path equals one of these opens a submenu and is
    // skipped below.
    MenuPicker::PathSet submenus;
    for (const auto& item : items) {
        for (std::size_t n = 1; n < item.path.size(); ++n) {
            submenus.emplace(item.path.begin(), item.path.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }
    // One screening pass over the scan: titles many items share are examined once.
    MenuScreening screening(items.size());
    // Paths that already gave an entry. The insert is the last test of the condition, so because
    // `||` stops early, a path is claimed only by an item that passed every other test.
    MenuPicker::PathSet taken;
    for (const auto& item : items) {
        // Checked before filtering, so the scan stops as soon as the list is full.
        if (result.size() >= static_cast<std::size_t>(limit)) {
            break;
        }
        // The path must end in the item's own title and have visible text in every title. The
        // screening is asked only about items that passed those tests.
        if (item.path.empty() || item.path.back() != item.title ||
            !std::all_of(
                item.path.begin(), item.path.end(),
                [](const std::string& t) { return MenuLocalization::hasVisibleText(t); }) ||
            !screening.isAllowed(item) || submenus.contains(item.path) ||
            !taken.insert(item.path).second) {
            continue;
        }
        MenuPickEntry entry;
        entry.path = item.path;
        entry.title = item.title;
        entry.menu = item.menu;
        // Every title but the last: {"Edit","Find","Find Next"} gives "Edit › Find", and a
        // one-title path gives an empty breadcrumb.
        for (std::size_t i = 0; i + 1 < item.path.size(); ++i) {
            if (i > 0) {
                entry.breadcrumb += " › ";
            }
            entry.breadcrumb += item.path[i];
        }
        entry.shortcut = MenuPicker::shortcutText(item.cmdChar, item.modifiers);
        entry.enabled = item.enabled;
        // The symbol is chosen from the title alone, not the path.
        entry.symbol = ButtonFace::symbol(item.title);
        result.push_back(std::move(entry));
    }
    return result;
}

// Looks up each entry's group by a linear search, so a new menu name starts a group at the end and
// a known one appends to its group.
std::vector<MenuPickGroup> MenuPick::grouped(const std::vector<MenuPickEntry>& entries) {
    std::vector<MenuPickGroup> groups;
    for (const auto& entry : entries) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const MenuPickGroup& g) { return g.menu == entry.menu; });
        if (group == groups.end()) {
            groups.push_back(MenuPickGroup{entry.menu, {}});
            // Taken after the push_back, since growing the vector can invalidate the earlier
            // iterator.
            group = std::prev(groups.end());
        }
        group->entries.push_back(entry);
    }
    return groups;
}

std::optional<int> MenuPick::score(const std::string& query, const MenuPickEntry& entry) {
    // A title match is returned as is, and the enclosing menus are then not looked at.
    if (auto title = MenuSearch::score(query, entry.title)) {
        return title;
    }
    std::optional<int> best;
    // Only the enclosing menus; the last path element is the title already tried.
    for (std::size_t i = 0; i + 1 < entry.path.size(); ++i) {
        if (auto menu = MenuSearch::score(query, entry.path[i])) {
            // value_or(*menu) lets the first match set `best`, and later ones keep the highest.
            best = std::max(best.value_or(*menu), *menu);
        }
    }
    if (!best) {
        return std::nullopt;
    }
    // Capped, then divided with integer truncation: a best menu score of 950 gives 900 / 10 = 90,
    // and 57 gives 5.
    return std::min(*best, menuMatchCeiling) / 10;
}

std::vector<MenuPickEntry> MenuPick::search(const std::vector<MenuPickEntry>& entries,
                                            std::string_view query) {
    // Blanks and newlines are trimmed, so a query of only spaces returns the whole list in its
    // order.
    const std::string trimmed = Text::trimmingWhitespaceAndNewlines(query);
    if (trimmed.empty()) {
        return entries;
    }
    struct Hit {
        int score;
        std::size_t position;
    };
    std::vector<Hit> hits;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (auto s = score(trimmed, entries[i])) {
            hits.push_back({*s, i});
        }
    }
    // Higher score first by negating it, then enabled first because false sorts before true, then
    // original position. The position makes every key unique, so the unstable sort still gives one
    // order. For example, score 80 disabled at 0 and score 80 enabled at 3 give entry 3 first.
    std::sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
        return std::tuple(-a.score, !entries[a.position].enabled, a.position) <
               std::tuple(-b.score, !entries[b.position].enabled, b.position);
    });
    std::vector<MenuPickEntry> result;
    result.reserve(hits.size());
    for (const auto& hit : hits) {
        result.push_back(entries[hit.position]);
    }
    return result;
}

std::optional<MenuPickEntry> MenuPick::entry(const std::vector<std::string>& path,
                                             const std::vector<MenuPickEntry>& entries) {
    // A linear search that returns the first entry whose path matches exactly.
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const MenuPickEntry& e) { return e.path == path; });
    if (found == entries.end()) {
        return std::nullopt;
    }
    return *found;
}

EditorItem MenuPick::item(const MenuPickEntry& entry) {
    // A new random UUID on each call, so adding the same entry twice gives two distinct items.
    return EditorItem(UUID::random(), EditorItem::Content::menu({entry.path}),
                      AppSetItem::cleanLabel(label(entry.title)),
                      AppSetItem::cleanSymbol(entry.symbol));
}

std::optional<std::string> MenuPick::label(std::string_view title) {
    std::string text = Text::trimmingWhitespaceAndNewlines(title);
    // Each dropped suffix is followed by a trim, so "Save …" becomes "Save"; "Print…" and
    // "Export..." become "Print" and "Export".
    const auto dropSuffix = [&text](std::string_view suffix) {
        if (text.ends_with(suffix)) {
            text.resize(text.size() - suffix.size());
            text = Text::trimmingWhitespace(text);
        }
    };
    dropSuffix("…");
    dropSuffix("...");
    return AppSetItem::cleanLabel(text);
}

std::string MenuPick::footerHint(bool hasSelection) {
    return hasSelection ? "Press Add, or drag the command into the strip."
                        : "Select a command to add";
}

}  // namespace vz
