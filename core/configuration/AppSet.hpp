#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/configuration/AppSetItem.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/configuration/MenuPreset.hpp"

namespace vz {

// An app's own strip: at most 24 items in strip order, and whether the row is topped up with
// automatically chosen commands.
struct AppSet {
    using Path = AppSetItem::Path;
    using SymbolTest = std::function<bool(std::string_view)>;

    static constexpr std::size_t maxItems = 24;
    // A stored app name is read as one clean line of at most this many characters.
    static constexpr std::size_t maxAppNameLength = 100;

    std::string bundleID;
    std::string appName;
    std::vector<AppSetItem> items;
    bool autoFill = true;

    std::set<UUID> actionIDs() const;

    // Valid items only; of two items with one id, one main-path slot or one command, the first;
    // at most 24.
    AppSet cleaned() const;
    // The preset's slots as items with stable ids, cleaned; no items without a preset.
    static AppSet seeded(const std::string& bundleID, const std::string& appName,
                         const std::optional<MenuPreset>& preset);
    // SHA-256 of "preset", the bundle id, the position and the path's titles joined by U+001F;
    // its first 16 bytes with the version 5 and variant bits set.
    static UUID seedID(const std::string& bundleID, std::size_t index, const Path& path);

    // Some menu item has a path of the same slot as the path without its quoted text.
    bool contains(const Path& path) const;
    bool add(const AppSetItem& item);
    // Moves the items at the offsets before the item that was at `to` (the end appends).
    void move(const std::set<int>& from, int to);
    // Swaps the item at the offset with the one `by` places away, when both exist.
    void moveAt(int at, int by);
    void remove(const UUID& id);
    bool removeSlot(const Path& path);
    void rename(const UUID& id, const std::optional<std::string>& label);
    void setSymbol(const UUID& id, const std::optional<std::string>& symbol);

    // The preset through which the set feeds the row builder.
    MenuPreset preset(const std::vector<CustomAction>& actions,
                      const SymbolTest& symbolExists) const;

    nlohmann::json toJson() const;
    // Requires an "items" list; items that cannot be read are dropped; not cleaned.
    static std::optional<AppSet> fromJson(const nlohmann::json& json);

    bool operator==(const AppSet&) const = default;
};

}  // namespace vz
