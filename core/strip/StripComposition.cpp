/*
 * Builds the strip's row for an app and works out which custom commands and pins take which of its
 * places. row drops the commands the app's own places hold, lets CustomActionRow lay out the rest,
 * and merges them with what the `rest` callback gives for the remaining places. ahead runs that
 * same row against a made-up menu scan holding every pinned command. It then lists each pinned,
 * applicable command and each non-empty pin as an entry, and hands every shown button to the first
 * unplaced entry it matches, recording the button's place counted from 1. Ahead's counts and
 * lookups only read those entries.
 */
#include "core/strip/StripComposition.hpp"

#include <algorithm>

#include "core/accessibility/MenuPicker.hpp"
#include "core/configuration/CustomActionRow.hpp"

namespace vz {

namespace {

using Entry = StripComposition::Entry;

// The menu a plain command of an app's own menus stands in: not the system's, not the app's.
constexpr int plainMenuIndex = 2;

// A scan holding each pinned command once, as the app's menus would.
std::vector<MenuItemInfo> scanOfPins(const std::vector<const PinStore::PathList*>& lists) {
    std::vector<MenuItemInfo> items;
    std::set<PinStore::Path> seen;
    for (const auto* list : lists) {
        for (const auto& path : *list) {
            // An empty path has no front or back to read, so it is skipped; a path already seen in
            // an earlier list is skipped too, so a command pinned both for the app and for every
            // app appears once.
            if (path.empty() || !seen.insert(path).second) {
                continue;
            }
            // The title is the path's last element and the menu its first; the index marks the
            // item as a plain command of the app's own menus.
            items.emplace_back(MenuItemInfo::Fields{.title = path.back(),
                                                    .menu = path.front(),
                                                    .path = path,
                                                    .menuIndex = plainMenuIndex,
                                                    .section = 0});
        }
    }
    return items;
}

// Only entries without a place are searched, so two buttons matching equal entries take successive
// entries rather than the same one; null once every match is placed.
Entry* unplaced(std::vector<Entry>& entries, const std::function<bool(const Entry&)>& matches) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return !entry.place && matches(entry);
    });
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

std::vector<StripButton> StripComposition::row(
    const std::optional<std::string>& bundleID, const std::vector<CustomAction>& actions,
    const std::set<UUID>& own, const std::function<std::vector<StripButton>(int)>& rest) {
    // Commands held by the app's own places are left out here, so they stand only where those
    // places put them.
    std::vector<CustomAction> shown;
    for (const auto& action : actions) {
        if (!own.contains(action.id)) {
            shown.push_back(action);
        }
    }
    const auto custom = CustomActionRow::buttons(shown, bundleID, places);
    return CustomActionRow::merge(custom, places, rest);
}

std::set<UUID> StripComposition::ownCommands(const std::optional<std::string>& bundleID,
                                             const AppSetStore& sets) {
    // With no app in front there is no stored set to read, so no command counts as the app's own.
    if (!bundleID) {
        return {};
    }
    const auto set = sets.set(bundleID);
    return set ? set->actionIDs() : std::set<UUID>{};
}

// Entries that got no place (not shown, or past the sixth place) are not counted.
int StripComposition::Ahead::taken() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const Entry& entry) { return entry.place; }));
}

int StripComposition::Ahead::commands() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) {
        return e.place && e.kind == Entry::Kind::command;
    }));
}

// Every placed entry is either a command or one of the two pin kinds, so the pins are the
// difference.
int StripComposition::Ahead::pins() const {
    return taken() - commands();
}

std::vector<StripButton> StripComposition::Ahead::buttons() const {
    std::vector<const Entry*> placed;
    for (const auto& entry : entries) {
        if (entry.place) {
            placed.push_back(&entry);
        }
    }
    // Entries are stored commands first, then app pins, then global pins, not in strip order;
    // sorting by place restores that order. Places are distinct, since each shown button places at
    // most one entry.
    std::sort(placed.begin(), placed.end(),
              [](const Entry* a, const Entry* b) { return *a->place < *b->place; });
    std::vector<StripButton> out;
    out.reserve(placed.size());
    for (const Entry* entry : placed) {
        out.push_back(entry->button);
    }
    return out;
}

// The first entry for the id is returned, whether or not it got a place.
const Entry* StripComposition::Ahead::command(const UUID& id) const& {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.kind == Entry::Kind::command && entry.command == id;
    });
    return found == entries.end() ? nullptr : &*found;
}

const Entry* StripComposition::Ahead::pin(Entry::Kind kind, const PinStore::Path& path) const& {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.kind == kind && entry.path == path;
    });
    return found == entries.end() ? nullptr : &*found;
}

StripComposition::Ahead StripComposition::ahead(const std::optional<std::string>& bundleID,
                                                const PinStore& pins,
                                                const std::vector<CustomAction>& actions,
                                                const std::set<UUID>& own) {
    const PinStore::PathList& appPins = pins.pins(bundleID);
    MenuPicker::RowRequest request;
    // The app's pins come first, so a path pinned in both lists is scanned once, as an app pin.
    request.items = scanOfPins({&appPins, &pins.globalPins});
    request.appPins = appPins;
    request.globalPins = pins.globalPins;
    request.autoFill = false;
    request.bundleID = bundleID;
    // Each time row asks for the places left, the captured request takes that count as its cap
    // before MenuPicker builds the rest of the row.
    const std::vector<StripButton> shown = row(bundleID, actions, own, [&](int cap) {
        request.cap = cap;
        return MenuPicker::row(request);
    });

    Ahead out;
    for (const auto& action : actions) {
        // The same applies-and-not-own filter as row, limited to pinned commands, in the stored
        // order of `actions`.
        if (action.pinned && action.applies(bundleID) && !own.contains(action.id)) {
            out.entries.push_back(Entry{.kind = Entry::Kind::command, .command = action.id});
        }
    }
    // App pins are listed before pins for every app, as in the strip.
    for (const auto& [list, kind] : {std::pair{&appPins, Entry::Kind::appPin},
                                     std::pair{&pins.globalPins, Entry::Kind::globalPin}}) {
        for (const auto& path : *list) {
            if (!path.empty()) {
                out.entries.push_back(Entry{.kind = kind, .path = path});
            }
        }
    }
    // The i-th shown button takes place i + 1; a button matching no unplaced entry places nothing.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const StripButton& button = shown[i];
        Entry* entry = nullptr;
        if (button.custom) {
            entry = unplaced(out.entries, [&](const Entry& e) {
                return e.kind == Entry::Kind::command && e.command == button.custom;
            });
        } else if (button.pin) {
            const auto kind =
                *button.pin == PinScope::app ? Entry::Kind::appPin : Entry::Kind::globalPin;
            entry = unplaced(out.entries, [&](const Entry& e) {
                // The entry's stored path is compared in its unquoted form with the button's path.
                return e.kind == kind && MenuPicker::unquotedPath(e.path) == button.path;
            });
        }
        if (entry) {
            entry->place = static_cast<int>(i) + 1;
            entry->button = button;
        }
    }
    return out;
}

}  // namespace vz
