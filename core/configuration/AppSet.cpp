/*
 * Edits and converts an app's own strip. Items are checked and de-duplicated by `cleaned`, which
 * `seeded` and `add` rely on to keep the set within `maxItems`. Menu items are matched by slot on
 * their main path, and command items by action id. `preset` turns the items into the `MenuPreset`
 * the row builder reads, looking up each command in the given actions. `toJson` and `fromJson`
 * store the set, and reading does not clean it.
 */
#include "core/configuration/AppSet.hpp"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "core/accessibility/MenuPicker.hpp"
#include "core/base/Crypto.hpp"
#include "core/base/Json.hpp"
#include "core/base/Text.hpp"
#include "core/configuration/ButtonFace.hpp"

namespace vz {

// Menu items have no action and add nothing.
std::set<UUID> AppSet::actionIDs() const {
    std::set<UUID> out;
    for (const auto& item : items) {
        if (item.action) {
            out.insert(*item.action);
        }
    }
    return out;
}

// Invalid items are skipped before their id is recorded, so a later valid item with the same id is
// still kept. Truncation comes after filtering, so up to 24 distinct items survive.
AppSet AppSet::cleaned() const {
    AppSet out{bundleID, appName, {}, autoFill};
    std::set<UUID> seen;
    std::vector<Path> mainPaths;
    std::set<UUID> commands;
    for (const auto& item : items) {
        if (!item.isValid()) {
            continue;
        }
        if (!seen.insert(item.id).second) {
            continue;
        }
        if (!item.action) {
            const Path& main = item.mainPath();
            if (std::any_of(mainPaths.begin(), mainPaths.end(),
                            [&](const Path& p) { return MenuPreset::sameSlot(p, main); })) {
                continue;
            }
            mainPaths.push_back(main);
        } else if (!commands.insert(*item.action).second) {
            continue;
        }
        out.items.push_back(item);
    }
    if (out.items.size() > maxItems) {
        out.items.resize(maxItems);
    }
    return out;
}

// The U+001F separators keep different splits apart, such as path ["ab"] and ["a","b"]. The same
// inputs always give the same UUID, so seeding again gives the same ids.
UUID AppSet::seedID(const std::string& bundleID, std::size_t index, const Path& path) {
    std::string joined = "preset\x1F" + bundleID + "\x1F" + std::to_string(index);
    for (const auto& component : path) {
        joined += '\x1F';
        joined += component;
    }
    return UUID::nameBased(joined);
}

AppSet AppSet::seeded(const std::string& bundleID, const std::string& appName,
                      const std::optional<MenuPreset>& preset) {
    AppSet set{bundleID, appName, {}, true};
    if (preset) {
        for (std::size_t i = 0; i < preset->slots.size(); ++i) {
            const auto& slot = preset->slots[i];
            // A slot without paths is seeded with an empty path for its id.
            const Path first = slot.paths.empty() ? Path{} : slot.paths.front();
            set.items.emplace_back(seedID(bundleID, i, first), slot.paths, std::nullopt, slot.label,
                                   slot.symbol);
        }
    }
    return set.cleaned();
}

bool AppSet::contains(const Path& path) const {
    // Only the argument is unquoted; the item paths are compared as stored.
    const Path unquoted = MenuPicker::unquotedPath(path);
    for (const auto& item : items) {
        if (item.action) {
            continue;
        }
        for (const auto& p : item.paths) {
            if (MenuPreset::sameSlot(p, unquoted)) {
                return true;
            }
        }
    }
    return false;
}

bool AppSet::add(const AppSetItem& item) {
    if (!item.isValid() || items.size() >= maxItems) {
        return false;
    }
    // Command items are duplicates by action id, and menu items by the slot of their main path.
    if (item.action ? actionIDs().contains(*item.action) : contains(item.mainPath())) {
        return false;
    }
    items.push_back(item);
    return true;
}

void AppSet::move(const std::set<int>& from, int to) {
    const int count = static_cast<int>(items.size());
    // `from` is sorted, so its first and last elements bound all offsets. `to == count` is allowed
    // and appends.
    if (from.empty() || *from.begin() < 0 || *from.rbegin() >= count || to < 0 || to > count) {
        return;
    }
    std::vector<AppSetItem> moved;
    std::vector<AppSetItem> rest;
    int shift = 0;
    // `shift` counts the moved items that sat before `to`, which turns `to` into an index in
    // `rest`. Example: A B C D E, from {0,1}, to 3: rest is C D E, the insert lands at 1, giving C
    // A B D E.
    for (int i = 0; i < count; ++i) {
        if (from.contains(i)) {
            moved.push_back(items[static_cast<std::size_t>(i)]);
            if (i < to) {
                ++shift;
            }
        } else {
            rest.push_back(items[static_cast<std::size_t>(i)]);
        }
    }
    rest.insert(rest.begin() + (to - shift), moved.begin(), moved.end());
    items = std::move(rest);
}

void AppSet::moveAt(int at, int by) {
    const int count = static_cast<int>(items.size());
    // Example: at 2, by -1 swaps items 2 and 1; a target outside the list does nothing.
    const int other = at + by;
    if (by == 0 || at < 0 || at >= count || other < 0 || other >= count) {
        return;
    }
    std::swap(items[static_cast<std::size_t>(at)], items[static_cast<std::size_t>(other)]);
}

void AppSet::remove(const UUID& id) {
    // Removes every item with this id.
    std::erase_if(items, [&](const AppSetItem& item) { return item.id == id; });
}

bool AppSet::removeSlot(const Path& path) {
    const auto before = items.size();
    std::erase_if(items, [&](const AppSetItem& item) {
        // Only menu items are removed, matched on their main path alone.
        return !item.action && MenuPreset::sameSlot(item.mainPath(), path);
    });
    return items.size() != before;
}

void AppSet::rename(const UUID& id, const std::optional<std::string>& label) {
    for (auto& item : items) {
        if (item.id == id) {
            item.label = AppSetItem::cleanLabel(label);
            return;
        }
    }
}

void AppSet::setSymbol(const UUID& id, const std::optional<std::string>& symbol) {
    for (auto& item : items) {
        if (item.id == id) {
            item.symbol = AppSetItem::cleanSymbol(symbol);
            return;
        }
    }
}

MenuPreset AppSet::preset(const std::vector<CustomAction>& actions,
                          const SymbolTest& symbolExists) const {
    // The pointers point into `actions` and are used only within this call.
    std::map<UUID, const CustomAction*> byID;
    for (const auto& action : actions) {
        byID.emplace(action.id, &action);  // the first of one id counts
    }
    MenuPreset out{bundleID, {}};
    for (const auto& item : items) {
        std::optional<std::string> symbol;
        // A custom symbol is kept only when a test is given and accepts it; otherwise the default
        // face symbol is used.
        if (item.symbol && symbolExists && symbolExists(*item.symbol)) {
            symbol = item.symbol;
        }
        if (!item.action) {
            const Path& main = item.mainPath();
            // The default symbol comes from the last title's unquoted prefix.
            const std::string title = main.empty() ? "" : MenuPicker::unquotedPrefix(main.back());
            out.slots.emplace_back(item.paths, symbol ? *symbol : ButtonFace::symbol(title),
                                   item.label, std::nullopt, MenuPreset::keys(main, bundleID));
            continue;
        }
        auto found = byID.find(*item.action);
        // An item whose command is not in `actions` is dropped, so the preset may have fewer slots
        // than the set has items.
        if (found == byID.end()) {
            continue;
        }
        StripButton button = found->second->button();
        if (symbol) {
            button.symbol = *symbol;
        }
        if (item.label) {
            // The label is passed through `ButtonFace::label` with 12 before it replaces the
            // command's own.
            button.label = ButtonFace::label(*item.label, 12);
        }
        out.slots.emplace_back(std::vector<Path>{}, button.symbol, std::nullopt, button,
                               std::nullopt);
    }
    return out;
}

nlohmann::json AppSet::toJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : items) {
        list.push_back(item.toJson());
    }
    return {{"bundleID", bundleID}, {"appName", appName}, {"items", list}, {"autoFill", autoFill}};
}

// A missing or non-array "items" gives none; every other field falls back to its default.
std::optional<AppSet> AppSet::fromJson(const nlohmann::json& json) {
    const auto* list = Json::member(json, "items");
    if (!list || !list->is_array()) {
        return std::nullopt;
    }
    AppSet set;
    set.bundleID = Json::string(json, "bundleID").value_or("");
    // Shown in the settings and the editor, and in a strip file's name: one clean line.
    set.appName = Text::keptLine(Json::string(json, "appName").value_or(""), maxAppNameLength);
    set.autoFill = Json::boolean(json, "autoFill").value_or(true);
    set.items =
        Json::decodeEach(*list, [](const nlohmann::json& e) { return AppSetItem::fromJson(e); });
    return set;
}

}  // namespace vz
