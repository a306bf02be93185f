// Writing an edited strip back into the app-set store, the pin store and the command list.

#include <algorithm>

#include "core/editing/StripEditorModel.hpp"

namespace vz {

namespace {

// Returns the first command with the id, or actions.end() when there is none. With duplicate ids
// only the first is updated or read, the same rule readState uses when it builds its map.
std::vector<CustomAction>::iterator firstWithID(std::vector<CustomAction>& actions,
                                                const UUID& id) {
    return std::find_if(actions.begin(), actions.end(),
                        [&](const CustomAction& action) { return action.id == id; });
}

}  // namespace

// Writes the edited state into the stores in a fixed order. First it works out which places are
// complete and which command ids any place names. Then it updates or appends the edited commands
// and drops commands created in this editor that no place uses. Last, it writes either the app's
// set or the global pins and pinned-command order. The method is const on the model, so agrees and
// shownSet can run it on copies of the stores to compare or preview.
void StripEditorModel::apply(AppSetStore& sets, PinStore& pins, std::vector<CustomAction>& actions,
                             const std::vector<HotKey>& reserved,
                             const ProcessEnvironment& process) const {
    const auto& items = state_.items;
    // Completeness is computed once per place so that every later pass agrees on which places get
    // written.
    std::vector<bool> complete(items.size());
    // used gathers ids named by any place, complete or not, so a half-edited place still keeps its
    // command from being removed below.
    std::set<UUID> used;
    for (std::size_t i = 0; i < items.size(); ++i) {
        complete[i] = isComplete(items[i], reserved, process);
        if (auto id = items[i].actionID()) {
            used.insert(*id);
        }
    }

    // The edited commands, in the order of the places that first name them, so that the same
    // edit always gives the same stored list.
    std::set<UUID> named;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto id = items[i].actionID();
        // insert runs before the completeness test, so the first place naming an id decides alone.
        // If that place is incomplete, the command is not written even when a later place naming
        // it is complete.
        if (!id || !named.insert(*id).second || !complete[i]) {
            continue;
        }
        auto edited = state_.actions.find(*id);
        // A command missing from the edited copies, or with a problem for this process, is not
        // written, and the store keeps whatever it had.
        if (edited == state_.actions.end() || edited->second.problem(process)) {
            continue;
        }
        // The first stored command with this id is replaced where it stands, keeping its position;
        // new ids go to the end.
        if (auto stored = firstWithID(actions, *id); stored != actions.end()) {
            *stored = edited->second;
        } else {
            actions.push_back(edited->second);
        }
    }

    // Commands made here that no place uses any more.
    for (const auto& id : createdHere_) {
        if (used.contains(id)) {
            continue;
        }
        std::erase_if(actions, [&](const CustomAction& action) { return action.id == id; });
        // The command also leaves the app-set store, so no set keeps pointing at it.
        sets.removeAction(id);
    }

    // With a bundle id the strip is one app's set; without one it is the Every app strip handled
    // below.
    if (const auto bundleID = scope_.bundleID()) {
        if (!state_.customized) {
            // An app shown from its preset stays on its preset. A strip that an undo or redo
            // brought back to the preset (the only way to a state that is not the app's own
            // with a history) takes the app back to it: the set its first change stored goes.
            if (canUndo() || canRedo()) {
                sets.reset(*bundleID);
            }
            return;
        }
        // stored is the set as it was before this write. It supplies the kept versions of
        // incomplete places and the app name.
        const auto stored = sets.set(*bundleID);
        std::vector<AppSetItem> setItems;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const EditorItem& item = items[i];
            if (item.content.asPin()) {
                continue;
            }
            // An incomplete place keeps its last stored version, matched by place id. A place that
            // was never stored is left out.
            if (!complete[i]) {
                if (stored) {
                    auto kept = std::find_if(stored->items.begin(), stored->items.end(),
                                             [&](const AppSetItem& s) { return s.id == item.id; });
                    if (kept != stored->items.end()) {
                        setItems.push_back(*kept);
                    }
                }
                continue;
            }
            // A menu place stores its paths and no command; a command place stores empty paths and
            // the command id.
            if (const auto* menu = item.content.asMenu()) {
                setItems.emplace_back(item.id, menu->paths, std::nullopt, item.label, item.symbol);
            } else {
                setItems.emplace_back(item.id, std::vector<Path>{}, item.content.asAction()->id,
                                      item.label, item.symbol);
            }
        }
        // A stored non-empty app name wins over the scope's name.
        const std::string appName =
            stored && !stored->appName.empty() ? stored->appName : scope_.name();
        if (!bundleID->empty()) {
            sets.store(AppSet{*bundleID, appName, std::move(setItems), state_.autoFill}.cleaned());
        }
        return;
    }

    // Every app's strip: the global pins, then the pinned global commands in strip order.
    PinStore::PathList globalPins;
    std::vector<UUID> onStrip;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!complete[i]) {
            continue;
        }
        if (const auto* pin = items[i].content.asPin()) {
            globalPins.push_back(pin->path);
        } else if (const auto id = items[i].actionID()) {
            // Only global commands in the store count, each once, in the order of its first place.
            // For example, places A, B, A give onStrip [A, B].
            auto stored = firstWithID(actions, *id);
            if (stored != actions.end() && !stored->bundleID &&
                std::find(onStrip.begin(), onStrip.end(), *id) == onStrip.end()) {
                onStrip.push_back(*id);
            }
        }
    }
    pins.globalPins = std::move(globalPins);

    // This pass records, in store order, the slot of the first occurrence of each on-strip global
    // command. It also unpins global commands that are off the strip and named by no place.
    const std::set<UUID> onStripSet(onStrip.begin(), onStrip.end());
    std::set<UUID> noted;
    std::vector<std::size_t> positions;
    for (std::size_t j = 0; j < actions.size(); ++j) {
        CustomAction& action = actions[j];
        if (action.bundleID) {
            continue;
        }
        if (onStripSet.contains(action.id)) {
            if (noted.insert(action.id).second) {
                positions.push_back(j);
            }
        } else if (action.pinned && !used.contains(action.id)) {
            action.pinned = false;
        }
    }
    std::vector<CustomAction> ordered;
    for (const auto& id : onStrip) {
        ordered.push_back(*firstWithID(actions, id));
    }
    // The strip order is written into the slots the on-strip commands already hold. For example, a
    // store [X, B, Y, A] with strip [A, B] has slots [1, 3], so slot 1 gets A and slot 3 gets B,
    // giving [X, A, Y, B], both pinned.
    for (std::size_t k = 0; k < positions.size() && k < ordered.size(); ++k) {
        ordered[k].pinned = true;
        actions[positions[k]] = ordered[k];
    }
}

// Tells whether applying the current state to copies would change nothing, comparing the sets,
// only the global pins and the commands. For an app scope it first checks that having a stored set
// matches customized. Without that check, an uncustomized state with no history, whose apply
// returns without storing, would hide a difference.
bool StripEditorModel::agrees(const AppSetStore& sets, const PinStore& pins,
                              const std::vector<CustomAction>& actions,
                              const std::vector<HotKey>& reserved,
                              const ProcessEnvironment& process) const {
    if (const auto bundleID = scope_.bundleID()) {
        if (sets.set(*bundleID).has_value() != state_.customized) {
            return false;
        }
    }
    AppSetStore newSets = sets;
    PinStore newPins = pins;
    std::vector<CustomAction> newActions = actions;
    apply(newSets, newPins, newActions, reserved, process);
    return newSets == sets && newPins.globalPins == pins.globalPins && newActions == actions;
}

// When the stores differ from what this editor would write, the state is reloaded from them. Undo
// and redo history, the coalescing marker and the record of created commands are dropped, so later
// applies no longer remove those commands. Returns true when it reloaded.
bool StripEditorModel::sync(const AppSetStore& sets, const PinStore& pins,
                            const std::vector<CustomAction>& actions,
                            const std::vector<HotKey>& reserved,
                            const ProcessEnvironment& process) {
    if (agrees(sets, pins, actions, reserved, process)) {
        return false;
    }
    state_ = readState(scope_, sets, pins, actions);
    undoStack_.clear();
    redoStack_.clear();
    lastCoalesce_.reset();
    createdHere_.clear();
    return true;
}

// Applies a customized copy of this model to copies of the stores and returns the set that would
// be stored, along with the resulting commands. Returns nothing for the Every app scope, or when
// no set results, as with an empty bundle id, which is never stored.
std::optional<std::pair<AppSet, std::vector<CustomAction>>> StripEditorModel::shownSet(
    const AppSetStore& sets, const PinStore& pins, const std::vector<CustomAction>& actions,
    const std::vector<HotKey>& reserved, const ProcessEnvironment& process) const {
    const auto bundleID = scope_.bundleID();
    if (!bundleID) {
        return std::nullopt;
    }
    StripEditorModel kept = *this;
    kept.state_.customized = true;
    AppSetStore newSets = sets;
    PinStore newPins = pins;
    std::vector<CustomAction> newActions = actions;
    kept.apply(newSets, newPins, newActions, reserved, process);
    auto set = newSets.set(*bundleID);
    if (!set) {
        return std::nullopt;
    }
    return std::make_pair(std::move(*set), std::move(newActions));
}

}  // namespace vz
