/*
 * Builds the contents and texts of two pickers. The menu item picker passes scanned items through
 * the menu search. The symbol picker searches the common symbol names by name plus shown words and
 * keeps those the caller's `exists` check accepts. All functions are static and stateless.
 */
#include "core/editor/PickerLists.hpp"

#include <algorithm>

#include "core/base/Text.hpp"
#include "core/design/WindowText.hpp"
#include "core/editing/SymbolSearch.hpp"
#include "core/search/MenuSearch.hpp"

namespace vz {

std::vector<MenuItemInfo> MenuItemPickerList::shown(const std::vector<MenuItemInfo>& items,
                                                    std::string_view query) {
    // Only whitespace is trimmed here, not newlines.
    const std::string trimmed = Text::trimmingWhitespace(query);
    if (trimmed.empty()) {
        // With a blank query, the first items in scan order are returned unranked, cut at
        // `unfilteredLimit`.
        const std::size_t count = std::min(items.size(), unfilteredLimit);
        return {items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count)};
    }
    std::vector<MenuItemInfo> out;
    for (auto& result : MenuSearch::results(items, trimmed, searchLimit)) {
        out.push_back(std::move(result.item));
    }
    return out;
}

std::string MenuItemPickerList::emptyText(std::string_view query) {
    // Tests the query as given, untrimmed, so any non-empty text gives the no-match line.
    return query.empty() ? "No menu commands can be added." : "No match.";
}

std::string MenuItemPickerList::title(const std::string& appName) {
    return "Choose from " + WindowText::possessive(appName) + " Menus";
}

std::string MenuItemPickerList::failure(const std::string& appName) {
    return WindowText::possessive(appName) + " menus can’t be read right now.";
}

std::string MenuItemPickerList::failureDetail(const std::string& appName) {
    return "Open " + appName +
           " and try again. Vuviduzo also needs the desktop’s accessibility support.";
}

std::vector<std::string> SymbolPickerList::shown(std::string_view query, const Exists& exists) {
    // A symbol is found by its name or by the words it is shown with ("lightning" finds "bolt").
    const auto& common = SymbolSearch::common();
    std::vector<std::string> searched;
    searched.reserve(common.size());
    for (const auto& name : common) {
        // Each searchable string is the name, a space and its shown words, so a match in either
        // part finds the symbol.
        searched.push_back(name + " " + SymbolSearch::words(name));
    }
    std::vector<std::string> out;
    for (const auto& found : SymbolSearch::results(query, searched, limit)) {
        // Keeps the text up to the first space, or the whole string when there is none. Because
        // `exists` is checked after the search's limit, fewer than `limit` names may come back.
        std::string name = found.substr(0, found.find(' '));
        if (exists(name)) {
            out.push_back(std::move(name));
        }
    }
    return out;
}

std::optional<std::string> SymbolPickerList::exactName(std::string_view query,
                                                       const Exists& exists) {
    std::string trimmed = Text::trimmingWhitespace(query);
    // `exists` is asked only about a non-empty trimmed name.
    if (trimmed.empty() || !exists(trimmed)) {
        return std::nullopt;
    }
    return trimmed;
}

}  // namespace vz
