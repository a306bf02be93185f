/*
 * Builds Preview's zoom buttons from a scan of its menus. `buttons` keeps only the items directly
 * inside a menu whose title means View, as the title table reads it, and that screening allows.
 * `match` then picks one item per step from that list. Items are held by pointer into `items`, so
 * the scan must outlive the matching. The result holds copies of each item's path and enabled
 * state.
 */
#include "core/live/PreviewZoom.hpp"

#include <unordered_map>

#include "core/accessibility/MenuLocalization.hpp"
#include "core/accessibility/MenuScreening.hpp"
#include "core/accessibility/MenuTitle.hpp"

namespace vz {

namespace {

// The Command key alone, in a menu item's modifier value.
constexpr int commandOnly = 0;

// An item without a key looks up "", and no key set passed here holds "". The modifier value must
// be exactly 0, so Command with Shift or Option is not a hit.
bool hasShortcut(const MenuItemInfo& item, const std::set<std::string, std::less<>>& keys) {
    return item.modifiers == commandOnly && keys.contains(item.cmdChar.value_or(""));
}

// A title the table does not know is compared in its normalized form itself.
bool isViewMenu(const std::string& menu) {
    const std::string normal = normalizedTitle(menu);
    return MenuLocalization::englishKey(normal).value_or(normal) == "view";
}

}  // namespace

const MenuItemInfo* PreviewZoom::match(std::string_view englishTitle,
                                       const std::set<std::string, std::less<>>& keys,
                                       const std::vector<const MenuItemInfo*>& candidates) {
    for (const MenuItemInfo* item : candidates) {
        if (hasShortcut(*item, keys) && MenuLocalization::names(item->title, englishTitle)) {
            return item;
        }
    }
    // This pass lets a title the table misses, such as one in an unknown language, still match by
    // its shortcut alone.
    for (const MenuItemInfo* item : candidates) {
        if (hasShortcut(*item, keys)) {
            return item;
        }
    }
    for (const MenuItemInfo* item : candidates) {
        if (MenuLocalization::names(item->title, englishTitle)) {
            return item;
        }
    }
    return nullptr;
}

std::vector<PreviewZoom::Button> PreviewZoom::buttons(const std::optional<std::string>& bundle,
                                                      const std::vector<MenuItemInfo>& items) {
    if (!bundle || *bundle != bundleID) {
        return {};
    }
    std::vector<const MenuItemInfo*> candidates;
    MenuScreening screening;
    // A scan holds a few menus of many items each: each menu title is normalized once.
    std::unordered_map<std::string_view, bool> viewMenus;
    for (const MenuItemInfo& item : items) {
        // Two path parts mean a menu and an item directly inside it; items of submenus are
        // skipped.
        if (item.path.size() != 2) {
            continue;
        }
        // `try_emplace` reports whether the title is new, so `isViewMenu` runs once per distinct
        // menu title. The string_view keys point into `items`, which outlives the map.
        auto [known, added] = viewMenus.try_emplace(item.menu, false);
        if (added) {
            known->second = isViewMenu(item.menu);
        }
        if (known->second && screening.isSafe(item)) {
            candidates.push_back(&item);
        }
    }

    std::vector<Button> out;
    auto add = [&](ZoomStep step, std::string label, const MenuItemInfo* item) {
        if (item) {
            out.push_back(Button{step, std::move(label), item->path, item->enabled});
        }
    };
    add(ZoomStep::zoomOut, "\u2212", match("Zoom Out", {"-"}, candidates));
    // Actual Size wins over Zoom to Fit, so at most one fit button is made.
    if (const MenuItemInfo* actual = match("Actual Size", {"0"}, candidates)) {
        add(ZoomStep::fit, "Actual Size", actual);
    } else {
        add(ZoomStep::fit, "Fit", match("Zoom to Fit", {"9"}, candidates));
    }
    // Both "+" and "=" count, since either may be the key of Zoom In.
    add(ZoomStep::zoomIn, "+", match("Zoom In", {"+", "="}, candidates));
    return out;
}

}  // namespace vz
