/*
 * Keeps an editable copy of one strip in `editor` in step with the app's stores, and turns user
 * actions into edits committed back to them. Each change goes through `edit`, which changes a
 * copy, ignores a copy equal to the current model, and otherwise publishes and commits it. Store
 * notifications return through `observeStores`, merged into one `syncFromStores` per loop turn.
 * Drops, reorders, undo, redo and hot-key preparation all end in `edit` or `commit`. Selection,
 * drop index and reorder state are reset whenever the strip is reloaded or synced.
 */
#include "core/editor/StripEditorController.hpp"

#include <algorithm>
#include <limits>
#include <set>
#include <type_traits>
#include <variant>

#include "core/configuration/AppSet.hpp"
#include "core/configuration/AppSetItem.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "core/editing/ReorderDrop.hpp"
#include "core/hotkeys/ButtonHotKeyCandidate.hpp"

namespace vz {

namespace {

// Whether the model still has an item with this id; used to drop a selection that no longer
// exists.
bool holds(const StripEditorModel& model, const UUID& id) {
    return model.index(id).has_value();
}

}  // namespace

// A missing reduceMotion becomes a function returning false, so reorder always gets a callable.
StripEditorController::StripEditorController(Dependencies dependencies, const EditorScope& scope)
    : editor(StripEditorModel::load(scope, dependencies.model.appSets(), dependencies.model.pins(),
                                    dependencies.model.actions())),
      reorder(
          dependencies.loop, dependencies.keys,
          dependencies.reduceMotion ? dependencies.reduceMotion : [] { return false; },
          dependencies.haptics),
      model_(dependencies.model),
      loop_(dependencies.loop),
      workspace_(std::move(dependencies.workspace)),
      maxWidthForOpenScreen_(std::move(dependencies.maxWidthForOpenScreen)),
      makePickPanel_(std::move(dependencies.makePickPanel)) {
    // `raycastInstalled_` is set only here, once per controller.
    raycastInstalled_ = workspace_ && workspace_->applicationPath(RaycastPreset::bundleID);
    observeStores();
}

// The lifetime ends before the panel closes, so no guarded callback runs during teardown. The
// exchange clears `pickPanel_` before close, and close runs only when a panel was open.
StripEditorController::~StripEditorController() {
    lifetime_.end();
    if (auto panel = std::exchange(pickPanel_, nullptr)) {
        panel->closing = true;
        panel->close();
    }
}

// ---- Loading and the stores
// ----------------------------------------------------------------------

void StripEditorController::observeStores() {
    // The strip model tells of each store apart; one read on the next turn serves them all.
    storeObserver_ = model_.observeStores(guarded([this] {
        // Many notifications in one turn post a single sync. The flag is cleared inside the posted
        // call, before syncing, so a notification during the sync posts another.
        if (syncPosted_) {
            return;
        }
        syncPosted_ = true;
        loop_.post(guarded([this] {
            syncPosted_ = false;
            syncFromStores();
        }));
    }));
}

void StripEditorController::syncFromStores() {
    const ProcessEnvironment* process = model_.processEnvironment();
    // Without a process environment nothing is synced, and the editor keeps its state.
    if (process == nullptr) {
        return;
    }
    StripEditorModel copy = editor.get();
    // When sync reports no change, the editor, selection and drag state are all left as they are.
    if (!copy.sync(model_.appSets(), model_.pins(), model_.actions(), model_.reservedHotKeys(),
                   *process)) {
        return;
    }
    editor.set(std::move(copy));
    // A selection whose item disappeared in the sync is cleared.
    if (selection.get() && !holds(editor.get(), *selection.get())) {
        selection.set(std::nullopt);
    }
    // Drop and reorder state are reset because their indices may refer to the old item list;
    // `dragging` is left alone here, unlike in `load`.
    dropIndex.set(std::nullopt);
    reorder.cancel();
    reorder.endIncoming(false);
}

void StripEditorController::load(const EditorScope& scope) {
    // The pick panel closes only on a scope change; reloading the same scope leaves it open.
    if (!(scope == editor->scope())) {
        closeMenuPick();
    }
    editor.set(StripEditorModel::load(scope, model_.appSets(), model_.pins(), model_.actions()));
    if (selection.get() && !holds(editor.get(), *selection.get())) {
        selection.set(std::nullopt);
    }
    dropIndex.set(std::nullopt);
    dragging.set(std::nullopt);
    reorder.cancel();
    reorder.endIncoming(false);
    loaded_ = true;
}

// ---- Editing
// -------------------------------------------------------------------------------------

bool StripEditorController::edit(const std::function<void(StripEditorModel&)>& change) {
    // Hot keys are noted on the copy before the change, so if noting them alone changes the model,
    // the comparison below counts it as an edit.
    StripEditorModel copy = editor.get();
    copy.noteHotKeys(model_.buttonHotKeys().entries());
    change(copy);
    // An unchanged copy is neither published nor committed, and false is returned.
    if (copy == editor.get()) {
        return false;
    }
    editor.set(std::move(copy));
    commit();
    return true;
}

void StripEditorController::commit() {
    const ProcessEnvironment* process = model_.processEnvironment();
    if (process == nullptr) {
        // Without a process environment the stores are not written, even though `edit` has already
        // published the new model.
        return;
    }
    ArrangeStores stores{model_.appSets(), model_.pins(), model_.actions()};
    editor->apply(stores.sets, stores.pins, stores.actions, model_.reservedHotKeys(), *process);
    // `apply` fills stores built from the current ones, and they go back to the model in one call.
    model_.replaceStores(stores);
}

std::optional<UUID> StripEditorController::performAndFindNew(const EditorCommand& command,
                                                             StripEditorModel& model) {
    // Finds the new item by comparing ids before and after. It returns the first new id in item
    // order, or none when nothing was added.
    std::set<UUID> before;
    for (const auto& item : model.items()) {
        before.insert(item.id);
    }
    model.perform(command);
    for (const auto& item : model.items()) {
        if (!before.contains(item.id)) {
            return item.id;
        }
    }
    return std::nullopt;
}

void StripEditorController::selectInserted(const std::optional<UUID>& id) {
    if (id) {
        selection.set(id);
    }
}

void StripEditorController::perform(const EditorCommand& command) {
    if (command.kind == EditorCommand::Kind::deleteItem) {
        if (auto at = editor->index(command.item)) {
            // The name is read before the delete, since the item is gone afterwards and the toast
            // needs it.
            const std::string name = editor->name(editor->items()[static_cast<std::size_t>(*at)]);
            edit([&](StripEditorModel& model) { model.perform(command); });
            if (selection.get() == command.item) {
                selection.set(std::nullopt);
            }
            showToast("Removed “" + name + "” from the strip");
            return;
        }
    }
    // For any other command, an item it adds becomes the selection.
    std::optional<UUID> added;
    edit([&](StripEditorModel& model) { added = performAndFindNew(command, model); });
    selectInserted(added);
}

void StripEditorController::drop(const EditorDragPayload& payload, int index) {
    // Drop indicator, drag and incoming reorder are cleared first, whatever the payload turns out
    // to be.
    dropIndex.set(std::nullopt);
    dragging.set(std::nullopt);
    reorder.endIncoming(false);
    std::optional<UUID> inserted;
    const auto insert = [&](const std::function<std::optional<UUID>(StripEditorModel&)>& how) {
        edit([&](StripEditorModel& model) { inserted = how(model); });
        selectInserted(inserted);
    };
    std::visit(
        [&](const auto& dropped) {
            using T = std::decay_t<decltype(dropped)>;
            if constexpr (std::is_same_v<T, EditorDragPayload::NewChip>) {
                insert([&](StripEditorModel& m) { return m.insertChip(dropped.kind, index); });
            } else if constexpr (std::is_same_v<T, EditorDragPayload::Existing>) {
                // The source index comes from the current editor; an id it no longer holds makes
                // the drop do nothing.
                auto from = editor->index(dropped.id);
                if (!from) {
                    return;
                }
                edit([&](StripEditorModel& m) { m.move(*from, index); });
                selection.set(dropped.id);
            } else if constexpr (std::is_same_v<T, EditorDragPayload::Action>) {
                const auto& actions = model_.actions();
                auto found =
                    std::find_if(actions.begin(), actions.end(),
                                 [&](const CustomAction& a) { return a.id == dropped.id; });
                if (found == actions.end()) {
                    return;
                }
                // A copy is taken, so the insert works from this value rather than from an element
                // of `model_.actions()`.
                const CustomAction action = *found;
                insert([&](StripEditorModel& m) { return m.insertAction(action, index); });
            } else if constexpr (std::is_same_v<T, EditorDragPayload::PresetSlot>) {
                // Out-of-range slots are ignored, so the narrowing cast below keeps the value.
                if (dropped.index < 0 || dropped.index > std::numeric_limits<int>::max()) {
                    return;
                }
                auto item = presetItem(static_cast<int>(dropped.index));
                if (!item) {
                    return;
                }
                insert([&](StripEditorModel& m) { return m.insert(*item, index); });
            } else if constexpr (std::is_same_v<T, EditorDragPayload::MenuItem>) {
                addPicked(dropped.path, index);
            } else {
                // The remaining payload kind; it is dropped unless the preset app was found at
                // construction and the id gives a link.
                auto link = RaycastPreset::link(dropped.id);
                if (!raycastInstalled_ || !link) {
                    return;
                }
                insert([&](StripEditorModel& m) { return m.insertRaycast(*link, index); });
            }
        },
        payload.value);
}

void StripEditorController::commitReorder(const ReorderLayout::Outcome& outcome,
                                          const std::vector<UUID>& ids, const EditorScope& target) {
    using Drop = ReorderDrop<UUID, EditorScope>;
    std::optional<Drop> pending;
    // Only move and remove outcomes change the strip; insert and none return unchanged.
    switch (outcome.kind) {
        case ReorderLayout::Outcome::Kind::move:
            pending = Drop::move(outcome.index, outcome.insertion, ids, target);
            break;
        case ReorderLayout::Outcome::Kind::remove:
            pending = Drop::remove(outcome.index, ids, target);
            break;
        case ReorderLayout::Outcome::Kind::insert:
        case ReorderLayout::Outcome::Kind::none:
            return;
    }
    if (!pending) {
        return;
    }
    std::vector<UUID> current;
    for (const auto& item : editor->items()) {
        current.push_back(item.id);
    }
    // The drop is checked against the current ids and scope; if it no longer applies, nothing
    // happens.
    const auto resolved = pending->resolve(current, editor->scope());
    if (!resolved) {
        return;
    }
    if (resolved->tag == Drop::Resolved::Tag::remove) {
        // A removal goes through `perform`, so it gets a delete's selection clearing and toast.
        perform(EditorCommand::deleteItem(pending->id));
        return;
    }
    edit([&](StripEditorModel& m) { m.move(resolved->from, resolved->insertion); });
    selection.set(pending->id);
}

void StripEditorController::undo() {
    edit([](StripEditorModel& m) { m.undo(); });
    // Undo also hides any toast at once, for example the one a removal showed; redo does not.
    toastTask_.cancel();
    toast.set(std::nullopt);
    restoreHotKeys();
}

void StripEditorController::redo() {
    edit([](StripEditorModel& m) { m.redo(); });
    restoreHotKeys();
}

void StripEditorController::restoreHotKeys() {
    // The notice changes only when restoring returns text.
    if (auto text = model_.restoreButtonHotKeys(editor->state().hotKeys)) {
        notice.set(std::move(text));
    }
}

void StripEditorController::showToast(std::string text) {
    toast.set(std::move(text));
    // Hides the toast after `toastDuration`, through a guarded callback.
    toastTask_ = loop_.schedule(toastDuration, guarded([this] { toast.set(std::nullopt); }));
}

std::optional<EditorItem> StripEditorController::presetItem(int slot) const {
    const auto preset = MenuPreset::preset(editor->scope().bundleID());
    // The slot must index the preset of an app scope; anything else gives none.
    if (!editor->scope().isApp() || !preset || slot < 0 ||
        slot >= static_cast<int>(preset->slots.size())) {
        return std::nullopt;
    }
    const PresetSlot& chosen = preset->slots[static_cast<std::size_t>(slot)];
    // A new random UUID each time, carrying all the slot's paths.
    return EditorItem(UUID::random(), EditorItem::Content::menu(chosen.paths),
                      AppSetItem::cleanLabel(chosen.label), AppSetItem::cleanSymbol(chosen.symbol));
}

// ---- Hot keys
// ------------------------------------------------------------------------------------

std::optional<ButtonTarget> StripEditorController::hotKeyTarget(const EditorItem& item) const {
    const ProcessEnvironment* process = model_.processEnvironment();
    // No target without a process environment, or when the item has a problem.
    if (process == nullptr || editor->problem(item, model_.reservedHotKeys(), *process)) {
        return std::nullopt;
    }
    return editor->hotKeyTarget(item);
}

bool StripEditorController::isHotKeyCandidate(const ButtonTarget& target) const {
    return ButtonHotKeyCandidate::find(target, model_.hotKeyCandidates()).has_value();
}

bool StripEditorController::canAssignHotKey(const EditorItem& item) const {
    const auto target = hotKeyTarget(item);
    if (!target) {
        return false;
    }
    // A place of an app strip that is not stored yet can take a key: preparing stores it.
    return isHotKeyCandidate(*target) || !editor->state().customized;
}

void StripEditorController::prepareHotKey(const ButtonTarget& target) {
    const auto bundleID = editor->scope().bundleID();
    // Acts only for an uncustomized app strip. It stores that strip and records the target and
    // app, so the store can be undone if no key is recorded.
    if (editor->state().customized || !bundleID) {
        return;
    }
    StripEditorModel kept = editor.get();
    kept.keep();
    editor.set(std::move(kept));
    commit();
    keptForHotKey_ = KeptForHotKey{target, *bundleID};
}

void StripEditorController::hotKeyRecordingEnded(const ButtonTarget& target) {
    // Only the recording for the prepared target is handled.
    if (!keptForHotKey_ || !(keptForHotKey_->target == target)) {
        return;
    }
    const std::string bundleID = keptForHotKey_->bundleID;
    keptForHotKey_.reset();
    // When a key was recorded, the stored strip stays.
    if (model_.buttonHotKeys().hotKey(target)) {
        return;
    }
    const auto stored = model_.appSets().set(bundleID);
    const auto preset = MenuPreset::preset(bundleID);
    // The store is reset only while it still equals the seeded preset, so any other change the
    // user made since keeps it.
    if (!stored || !preset ||
        AppSet::seeded(bundleID, stored->appName, preset).items != stored->items) {
        return;
    }
    AppSetStore sets = model_.appSets();
    sets.reset(bundleID);
    model_.replaceStores(ArrangeStores{std::move(sets), model_.pins(), model_.actions()});
    if (editor->scope().bundleID() == bundleID) {
        // The scope is copied first, so `load` does not read it from the model it is replacing.
        const EditorScope scope = editor->scope();
        load(scope);
    }
}

}  // namespace vz
