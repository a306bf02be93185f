// Every change of the stores that feed the strip: custom commands, app sets, pins, whole-store
// replacements, arranging and suggestions. Each publishes the new store and schedules one save
// of it on the persistence queue.
#include "core/commands/ActionApproval.hpp"
#include "core/configuration/AppRowSource.hpp"
#include "core/configuration/AppSetMigration.hpp"
#include "core/configuration/CustomActionStore.hpp"
#include "core/configuration/SymbolCheck.hpp"
#include "core/editing/StripArrangement.hpp"
#include "core/strip/StripModel.hpp"
#include "core/suggestions/SuggestionApply.hpp"

namespace vz {

// ---- Saving ------------------------------------------------------------------------------------

void StripModel::scheduleActionsSave() {
    // The init-capture copies the actions as they are now, so later edits do not alter this save.
    // defaults_ is captured by reference, so the model must outlive the queued task.
    persistence_->schedule(CustomActionStore::key,
                           [actions = actions_.get(), &defaults = defaults_] {
                               CustomActionStore::save(actions, defaults);
                           });
}

void StripModel::scheduleAppSetsSave() {
    persistence_->schedule(AppSetStore::key,
                           [sets = appSets_.get(), &defaults = defaults_] { sets.save(defaults); });
}

void StripModel::schedulePinsSave() {
    persistence_->schedule(PinStore::Key::appPins,
                           [pins = pins_.get(), &defaults = defaults_] { pins.save(defaults); });
}

void StripModel::assignStores(std::optional<std::vector<CustomAction>> actions,
                              std::optional<PinStore> pins, std::optional<AppSetStore> sets) {
    bool changed = false;
    if (actions) {
        // setIfChanged comes before the || so it always runs and assigns its store even after an
        // earlier store already set changed.
        changed = actions_.setIfChanged(std::move(*actions)) || changed;
    }
    if (pins) {
        changed = pins_.setIfChanged(std::move(*pins)) || changed;
    }
    if (sets) {
        changed = appSets_.setIfChanged(std::move(*sets)) || changed;
    }
    // storesVersion_ is bumped, the row rebuilt and the hot keys refreshed at most once per call,
    // and only when at least one supplied store actually differed.
    if (!changed) {
        return;
    }
    ++storesVersion_;
    rebuildRow();
    refreshHotKeyBindings();
}

// ---- Custom commands ---------------------------------------------------------------------------

void StripModel::saveActions(std::vector<CustomAction> actions) {
    // The list is published first, then saved, then approvals are pruned against the new list, so
    // approvals of removed commands are dropped.
    setActions(std::move(actions));
    scheduleActionsSave();
    pruneApprovals();
}

void StripModel::saveAction(const CustomAction& action) {
    std::vector<CustomAction> list = actions_.get();
    // A command with the same id is replaced in place and keeps its position; otherwise the
    // command is appended at the end.
    auto same = std::find_if(list.begin(), list.end(),
                             [&](const CustomAction& a) { return a.id == action.id; });
    if (same != list.end()) {
        *same = action;
    } else {
        list.push_back(action);
    }
    saveActions(std::move(list));
}

void StripModel::setActionPinned(const UUID& id, bool pinned) {
    auto found = std::find_if(actions_->begin(), actions_->end(),
                              [&](const CustomAction& a) { return a.id == id; });
    // An unknown id is ignored. A known one goes through saveAction, so the change is both
    // published and saved.
    if (found == actions_->end()) {
        return;
    }
    CustomAction changed = *found;
    changed.pinned = pinned;
    saveAction(changed);
}

void StripModel::removeAction(const UUID& id) {
    // A run of the command that is still going is cancelled before the command leaves the command
    // list and every app set. Each of the two stores is published and saved on its own.
    cancelCustomRun(id);
    std::vector<CustomAction> list = actions_.get();
    std::erase_if(list, [&](const CustomAction& a) { return a.id == id; });
    saveActions(std::move(list));
    AppSetStore sets = appSets_.get();
    sets.removeAction(id);
    saveAppSets(std::move(sets));
}

void StripModel::removeActionFromStrip(const UUID& id) {
    const auto bundleID = targetBundleID();
    const auto set = appSets_->set(bundleID);
    // If the front app has no set, or its set does not list the command, the command can only be
    // on the strip through its pin, so it is unpinned. Otherwise it is removed from that app's set
    // and stays in the command list.
    if (!bundleID || !set || !set->actionIDs().contains(id)) {
        setActionPinned(id, false);
        return;
    }
    AppSetStore sets = appSets_.get();
    sets.update(*bundleID, [&](AppSet& edited) {
        std::erase_if(edited.items, [&](const AppSetItem& item) { return item.action == id; });
    });
    saveAppSets(std::move(sets));
}

// ---- App sets ----------------------------------------------------------------------------------

void StripModel::saveAppSets(AppSetStore sets) {
    setAppSets(std::move(sets));
    scheduleAppSetsSave();
}

CheatSheet::AddOutcome StripModel::add(const std::vector<std::string>& path,
                                       const std::optional<std::string>& bundleID) {
    // With a set for the app the checks run in order: already present, then full at
    // AppSet::maxItems, then added. Without a bundle ID or a set, the path is pinned for the app
    // and the pin outcome is wrapped.
    if (bundleID) {
        if (auto set = appSets_->set(bundleID)) {
            if (set->contains(path)) {
                return CheatSheet::AddOutcome::already();
            }
            if (set->items.size() >= AppSet::maxItems) {
                return CheatSheet::AddOutcome::full(static_cast<int>(AppSet::maxItems));
            }
            AppSetStore sets = appSets_.get();
            sets.update(*bundleID, [&](AppSet& edited) { edited.add(AppSetItem::menu(path)); });
            saveAppSets(std::move(sets));
            return CheatSheet::AddOutcome::addedToStrip();
        }
    }
    return CheatSheet::AddOutcome::appPinned(addPin(path, PinScope::app, bundleID));
}

void StripModel::removePreset(const StripButton& button) {
    const auto bundleID = targetBundleID();
    // Buttons without a preset slot, and calls made with no front app, are ignored. If the app has
    // a set, the slot is removed from it; otherwise the preset is marked hidden in the pins for
    // that app.
    if (!button.presetSlot || !bundleID) {
        return;
    }
    if (appSets_->set(bundleID)) {
        AppSetStore sets = appSets_.get();
        sets.update(*bundleID, [&](AppSet& edited) { edited.removeSlot(*button.presetSlot); });
        saveAppSets(std::move(sets));
        return;
    }
    editPins([&](PinStore& pins) { pins.setPresetHidden(*button.presetSlot, *bundleID, true); });
}

void StripModel::replaceAppSet(const AppSetTransfer::Imported& imported) {
    AppSetStore sets = appSets_.get();
    std::vector<CustomAction> combined = actions_.get();
    // combined holds the current commands followed by the imported ones, so the new set can refer
    // to either.
    combined.insert(combined.end(), imported.actions.begin(), imported.actions.end());
    std::set<UUID> hotKeyed;
    // hotKeyed collects the ids of commands that a button hot key points at, and sets.replace
    // receives it with the combined list.
    for (const auto& entry : buttonHotKeys_->entries()) {
        if (const auto* action = entry.target.asAction()) {
            hotKeyed.insert(action->id);
        }
    }

    // A file holding what an earlier preset seeded gets the current preset, and the hot keys on
    // its buttons follow.
    AppSet stored = imported.set;
    if (auto refreshed = AppSetMigration::refreshedImport(imported.set, buttonHotKeys_.get())) {
        stored = refreshed->first;
        // When the import is refreshed, the returned hot keys are saved and applied only if they
        // differ from the current ones.
        if (refreshed->second != buttonHotKeys_.get()) {
            refreshed->second.save(defaults_);
            setButtonHotKeys(std::move(refreshed->second));
        }
    }

    // replace returns the ids of commands left orphaned. Their runs are cancelled and they are
    // removed from combined before it is compared with the stored list.
    const std::set<UUID> orphans = sets.replace(stored, combined, hotKeyed);
    for (const auto& id : orphans) {
        cancelCustomRun(id);
    }
    std::erase_if(combined, [&](const CustomAction& a) { return orphans.contains(a.id); });
    const bool actionsChanged = combined != actions_.get();

    // Both stores change before the button hot keys are checked against them: a key moved to a
    // button of the new set must not be dropped for lack of its button in between.
    assignStores(actionsChanged ? std::optional(std::move(combined)) : std::nullopt, std::nullopt,
                 std::move(sets));
    if (actionsChanged) {
        scheduleActionsSave();
        pruneApprovals();
    }
    // The app sets are saved every time, even if assignStores found the sets unchanged.
    scheduleAppSetsSave();
}

// ---- Pins --------------------------------------------------------------------------------------

void StripModel::editPins(const std::function<void(PinStore&)>& edit) {
    // Every pin edit below follows copy, edit, publish, save, so each one publishes and schedules
    // a save even when the edit changed nothing.
    PinStore pins = pins_.get();
    edit(pins);
    setPins(std::move(pins));
    schedulePinsSave();
}

PinOutcome StripModel::addPin(const std::vector<std::string>& path, PinScope scope,
                              const std::optional<std::string>& bundleID) {
    PinStore pins = pins_.get();
    const PinOutcome outcome = pins.addPin(path, scope, bundleID, pinLimit);
    // Only a pinned outcome publishes and saves. Any other outcome leaves the stored pins
    // untouched and is simply returned.
    if (outcome.kind == PinOutcome::pinned) {
        setPins(std::move(pins));
        schedulePinsSave();
    }
    return outcome;
}

bool StripModel::isPinned(const StripButton& button, PinScope scope) const {
    // The pin is looked up by the button's path under the front app's bundle ID.
    return pins_->isPinned(button.path, scope, targetBundleID());
}

void StripModel::setPinned(const StripButton& button, PinScope scope, bool pinned) {
    const auto bundleID = targetBundleID();
    editPins([&](PinStore& pins) { pins.setPinned(button.path, scope, bundleID, pinned); });
}

void StripModel::unpin(const StripButton& button) {
    const auto bundleID = targetBundleID();
    // Both scopes are cleared inside one edit, so this costs one publish and one save.
    editPins([&](PinStore& pins) {
        pins.setPinned(button.path, PinScope::app, bundleID, false);
        pins.setPinned(button.path, PinScope::global, bundleID, false);
    });
}

void StripModel::unpinForApp(const std::vector<std::string>& path, const std::string& bundleID) {
    editPins([&](PinStore& pins) { pins.setPinned(path, PinScope::app, bundleID, false); });
}

void StripModel::unpinEverywhere(const std::vector<std::string>& path) {
    editPins([&](PinStore& pins) { pins.setPinned(path, PinScope::global, std::nullopt, false); });
}

void StripModel::showPreset(const std::vector<std::string>& path, const std::string& bundleID) {
    editPins([&](PinStore& pins) { pins.setPresetHidden(path, bundleID, false); });
}

void StripModel::movePins(const std::optional<std::string>& bundleID, const std::vector<int>& from,
                          int to) {
    editPins([&](PinStore& pins) { pins.movePins(bundleID, from, to); });
}

void StripModel::movePin(const std::optional<std::string>& bundleID, int at, int by) {
    editPins([&](PinStore& pins) { pins.movePin(bundleID, at, by); });
}

// ---- Stores as a whole -------------------------------------------------------------------------

ArrangeStores StripModel::rowSources() const {
    // The three stores are copied together. applySuggestion uses two such snapshots as the undo's
    // before and after states.
    return ArrangeStores{appSets_.get(), pins_.get(), actions_.get()};
}

void StripModel::replaceStores(const ArrangeStores& stores) {
    std::set<UUID> kept;
    for (const auto& action : stores.actions) {
        kept.insert(action.id);
    }
    // Runs are cancelled for each current command whose id is absent from the incoming stores,
    // before those stores take effect.
    for (const auto& action : actions_.get()) {
        if (!kept.contains(action.id)) {
            cancelCustomRun(action.id);
        }
    }
    // Each store is compared with the current one. Only changed stores are passed to assignStores
    // and only those are saved.
    const bool actionsChanged = stores.actions != actions_.get();
    const bool pinsChanged = stores.pins != pins_.get();
    const bool setsChanged = stores.sets != appSets_.get();
    // All three change before the button hot keys are checked against them (see replaceAppSet).
    assignStores(actionsChanged ? std::optional(stores.actions) : std::nullopt,
                 pinsChanged ? std::optional(stores.pins) : std::nullopt,
                 setsChanged ? std::optional(stores.sets) : std::nullopt);
    if (actionsChanged) {
        scheduleActionsSave();
        pruneApprovals();
    }
    if (pinsChanged) {
        schedulePinsSave();
    }
    if (setsChanged) {
        scheduleAppSetsSave();
    }
}

void StripModel::pruneApprovals() {
    std::set<UUID> keeping;
    for (const auto& action : actions_.get()) {
        keeping.insert(action.id);
    }
    ActionApproval::prune(keeping, defaults_);
}

std::vector<ArrangeSlot> StripModel::arrangementSlots() const {
    // With a symbol catalog the name is checked against it; without one, any non-empty name counts
    // as an existing symbol.
    const AppSet::SymbolTest symbolExists = [catalog = symbols_](std::string_view name) {
        return catalog ? SymbolCheck::exists(name, *catalog) : !name.empty();
    };
    const AppRowSource source = AppRowSource::resolve(targetBundleID(), appSets_.get(), pins_.get(),
                                                      actions_.get(), symbolExists);
    std::vector<StripButton> shown;
    const RowState state = rowState();
    // Shown buttons count only when the row shows buttons and no live session is expanded. Buttons
    // past StripPreferences::maxButtons are cut from the end.
    if (state.kind == RowState::Kind::buttons && !(live_ && live_->session().get().expanded)) {
        shown = state.buttons;
        if (shown.size() > static_cast<std::size_t>(StripPreferences::maxButtons)) {
            shown.resize(StripPreferences::maxButtons);
        }
    }
    return StripArrangement::slots(shown, source.setActions);
}

std::optional<ArrangeUndo> StripModel::applySuggestion(const Suggestion& suggestion) {
    const auto bundleID = targetBundleID();
    // The suggestion is refused when there is no front app, when it belongs to a different app, or
    // when process_ is missing.
    if (!bundleID || *bundleID != suggestion.key.bundleID || !process_) {
        return std::nullopt;
    }
    const auto slots = arrangementSlots();
    std::optional<int> replacing;
    std::optional<std::string> swappedOut;
    if (suggestion.swap) {
        // For a swap, the button must still be in the current slots. Its index becomes the slot
        // replaced, and its name is shown in the toast.
        auto slot = std::find_if(slots.begin(), slots.end(), [&](const ArrangeSlot& s) {
            return s.buttonID == suggestion.swap->buttonID;
        });
        if (slot == slots.end()) {
            return std::nullopt;
        }
        replacing = static_cast<int>(slot - slots.begin());
        swappedOut = slot->name;
    }
    // The stores and hot keys are captured before the change, so the returned undo can restore
    // both.
    const ArrangeStores before = rowSources();
    const std::vector<ButtonHotKey> hotKeys = buttonHotKeys_->entries();
    auto result = SuggestionApply::add(suggestion.key.path, suggestion.title(), slots, replacing,
                                       suggestion.key.bundleID, target_.get()->name, before,
                                       reservedHotKeys(), *process_);
    if (!result) {
        return std::nullopt;
    }
    replaceStores(result->stores);
    std::string text = SuggestionApply::toastText(suggestion.title(), swappedOut);
    // When the result is materialized, StripArrangeEdit::materializedNotice is appended to the
    // toast after a separator.
    if (result->materialized) {
        text += " · ";
        text += StripArrangeEdit::materializedNotice;
    }
    return ArrangeUndo{before, rowSources(), std::move(text), hotKeys, suggestion.key};
}

void StripModel::recordPicked(const std::vector<std::string>& path, const std::string& bundleID) {
    auto read = pickItems_.find(bundleID);
    // A bundle with no picked items is recorded with an empty item list.
    const std::vector<MenuItemInfo> none;
    recordUsage(path, read == pickItems_.end() ? none : read->second, bundleID, UsageSource::pick);
}

void StripModel::clearUsageData() {
    // Nothing is cleared when suggest() returns null.
    if (SuggestionCenter* center = suggest()) {
        center->clear();
    }
}

}  // namespace vz
