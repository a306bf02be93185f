/*
 * Reads an app's menu bar through an accessibility source into MenuItemInfo records, and presses a
 * menu command found by a path of titles. scan walks each top-level menu after the first, depth
 * first, under one element count and one monotonic deadline, recording sections, window titles,
 * Thai toggles and shortcuts, then drops key equivalents that two records share. press resolves a
 * stored path title by title, screening it twice with MenuScreening: once as asked before
 * descending, and once under the titles actually found. pressContext rescans, lets a caller's
 * match pick a record, and follows its exact titles. Every press ends in pressCommand, which
 * refuses a disabled command.
 */
#include "core/accessibility/MenuTree.hpp"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "core/accessibility/MenuLocalization.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuScreening.hpp"
#include "core/base/Text.hpp"
#include "core/configuration/MenuPreset.hpp"

namespace vz {

namespace {

// Absent stays absent; an out-of-range value is clamped, so 5000000000 becomes the largest int.
std::optional<int> narrowed(std::optional<std::int64_t> value) {
    if (!value) {
        return std::nullopt;
    }
    return static_cast<int>(std::clamp<std::int64_t>(*value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// "ปิด": close, turn off. Only a title holding it can be a Thai toggle or need its identifier.
bool containsThaiClose(std::string_view title) {
    return title.find(MenuLocalization::thaiOff) != std::string_view::npos;
}

// A glyph of 0 counts as no glyph, while any virtual key, even 0, counts as a shortcut.
bool hasShortcut(const MenuTree::Shortcut& shortcut) {
    return shortcut.character || (shortcut.glyph && *shortcut.glyph != 0) ||
           shortcut.virtualKey.has_value();
}

// Every shortcut field is overwritten, so passing an empty Shortcut clears the item's key
// equivalent.
void applyShortcut(MenuItemInfo& item, const MenuTree::Shortcut& shortcut) {
    item.hasShortcut = hasShortcut(shortcut);
    item.cmdChar = shortcut.character;
    item.modifiers = shortcut.modifiers;
    item.cmdGlyph = shortcut.glyph;
    item.cmdVirtualKey = shortcut.virtualKey;
}

// A refused press, and any value not listed, maps to failed.
PressResult pressResult(AXPressOutcome outcome) {
    switch (outcome) {
        case AXPressOutcome::accepted:
            return PressResult::pressed;
        case AXPressOutcome::unconfirmed:
            return PressResult::unconfirmed;
        case AXPressOutcome::refused:
            break;
    }
    return PressResult::failed;
}

// The last two steps of every press: a disabled command is not pressed.
template <class E>
PressResult pressCommand(const AXSource<E>& source, const E& command) {
    // Only an explicit false stops the press; a missing AXEnabled attribute still lets it go
    // ahead.
    if (source.boolean(command, "AXEnabled") == false) {
        return PressResult::disabled;
    }
    return pressResult(source.pressOutcome(command));
}

// A key combination that two commands of one menu bar claim runs at most one of them, so it is
// shown for neither: an app that reports such a binding hands out a mnemonic or a stale key, not
// an accelerator.
void dropSharedShortcuts(std::vector<MenuItemInfo>& records) {
    // The key is modifiers, "#", a kind tag and a value, taken from the character first, then the
    // virtual key, then the glyph. For example, modifiers 0 with character "s" gives "0#cS"; the
    // upper-casing makes "s" and "S" collide.
    auto keyOf = [](const MenuItemInfo& item) -> std::optional<std::string> {
        if (!item.hasShortcut) {
            return std::nullopt;
        }
        std::string key = std::to_string(item.modifiers) + "#";
        if (item.cmdChar) {
            return key + "c" + Text::uppercased(*item.cmdChar);
        }
        if (item.cmdVirtualKey) {
            return key + "v" + std::to_string(*item.cmdVirtualKey);
        }
        if (item.cmdGlyph) {
            return key + "g" + std::to_string(*item.cmdGlyph);
        }
        return std::nullopt;
    };
    // Claims are counted in a first pass so that the second pass clears every claimant, including
    // the first one read.
    std::unordered_map<std::string, int> claims;
    for (const MenuItemInfo& item : records) {
        if (auto key = keyOf(item)) {
            ++claims[*key];
        }
    }
    for (MenuItemInfo& item : records) {
        if (auto key = keyOf(item); key && claims[*key] > 1) {
            applyShortcut(item, MenuTree::Shortcut{});
        }
    }
}

// One scan: its budget, its counter and the records read so far.
template <class E>
struct Scan {
    const AXSource<E>& source;
    std::int32_t pid;
    const Clock& clock;
    // An absolute time on the clock's monotonic scale, compared in pastDeadline.
    double deadline;
    // Shared by every menu of the scan, this counts each child visited, blank ones included.
    int counter = 0;
    std::vector<MenuItemInfo> records{};
    // The app's window titles; an item whose title matches one exactly is flagged.
    std::unordered_set<std::string> windows{};

    bool pastDeadline() const { return clock.monotonic() >= deadline; }

    // Walks one menu; `prefix` holds the titles from the top-level menu down to it.
    void walk(const E& menu, std::vector<std::string>& prefix, int depth,
              const std::string& menuName, int menuIndex) {
        // The first record this menu adds; the closing loop touches only records from here on.
        const std::size_t start = records.size();
        // A run of blank children after an entry marks a separator, and the next titled entry
        // bumps the section. For A, blank, blank, B, C, item A is in section 0 and items B and C
        // are in section 1; leading blanks bump nothing, because seenEntry is still false.
        int section = 0;
        bool pendingSeparator = false;
        bool seenEntry = false;
        // Titles of this menu's entries, used for the duplicate test on description titles and for
        // the Thai partner test.
        std::vector<std::string> titles;
        for (const E& child : source.children(menu)) {
            // The counter is raised before any test. Reaching the limit or the deadline ends this
            // menu, and scan stops after the current top menu.
            if (++counter >= MenuTree::elementLimit || pastDeadline()) {
                break;
            }
            auto owner = source.owner(child);
            // A child that is not owned by pid ends the reading of the rest of this menu.
            if (!owner || *owner != pid) {
                break;  // the element belongs to another process
            }
            std::string title = source.title(child);
            bool fromDescription = false;
            if (title.empty()) {
                auto description = source.string(child, "AXDescription");
                title = description ? trimmedTitle(*description) : std::string();
                fromDescription = !title.empty();
            }
            if (title.empty()) {
                pendingSeparator = pendingSeparator || seenEntry;
                continue;
            }
            auto sub = source.firstChild(child);
            // An entry titled from its description is dropped if an earlier entry of this menu has
            // the same title, or if its first child's role is not AXMenu.
            if (fromDescription) {
                if (std::find(titles.begin(), titles.end(), title) != titles.end()) {
                    continue;
                }
                if (sub && source.string(*sub, "AXRole") != "AXMenu") {
                    continue;
                }
            }
            if (pendingSeparator) {
                ++section;
            }
            titles.push_back(title);
            // A submenu below depthLimit is skipped, yet it still counts as an entry for section
            // tracking.
            if (!sub) {
                records.push_back(
                    record(child, title, prefix, depth, menuName, menuIndex, section));
            } else if (depth < MenuTree::depthLimit) {
                // The push and pop keep prefix equal to this menu's path when the recursive walk
                // returns.
                prefix.push_back(title);
                walk(*sub, prefix, depth + 1, menuName, menuIndex);
                prefix.pop_back();
            }
            seenEntry = true;
            pendingSeparator = false;
        }
        for (std::size_t i = start; i < records.size(); ++i) {
            MenuItemInfo& item = records[i];
            // This menu's own items have paths one longer than prefix; items of its submenus were
            // finished by their own walk.
            if (item.path.size() != prefix.size() + 1) {
                continue;  // an item of a submenu
            }
            // Trailing blank children never bump the section, so the items after the last
            // separator that was followed by an entry count as the last section.
            item.inLastSection = item.section == section;
            item.thaiOnSibling = containsThaiClose(item.title) &&
                                 MenuLocalization::hasThaiOnPartner(item.title, titles);
        }
    }

    MenuItemInfo record(const E& child, const std::string& title,
                        const std::vector<std::string>& prefix, int depth,
                        const std::string& menuName, int menuIndex, int section) const {
        MenuItemInfo item;
        applyShortcut(item, MenuTree::readShortcut(source, child));
        auto mark = source.string(child, "AXMenuItemMarkChar");
        item.enabled = source.isEnabled(child);
        // The identifier is read only at menu index 1, at depth 2 or below, or for a title holding
        // the Thai close word.
        if (menuIndex == 1 || depth >= 2 || containsThaiClose(title)) {
            item.identifier = MenuTree::identifier(source, child);
        }
        item.title = title;
        item.menu = menuName;
        item.path.reserve(prefix.size() + 1);
        item.path = prefix;
        item.path.push_back(title);
        item.menuIndex = menuIndex;
        item.section = section;
        // A mark character counts only if it is not blank after trimming.
        item.hasMark = mark && !Text::trimmingWhitespace(*mark).empty();
        item.holdsState = source.boolean(child, "AXMenuItemHoldsState").value_or(false);
        item.isWindowTitle = windows.contains(title);
        return item;
    }
};

}  // namespace

template <class E>
MenuTree::Shortcut MenuTree::readShortcut(const AXSource<E>& source, const E& element) {
    Shortcut shortcut;
    shortcut.character = source.string(element, "AXMenuItemCmdChar");
    // An empty command character is treated as no character.
    if (shortcut.character && shortcut.character->empty()) {
        shortcut.character.reset();
    }
    shortcut.glyph = narrowed(source.integer(element, "AXMenuItemCmdGlyph"));
    shortcut.virtualKey = narrowed(source.integer(element, "AXMenuItemCmdVirtualKey"));
    // Missing modifiers read as 0.
    shortcut.modifiers = narrowed(source.integer(element, "AXMenuItemCmdModifiers")).value_or(0);
    return shortcut;
}

template <class E>
std::unordered_set<std::string> MenuTree::windowTitles(const AXSource<E>& source,
                                                       std::int32_t pid) {
    std::unordered_set<std::string> titles;
    auto windows = source.elements(source.application(pid), "AXWindows");
    if (!windows) {
        return titles;
    }
    // At most windowLimit windows are read; if AXWindows is missing, the set is empty.
    const std::size_t count = std::min(windows->size(), windowLimit);
    for (std::size_t i = 0; i < count; ++i) {
        std::string title = source.title((*windows)[i]);
        if (!title.empty()) {
            titles.insert(std::move(title));
        }
    }
    return titles;
}

template <class E>
std::optional<std::string> MenuTree::identifier(const AXSource<E>& source, const E& element) {
    auto text = source.string(element, "AXIdentifier");
    // An empty identifier is treated as absent.
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return text;
}

template <class E>
std::optional<std::vector<MenuItemInfo>> MenuTree::scan(const AXSource<E>& source, std::int32_t pid,
                                                        const Clock& clock) {
    // The budget starts before the bar is read. A scan cut short by the limit or the deadline
    // still returns the records read so far; only a missing bar gives nullopt.
    const double deadline = clock.monotonic() + scanSeconds;
    auto bar = source.menuBar(pid);
    if (!bar) {
        return std::nullopt;
    }
    Scan<E> state{source, pid, clock, deadline};
    state.windows = windowTitles(source, pid);
    auto tops = source.children(*bar);
    std::vector<std::string> titles;
    titles.reserve(tops.size());
    for (const E& top : tops) {
        titles.push_back(source.menuTitle(top));
    }
    // Judged over every top title, the system menu's included; an unreadable bar marks every
    // record.
    const bool readable = MenuLocalization::isReadableMenuBar(titles);
    std::vector<std::string> prefix;
    // The first item is the system menu, never walked.
    for (std::size_t i = 1; i < tops.size(); ++i) {
        const std::string& title = titles[i];
        if (title.empty()) {
            continue;
        }
        auto menu = source.firstChild(tops[i]);
        if (!menu) {
            continue;
        }
        // Each top menu starts from a one-title prefix at depth 1, with its bar index as
        // menuIndex.
        prefix.assign(1, title);
        state.walk(*menu, prefix, 1, title, static_cast<int>(i));
        if (state.counter >= elementLimit || state.pastDeadline()) {
            break;
        }
    }
    if (!readable) {
        for (auto& record : state.records) {
            record.unreadableLanguage = true;
        }
    }
    // A key equivalent that two records claim is dropped from both.
    dropSharedShortcuts(state.records);
    return std::move(state.records);
}

template <class E>
PressResult MenuTree::press(const AXSource<E>& source, std::int32_t pid,
                            const std::vector<std::string>& path) {
    // A path needs a top title and at least one item, with no blank component.
    if (path.size() < 2 || std::any_of(path.begin(), path.end(), [](const std::string& c) {
            return Text::trimmingWhitespace(c).empty();
        })) {
        return PressResult::notFound;
    }
    auto bar = source.menuBar(pid);
    if (!bar) {
        return PressResult::failed;
    }
    auto tops = source.children(*bar);
    std::vector<std::string> titles;
    titles.reserve(tops.size());
    for (const E& top : tops) {
        titles.push_back(source.menuTitle(top));
    }
    std::optional<std::size_t> index;
    // A first pass looks for an exact title and a second uses MenuLocalization::names, so an exact
    // match anywhere wins over a localized one earlier in the bar; index 0 is skipped in both.
    for (std::size_t i = 1; i < titles.size() && !index; ++i) {
        if (titles[i] == path.front()) {
            index = i;
        }
    }
    for (std::size_t i = 1; i < titles.size() && !index; ++i) {
        if (!titles[i].empty() && MenuLocalization::names(titles[i], path.front())) {
            index = i;
        }
    }
    if (!index) {
        return PressResult::notFound;
    }
    // Left empty when the bar is readable and set to true otherwise.
    const std::optional<bool> unreadable =
        MenuLocalization::isReadableMenuBar(titles) ? std::nullopt : std::optional<bool>(true);
    const int menuIndex = static_cast<int>(*index);

    // Screen the path as asked before touching the menus below the bar.
    MenuItemInfo asked({.title = path.back(),
                        .menu = path.front(),
                        .path = path,
                        .enabled = true,
                        .hasShortcut = true,
                        .menuIndex = menuIndex,
                        .unreadableLanguage = unreadable,
                        .thaiOnSibling = true});
    // A path refused here is reported as notFound before any submenu is read, unless MenuPicker
    // counts it as a curated exception.
    if (!MenuScreening().isSafe(asked) && !MenuPicker::isCuratedException(asked)) {
        return PressResult::notFound;
    }

    E current = tops[*index];
    std::vector<std::string> resolved{titles[*index]};
    std::vector<std::string> siblingTitles;
    // Each level is matched with MenuPreset::resolve against the sibling titles, and resolved
    // keeps the titles actually found, which may differ from those asked.
    for (std::size_t k = 1; k < path.size(); ++k) {
        auto sub = source.firstChild(current);
        if (!sub) {
            return PressResult::notFound;
        }
        auto siblings = source.children(*sub);
        // Cleared at each level, so after the loop it holds the final menu's titles for the Thai
        // partner test.
        siblingTitles.clear();
        for (const E& sibling : siblings) {
            siblingTitles.push_back(source.menuTitle(sibling));
        }
        auto j = MenuPreset::resolve(path[k], siblingTitles);
        if (!j) {
            return PressResult::notFound;
        }
        current = siblings[*j];
        resolved.push_back(siblingTitles[*j]);
    }
    // The target must have a title, belong to pid and have no child; an owner that cannot be read
    // also gives notFound.
    if (resolved.back().empty() || source.owner(current) != pid || source.firstChild(current)) {
        return PressResult::notFound;
    }

    // Screen what was found, under its own titles.
    MenuItemInfo found({.title = resolved.back(),
                        .menu = resolved.front(),
                        .path = resolved,
                        .enabled = true,
                        .menuIndex = menuIndex,
                        .identifier = identifier(source, current),
                        .unreadableLanguage = unreadable});
    // The found record carries the real shortcut, identifier and Thai partner; it is screened
    // again and also refused when its identifier marks user content.
    applyShortcut(found, readShortcut(source, current));
    found.thaiOnSibling = MenuLocalization::hasThaiOnPartner(resolved.back(), siblingTitles);
    if ((!MenuScreening().isSafe(found) && !MenuPicker::isCuratedException(found)) ||
        MenuPicker::isUserContentIdentifier(found)) {
        return PressResult::notFound;
    }
    return pressCommand(source, current);
}

template <class E>
PressResult MenuTree::pressContext(const AXSource<E>& source, std::int32_t pid,
                                   const ContextAction& action, const Clock& clock,
                                   const ContextMatch& match) {
    // A failed scan gives failed; a missing match, or a match that returns nothing or an empty
    // path, gives notFound.
    auto items = scan(source, pid, clock);
    if (!items) {
        return PressResult::failed;
    }
    auto item = match ? match(action, *items) : std::nullopt;
    if (!item || item->path.empty()) {
        return PressResult::notFound;
    }
    auto bar = source.menuBar(pid);
    if (!bar) {
        return PressResult::failed;
    }
    auto tops = source.children(*bar);
    // Menu index 0 and indexes past the current bar are refused, and the top title must still
    // equal the path's first title.
    if (item->menuIndex < 1 || static_cast<std::size_t>(item->menuIndex) >= tops.size()) {
        return PressResult::notFound;
    }
    E current = tops[static_cast<std::size_t>(item->menuIndex)];
    if (source.menuTitle(current) != item->path.front()) {
        return PressResult::notFound;
    }
    for (std::size_t k = 1; k < item->path.size(); ++k) {
        auto sub = source.firstChild(current);
        if (!sub) {
            return PressResult::notFound;
        }
        std::optional<E> next;
        for (const E& sibling : source.children(*sub)) {
            // The first sibling with exactly the stored title is taken.
            if (source.menuTitle(sibling) == item->path[k]) {
                next = sibling;
                break;
            }
        }
        if (!next) {
            return PressResult::notFound;
        }
        current = *next;
    }
    // The same owner and leaf check as in press.
    if (source.owner(current) != pid || source.firstChild(current)) {
        return PressResult::notFound;
    }
    return pressCommand(source, current);
}

// Explicit instantiations, so the templates defined here link for AXUIElement and AXNodeElement.
#define VZ_MENU_TREE_INSTANTIATE(E)                                                        \
    template std::optional<std::vector<MenuItemInfo>> MenuTree::scan<E>(                   \
        const AXSource<E>&, std::int32_t, const Clock&);                                   \
    template PressResult MenuTree::press<E>(const AXSource<E>&, std::int32_t,              \
                                            const std::vector<std::string>&);              \
    template PressResult MenuTree::pressContext<E>(const AXSource<E>&, std::int32_t,       \
                                                   const ContextAction&, const Clock&,     \
                                                   const ContextMatch&);                   \
    template MenuTree::Shortcut MenuTree::readShortcut<E>(const AXSource<E>&, const E&);   \
    template std::unordered_set<std::string> MenuTree::windowTitles<E>(const AXSource<E>&, \
                                                                       std::int32_t);      \
    template std::optional<std::string> MenuTree::identifier<E>(const AXSource<E>&, const E&);

VZ_MENU_TREE_INSTANTIATE(AXUIElement)
VZ_MENU_TREE_INSTANTIATE(AXNodeElement)

#undef VZ_MENU_TREE_INSTANTIATE

}  // namespace vz
