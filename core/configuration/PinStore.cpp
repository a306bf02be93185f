/*
 * Holds app pins, global pins and hidden preset slots, and reads and writes them to defaults.
 * Every comparison goes through `MenuPreset::sameSlot`, so two toggle titles of one command match.
 * `load` reads each key element by element and passes the result through `cleaned`. It writes a
 * key back only when that key was read whole. The edits (`setPinned`, `addPin`, `movePins`) change
 * only memory, and `save` writes all three keys. App lists that end up empty are erased rather
 * than stored.
 */
#include "core/configuration/PinStore.hpp"

#include <algorithm>
#include <set>

#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuTitle.hpp"
#include "core/base/Text.hpp"
#include "core/configuration/MenuPreset.hpp"

namespace vz {

namespace {

using Path = PinStore::Path;
using PathList = PinStore::PathList;

// Returned by reference for a missing app, so it must outlive every caller; a function-local
// static does.
const PathList& emptyList() {
    static const PathList empty;
    return empty;
}

bool containsSame(const PathList& list, const Path& path) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Path& p) { return MenuPreset::sameSlot(p, path); });
}

void removeSame(PathList& list, const Path& path) {
    std::erase_if(list, [&](const Path& p) { return MenuPreset::sameSlot(p, path); });
}

// Drops paths that `storable` rejects and keeps only the first of paths in the same slot. For
// example, [A, A', bad] becomes [A] when A and A' match.
PathList cleanedPaths(const PathList& paths) {
    PathList out;
    for (const auto& path : paths) {
        auto storable = PinStore::storable(path);
        if (storable && !containsSame(out, *storable)) {
            out.push_back(std::move(*storable));
        }
    }
    return out;
}

// Reading a stored list of paths element by element. `whole` turns false when an element (or the
// value itself) could not be read.
PathList readPaths(const DefaultsValue& value, bool& whole) {
    PathList out;
    const auto* list = value.arrayValue();
    if (!list) {
        whole = false;
        return out;
    }
    for (const auto& element : *list) {
        // An element that is not a list is skipped. A list with any non-string component is
        // dropped entire rather than truncated.
        const auto* components = element.arrayValue();
        if (!components) {
            whole = false;
            continue;
        }
        Path path;
        bool ok = true;
        for (const auto& component : *components) {
            if (!component.stringValue()) {
                ok = false;
                break;
            }
            path.push_back(*component.stringValue());
        }
        if (ok) {
            out.push_back(std::move(path));
        } else {
            whole = false;
        }
    }
    return out;
}

std::map<std::string, PathList> readPathMap(const Defaults& defaults, const char* key,
                                            bool& whole) {
    std::map<std::string, PathList> out;
    auto stored = defaults.value(key);
    // An absent key yields an empty map and leaves `whole` true, so nothing is written back for
    // it.
    if (!stored) {
        return out;
    }
    const auto* map = stored->dictionaryValue();
    if (!map) {
        whole = false;
        return out;
    }
    for (const auto& [bundleID, value] : *map) {
        bool entryWhole = true;
        PathList paths = readPaths(value, entryWhole);
        // `readPaths` already cleared `entryWhole` here. The entry must still be skipped rather
        // than stored as an empty list.
        if (!value.arrayValue()) {
            whole = false;
            continue;  // not a list at all: skip the entry
        }
        whole = whole && entryWhole;
        out.emplace(bundleID, std::move(paths));
    }
    return out;
}

DefaultsValue pathsValue(const PathList& paths) {
    DefaultsValue::Array list;
    list.reserve(paths.size());
    for (const auto& path : paths) {
        DefaultsValue::Array components(path.begin(), path.end());
        list.emplace_back(std::move(components));
    }
    return DefaultsValue(std::move(list));
}

DefaultsValue pathMapValue(const std::map<std::string, PathList>& map) {
    DefaultsValue::Dictionary out;
    for (const auto& [bundleID, paths] : map) {
        out.emplace(bundleID, pathsValue(paths));
    }
    return DefaultsValue(std::move(out));
}

// A hidden path named by one of a slot's alternatives becomes that slot's first path.
Path canonicalHidden(const Path& path, const std::string& bundleID) {
    auto preset = MenuPreset::preset(bundleID);
    if (!preset) {
        return path;
    }
    // This first pass returns a path that is already some slot's first path unchanged. That path
    // then keeps its own slot even when it is also an alternative of another slot.
    for (const auto& slot : preset->slots) {
        if (!slot.paths.empty() && MenuPreset::sameSlot(slot.paths.front(), path)) {
            return path;
        }
    }
    for (const auto& slot : preset->slots) {
        for (const auto& alternative : slot.paths) {
            if (MenuPreset::sameSlot(alternative, path)) {
                return slot.paths.front();
            }
        }
    }
    return path;
}

bool isBlank(const std::string& text) {
    return Text::trimmingWhitespace(text).empty();
}

}  // namespace

// Anything that fails `unquotedPath`, the two-component minimum, the blank check or
// `isReadablePath` is refused. Callers that edit pins then do nothing.
std::optional<Path> PinStore::storable(const Path& path) {
    Path unquoted = MenuPicker::unquotedPath(path);
    if (unquoted.size() < 2 || std::any_of(unquoted.begin(), unquoted.end(), isBlank) ||
        !isReadablePath(unquoted)) {
        return std::nullopt;
    }
    return unquoted;
}

// The global list is kept even when empty, while empty app lists and empty hidden lists are left
// out. Hidden paths are made canonical before cleaning, so an alternative and its slot's first
// path collapse into one entry.
PinStore PinStore::cleaned() const {
    PinStore out;
    out.globalPins = cleanedPaths(globalPins);
    for (const auto& [bundleID, paths] : appPins) {
        auto list = cleanedPaths(paths);
        if (!list.empty()) {
            out.appPins.emplace(bundleID, std::move(list));
        }
    }
    for (const auto& [bundleID, paths] : hiddenPresets) {
        PathList canonical;
        for (const auto& path : paths) {
            canonical.push_back(canonicalHidden(path, bundleID));
        }
        auto list = cleanedPaths(canonical);
        if (!list.empty()) {
            out.hiddenPresets.emplace(bundleID, std::move(list));
        }
    }
    return out;
}

PinStore PinStore::load(Defaults& defaults) {
    PinStore read;
    bool appWhole = true;
    bool globalWhole = true;
    bool hiddenWhole = true;
    read.appPins = readPathMap(defaults, Key::appPins, appWhole);
    if (auto stored = defaults.value(Key::globalPins)) {
        read.globalPins = readPaths(*stored, globalWhole);
    }
    read.hiddenPresets = readPathMap(defaults, Key::hiddenPresets, hiddenWhole);

    // Writing back only keys read whole means a rewrite never erases an element that could not be
    // read.
    PinStore clean = read.cleaned();
    if (appWhole && clean.appPins != read.appPins) {
        defaults.set(Key::appPins, pathMapValue(clean.appPins));
    }
    if (globalWhole && clean.globalPins != read.globalPins) {
        defaults.set(Key::globalPins, pathsValue(clean.globalPins));
    }
    if (hiddenWhole && clean.hiddenPresets != read.hiddenPresets) {
        defaults.set(Key::hiddenPresets, pathMapValue(clean.hiddenPresets));
    }
    return clean;
}

// Writes all three keys every time, including an empty global list and an empty map.
void PinStore::save(Defaults& defaults) const {
    defaults.set(Key::appPins, pathMapValue(appPins));
    defaults.set(Key::globalPins, pathsValue(globalPins));
    defaults.set(Key::hiddenPresets, pathMapValue(hiddenPresets));
}

const PathList& PinStore::pins(const std::optional<std::string>& bundleID) const {
    if (!bundleID) {
        return emptyList();
    }
    auto it = appPins.find(*bundleID);
    return it == appPins.end() ? emptyList() : it->second;
}

const PathList& PinStore::hiddenPresetsFor(const std::optional<std::string>& bundleID) const {
    if (!bundleID) {
        return emptyList();
    }
    auto it = hiddenPresets.find(*bundleID);
    return it == hiddenPresets.end() ? emptyList() : it->second;
}

bool PinStore::isPinned(const Path& path, PinScope scope,
                        const std::optional<std::string>& bundleID) const {
    // With app scope and no bundle id, `pins` answers the empty list, so nothing is pinned.
    const Path unquoted = MenuPicker::unquotedPath(path);
    if (scope == PinScope::global) {
        return containsSame(globalPins, unquoted);
    }
    return containsSame(pins(bundleID), unquoted);
}

void PinStore::setPinned(const Path& path, PinScope scope,
                         const std::optional<std::string>& bundleID, bool pinned) {
    auto stored = storable(path);
    if (!stored) {
        return;
    }
    if (scope == PinScope::global) {
        // Removing before appending means pinning an already pinned path moves it to the end
        // instead of duplicating it.
        removeSame(globalPins, *stored);
        if (pinned) {
            globalPins.push_back(*stored);
        }
        return;
    }
    if (!bundleID) {
        return;
    }
    PathList list = pins(bundleID);
    removeSame(list, *stored);
    if (pinned) {
        list.push_back(*stored);
    }
    storeList(bundleID, std::move(list));
}

void PinStore::unpinEverywhere(const Path& path, const std::optional<std::string>& bundleID) {
    setPinned(path, PinScope::app, bundleID, false);
    setPinned(path, PinScope::global, bundleID, false);
}

void PinStore::setPresetHidden(const Path& path, const std::string& bundleID, bool hidden) {
    PathList list = hiddenPresetsFor(bundleID);
    removeSame(list, path);
    if (hidden) {
        list.push_back(path);
    }
    if (list.empty()) {
        hiddenPresets.erase(bundleID);
    } else {
        hiddenPresets[bundleID] = std::move(list);
    }
}

// The limit is shared: a limit of 6 with 4 app pins and 2 global pins reports full for either
// scope.
int PinStore::pinCount(const std::optional<std::string>& bundleID) const {
    return static_cast<int>(pins(bundleID).size() + globalPins.size());
}

PinOutcome PinStore::addPin(const Path& path, PinScope scope,
                            const std::optional<std::string>& bundleID, int limit) {
    // The order of checks sets which outcome wins: no app, then already pinned, then full.
    if (scope == PinScope::app && !bundleID) {
        return PinOutcome{PinOutcome::noApp};
    }
    if (isPinned(path, scope, bundleID)) {
        return PinOutcome{PinOutcome::alreadyPinned};
    }
    if (pinCount(bundleID) >= limit) {
        return PinOutcome::makeFull(limit);
    }
    setPinned(path, scope, bundleID, true);
    return PinOutcome{PinOutcome::pinned};
}

// Without a bundle id this is the global list. An app without pins gives null, which `movePins`
// treats as a count of 0 and rejects.
PathList* PinStore::list(const std::optional<std::string>& bundleID) {
    if (!bundleID) {
        return &globalPins;
    }
    auto it = appPins.find(*bundleID);
    return it == appPins.end() ? nullptr : &it->second;
}

void PinStore::storeList(const std::optional<std::string>& bundleID, PathList list) {
    if (!bundleID) {
        globalPins = std::move(list);
    } else if (list.empty()) {
        appPins.erase(*bundleID);
    } else {
        appPins[*bundleID] = std::move(list);
    }
}

void PinStore::movePins(const std::optional<std::string>& bundleID, const std::vector<int>& from,
                        int to) {
    PathList* current = list(bundleID);
    const int count = current ? static_cast<int>(current->size()) : 0;
    // Duplicate positions collapse in the set, and the set keeps them sorted, so the moved pins
    // keep their relative order.
    const std::set<int> positions(from.begin(), from.end());
    if (positions.empty() || *positions.begin() < 0 || *positions.rbegin() >= count || to < 0 ||
        to > count) {
        return;
    }
    PathList moved;
    // `shift` counts the moved pins that sat before `to`, turning `to` into an index into `rest`.
    // For [A,B,C,D] with from {0,2} and to 4: moved is [A,C], shift is 2 and rest is [B,D], giving
    // [B,D,A,C].
    int shift = 0;
    for (int position : positions) {
        moved.push_back((*current)[static_cast<std::size_t>(position)]);
        if (position < to) {
            ++shift;
        }
    }
    PathList rest;
    for (int i = 0; i < count; ++i) {
        if (!positions.contains(i)) {
            rest.push_back((*current)[static_cast<std::size_t>(i)]);
        }
    }
    rest.insert(rest.begin() + (to - shift), moved.begin(), moved.end());
    storeList(bundleID, std::move(rest));
}

void PinStore::movePin(const std::optional<std::string>& bundleID, int at, int by) {
    const PathList* current = list(bundleID);
    const int count = current ? static_cast<int>(current->size()) : 0;
    const int target = at + by;
    if (at < 0 || at >= count || target < 0 || target >= count) {
        return;
    }
    // `to` is an insertion offset in the list before removal, so a move down needs target + 1. For
    // [A,B,C] with at 1 and by 1: target 2 gives to 3, which yields [A,C,B]. A `by` of 0 leaves
    // the list unchanged.
    movePins(bundleID, {at}, by > 0 ? target + 1 : target);
}

}  // namespace vz
