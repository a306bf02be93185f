#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/editing/EditorItem.hpp"
#include "core/editor/MenuPickEntry.hpp"
#include "core/editor/MenuPickGroup.hpp"

namespace vz {

// The list of every menu command of one app that may be added to its strip.
struct MenuPick {
    MenuPick() = delete;

    // The most entries a pick list holds.
    static constexpr int limit = 400;
    // A match found only in an enclosing menu's title counts at most this much, then a tenth.
    static constexpr int menuMatchCeiling = 900;

    // The entries of a scan, in scan order: items whose path ends in their title and has visible
    // text throughout, allowed by the screening, not opening a submenu, the first of each path;
    // at most `limit` of them (none for a limit of 0 or less). Disabled items give entries too.
    static std::vector<MenuPickEntry> entries(const std::vector<MenuItemInfo>& items, int limit);

    // One group per menu, in the order the menus first occur; entries keep their order.
    static std::vector<MenuPickGroup> grouped(const std::vector<MenuPickEntry>& entries);
    // The title's score for the query, or failing that a tenth of the best enclosing menu's
    // (counted at most 900); none when neither matches.
    static std::optional<int> score(const std::string& query, const MenuPickEntry& entry);
    // With a blank query the entries as they are; otherwise the matching ones, best score first,
    // then enabled before dimmed, then in list order.
    static std::vector<MenuPickEntry> search(const std::vector<MenuPickEntry>& entries,
                                             std::string_view query);
    // The first entry with exactly that path.
    static std::optional<MenuPickEntry> entry(const std::vector<std::string>& path,
                                              const std::vector<MenuPickEntry>& entries);
    // A new editor place for the entry: its path as the only path, the label and the symbol
    // cleaned as a strip's.
    static EditorItem item(const MenuPickEntry& entry);
    // The button label for a menu title: trimmed, one trailing "…" or "..." dropped, cleaned as a
    // strip label; none when nothing is left.
    static std::optional<std::string> label(std::string_view title);
    // The footer's line while nothing has been added yet.
    static std::string footerHint(bool hasSelection);
};

}  // namespace vz
