/*
 * Moves stored app sets that still match an outdated preset seeding onto the current preset, and
 * carries their button hot keys along. refreshed compares a set with today's seeding and with each
 * earlier slot list's seeding. hotKeys then re-points the hot keys of buttons the new set lost.
 * refreshedImport and run combine the two, and a set is replaced only when both succeed. run is
 * gated by the integer stored under revisionKey and records PresetHistory::revision afterwards.
 */
#include "core/configuration/AppSetMigration.hpp"

#include <algorithm>
#include <map>

#include "core/configuration/PresetHistory.hpp"

namespace vz {

namespace {

using Path = AppSet::Path;

// The first menu item whose main path is the same slot as the path.
const AppSetItem* itemFor(const AppSet& set, const Path& path) {
    for (const auto& item : set.items) {
        // Custom-command items are skipped, and only the main path is compared, by
        // MenuPreset::sameSlot rather than by equality.
        if (!item.action && MenuPreset::sameSlot(item.mainPath(), path)) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

bool AppSetMigration::equivalent(const std::vector<AppSetItem>& a,
                                 const std::vector<AppSetItem>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Any custom-command item on either side makes the lists unequal, so a set holding one is
        // never refreshed. Ids are not compared.
        if (a[i].action || b[i].action || a[i].paths != b[i].paths || a[i].label != b[i].label ||
            a[i].symbol != b[i].symbol) {
            return false;
        }
    }
    return true;
}

std::optional<AppSet> AppSetMigration::refreshed(
    const AppSet& set, const std::optional<MenuPreset>& current,
    const std::optional<std::vector<std::vector<PresetSlot>>>& history) {
    // Without a given preset, the one MenuPreset::preset gives for the bundle id is used. None
    // leaves nothing to compare with.
    const auto preset = current ? current : MenuPreset::preset(set.bundleID);
    if (!preset) {
        return std::nullopt;
    }
    const AppSet seededNow = AppSet::seeded(set.bundleID, set.appName, preset);
    // The set already matches the current seeding, so there is nothing to move.
    if (equivalent(set.items, seededNow.items)) {
        return std::nullopt;
    }
    // A set the user edited matches no earlier list and stays as it is. The first list that
    // matches decides.
    const auto& lists = history ? *history : PresetHistory::earlierSlots(set.bundleID);
    for (const auto& slots : lists) {
        const AppSet seededThen =
            AppSet::seeded(set.bundleID, set.appName, MenuPreset{set.bundleID, slots});
        if (equivalent(set.items, seededThen.items)) {
            // Only the items are replaced; the set keeps its app name and autoFill.
            return AppSet{set.bundleID, set.appName, seededNow.items, set.autoFill};
        }
    }
    return std::nullopt;
}

std::optional<ButtonHotKeyStore> AppSetMigration::hotKeys(const ButtonHotKeyStore& store,
                                                          const AppSet& from, const AppSet& to) {
    std::map<Path, Path> moved;
    // Only hot keys on menu buttons of the old set's app take part in the move.
    auto takesPart = [&](const ButtonHotKey& entry) -> const ButtonTarget::Menu* {
        const auto* menu = entry.target.asMenu();
        return menu && menu->bundleID == from.bundleID ? menu : nullptr;
    };
    for (const auto& entry : store.entries()) {
        const auto* menu = takesPart(entry);
        if (!menu) {
            continue;
        }
        const Path& path = menu->path;
        // A hot key whose path had no button in the old set, or still has one in the new set, is
        // left alone.
        if (!itemFor(from, path) || itemFor(to, path)) {
            continue;
        }
        const AppSetItem* replacement =
            itemFor(to, MenuPreset::currentSlotKey(path, from.bundleID));
        if (!replacement) {
            for (const auto& item : to.items) {
                if (!item.action &&
                    std::any_of(item.paths.begin(), item.paths.end(),
                                [&](const Path& p) { return MenuPreset::sameSlot(p, path); })) {
                    replacement = &item;
                    break;
                }
            }
        }
        if (!replacement) {
            // One hot key that cannot follow fails the whole set, and callers then keep both the
            // set and the keys as they were.
            return std::nullopt;
        }
        // Keyed by the old path, so every entry on that path moves to the replacement's main path.
        moved[path] = replacement->mainPath();
    }
    if (moved.empty()) {
        return store;
    }
    std::vector<ButtonHotKey> entries;
    // Second pass: entries keep their order and their hot key, and only the moved ones get a new
    // target.
    for (const auto& entry : store.entries()) {
        const auto* menu = takesPart(entry);
        auto it = menu ? moved.find(menu->path) : moved.end();
        if (it != moved.end()) {
            entries.push_back(
                ButtonHotKey{ButtonTarget::menu(from.bundleID, it->second), entry.hotKey});
        } else {
            entries.push_back(entry);
        }
    }
    return ButtonHotKeyStore(entries);
}

std::optional<std::pair<AppSet, ButtonHotKeyStore>> AppSetMigration::refreshedImport(
    const AppSet& set, const ButtonHotKeyStore& store) {
    // Uses the built-in preset and history, and answers both results or none.
    auto newer = refreshed(set);
    if (!newer) {
        return std::nullopt;
    }
    auto keys = hotKeys(store, set, *newer);
    if (!keys) {
        return std::nullopt;
    }
    return std::make_pair(*newer, *keys);
}

AppSetStore AppSetMigration::run(Defaults& defaults) {
    AppSetStore store = AppSetStore::load(defaults);
    // A stored revision above 4 skips the whole pass; a missing one counts as 0.
    if (defaults.integer(revisionKey).value_or(0) > 4) {
        return store;
    }
    const ButtonHotKeyStore loadedKeys = ButtonHotKeyStore::load(defaults);
    ButtonHotKeyStore keys = loadedKeys;
    std::vector<std::string> changed;
    for (const auto& bundleID : store.bundleIDs()) {
        const AppSet set = *store.set(bundleID);
        auto newer = refreshed(set);
        if (!newer) {
            continue;
        }
        // The keys are passed along, so each set's moves apply on top of the earlier sets' moves.
        auto moved = hotKeys(keys, set, *newer);
        if (!moved) {
            // The set keeps its old items when its hot keys cannot follow.
            continue;
        }
        keys = std::move(*moved);
        store.store(*newer);
        changed.push_back(bundleID);
    }
    if (keys.entries() != loadedKeys.entries()) {
        // The keys are written only when an entry changed.
        keys.save(defaults);
    }
    if (!changed.empty()) {
        std::vector<AppSet> sets;
        for (const auto& bundleID : changed) {
            if (auto set = store.set(bundleID)) {
                sets.push_back(*set);
            }
        }
        // merge writes only the refreshed sets and keeps every other stored member as written,
        // including unreadable ones, where save would rebuild the record from this store.
        AppSetStore::merge(sets, defaults);
    }
    // Written on every run that passes the gate, even when nothing changed, so the pass is not
    // repeated.
    defaults.set(revisionKey, PresetHistory::revision);
    return store;
}

}  // namespace vz
