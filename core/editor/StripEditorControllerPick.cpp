// The all-commands panel and the values the editor page reads.

#include <algorithm>
#include <set>

#include "core/configuration/MenuPreset.hpp"
#include "core/editor/MenuPick.hpp"
#include "core/editor/StripEditorController.hpp"

namespace vz {

namespace {

// True when any edited place runs the custom command with this id; a strip with no places answers
// false.
bool runsAction(const StripEditorModel& model, const UUID& id) {
    return std::any_of(model.items().begin(), model.items().end(),
                       [&](const EditorItem& item) { return item.actionID() == id; });
}

// The commands the edited places hold: on an app's strip they stand there, not ahead of it.
std::set<UUID> editedCommands(const StripEditorModel& model) {
    // A set, so a command held by two places is listed once; places that run no command add
    // nothing.
    std::set<UUID> ids;
    for (const auto& item : model.items()) {
        if (const auto id = item.actionID()) {
            ids.insert(*id);
        }
    }
    return ids;
}

}  // namespace

// ---- The all-commands panel
// ----------------------------------------------------------------------

void StripEditorController::openMenuPick(const std::string& appName) {
    // The panel lists one app's menus, so on every app's strip it never opens.
    if (!editor->scope().isApp()) {
        return;
    }
    // A panel that is already open is only brought forward; its list is not read again.
    if (pickPanel_) {
        pickPanel_->show();
        return;
    }
    if (!makePickPanel_) {
        return;
    }
    // The status is cleared before the panel is made, so a sentence left from an earlier panel
    // never shows in the new one.
    pickStatus.set(std::nullopt);
    pickPanel_ = makePickPanel_(*this, appName);
    // The factory may answer null; then nothing shows and no read of the menus starts.
    if (!pickPanel_) {
        return;
    }
    pickPanel_->show();
    loadMenuPick();
}

void StripEditorController::loadMenuPick(std::function<void()> done) {
    const auto bundleID = editor->scope().bundleID();
    // Every app's strip has no bundle id: failure is published at once, and `done` still runs so a
    // caller waiting on it is answered.
    if (!bundleID) {
        menuPick.set(MenuPickLoad::failed());
        if (done) {
            done();
        }
        return;
    }
    // Loading is published before the read starts, so the panel does not keep showing the last
    // list while it waits.
    menuPick.set(MenuPickLoad::loading());
    // Reads are never cancelled; a read for a scope that is no longer edited is dropped.
    model_.readPickEntries(*bundleID,
                           guarded([this, bundleID, done = std::move(done)](MenuPickLoad result) {
                               // Compared as optionals: if the scope changed while the read ran,
                               // the answer is dropped but `done` still runs.
                               if (editor->scope().bundleID() == bundleID) {
                                   menuPick.set(std::move(result));
                               }
                               if (done) {
                                   done();
                               }
                           }));
}

void StripEditorController::closeMenuPick() {
    // `pickPanel_` is emptied before `close()` runs, so a call back into `closeMenuPick` from the
    // closing window finds no panel and does nothing more than reset the list and status.
    if (auto panel = std::exchange(pickPanel_, nullptr)) {
        panel->closing = true;
        panel->close();
        // The panel may be the one asking (its window closing): it is let go on a later turn.
        loop_.post([panel = std::move(panel)] {});
    }
    // Runs with or without a panel, so the next opening starts from a loading list with no status.
    menuPick.set(MenuPickLoad::loading());
    pickStatus.set(std::nullopt);
}

bool StripEditorController::addPicked(const std::vector<std::string>& path,
                                      std::optional<int> index) {
    // The drag state is cleared first, whatever the outcome, since a drop from the panel ends
    // here.
    dropIndex.set(std::nullopt);
    dragging.set(std::nullopt);
    // Only a loaded list can be picked from; while loading or after a failure it answers false and
    // sets no status.
    if (menuPick->kind != MenuPickLoad::Kind::loaded) {
        return false;
    }
    const auto entry = MenuPick::entry(path, menuPick->entries);
    if (!entry) {
        return false;
    }
    // The title itself serves as the label when `MenuPick::label` finds none.
    const std::string label = MenuPick::label(entry->title).value_or(entry->title);
    // Fullness is checked before the edit so the sentence can name the cap; `edit` would otherwise
    // just report no change.
    if (editor->isFull()) {
        pickStatus.set("The strip is full (" + std::to_string(StripEditorModel::maxItems) +
                       " places). Remove a command first.");
        return false;
    }
    std::optional<UUID> added;
    const EditorItem item = MenuPick::item(*entry);
    edit([&](StripEditorModel& m) {
        // No index appends: with 3 places the command goes in at index 3. An insert that answers
        // no id is read as a duplicate.
        added = m.insert(item, index.value_or(static_cast<int>(m.items().size())));
    });
    if (!added) {
        pickStatus.set("“" + label + "” is already on the strip.");
        return false;
    }
    selection.set(added);
    pickStatus.set("Added “" + label + "” to the strip.");
    // Only an app scope records the pick in the usage log.
    if (const auto bundleID = editor->scope().bundleID()) {
        model_.recordPicked(path, *bundleID);
    }
    return true;
}

// ---- Suggestions
// ---------------------------------------------------------------------------------

std::vector<std::pair<int, PresetSlot>> StripEditorController::presetSuggestions() const {
    std::vector<std::pair<int, PresetSlot>> offered;
    const auto preset = MenuPreset::preset(editor->scope().bundleID());
    if (!editor->scope().isApp() || !preset) {
        return offered;
    }
    for (std::size_t slot = 0; slot < preset->slots.size(); ++slot) {
        const auto item = presetItem(static_cast<int>(slot));
        // Each slot is tried alone on a fresh copy of the edited strip, so a slot is offered only
        // when appending it would succeed; trials never touch the published strip or one another.
        StripEditorModel trial = editor.get();
        if (item && trial.insert(*item, static_cast<int>(trial.items().size()))) {
            offered.emplace_back(static_cast<int>(slot), preset->slots[slot]);
        }
    }
    return offered;
}

std::vector<RaycastPreset::Link> StripEditorController::raycastSuggestions() const {
    // The visible links, minus any whose URL the edited strip already holds.
    std::vector<RaycastPreset::Link> links = RaycastPreset::visible(raycastInstalled_);
    std::erase_if(links,
                  [&](const RaycastPreset::Link& link) { return editor->hasLink(link.url); });
    return links;
}

std::vector<CustomAction> StripEditorController::actionSuggestions() const {
    const auto bundleID = editor->scope().bundleID();
    // A command the strip already shows through its own switch is not offered: placed among the
    // app's own places it would stand after the pins, where it may find no place left.
    const StripComposition::Ahead shownAhead = StripComposition::ahead(
        bundleID, model_.pins(), model_.actions(), editedCommands(editor.get()));
    std::vector<CustomAction> offered;
    for (const auto& action : model_.actions()) {
        // A command with no bundle id belongs to every app; one with a bundle id is in scope only
        // on that app's strip, so on every app's strip app-specific commands are never offered.
        const bool inScope = !action.bundleID || (bundleID && action.bundleID == bundleID);
        if (inScope && !runsAction(editor.get(), action.id) && !shownAhead.command(action.id)) {
            offered.push_back(action);
        }
    }
    return offered;
}

// ---- Where the edited places stand on the real strip
// ---------------------------------------------

StripComposition::Ahead StripEditorController::ahead() const {
    const auto bundleID = editor->scope().bundleID();
    // Every app's strip has nothing ahead of its places.
    if (!bundleID) {
        return {};
    }
    return StripComposition::ahead(bundleID, model_.pins(), model_.actions(),
                                   editedCommands(editor.get()));
}

std::vector<StripButton> StripEditorController::leadingButtons() const {
    return ahead().buttons();
}

std::vector<int> StripEditorController::stripOrder() const {
    const auto& items = editor->items();
    std::vector<int> order(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    // An app strip shows its places in stage order, e.g. 3 places give [0, 1, 2].
    if (editor->scope().isApp()) {
        return order;
    }
    // Every app's strip as the stores would hold it: its commands, shown in every app, in their
    // order on the stage, and its pins in theirs.
    std::vector<CustomAction> actions;
    PinStore pins;
    for (const auto& item : items) {
        if (const auto id = item.actionID()) {
            const auto& held = editor->state().actions;
            if (auto found = held.find(*id); found != held.end()) {
                CustomAction action = found->second;
                // Each command is marked pinned so the composition counts it as shown in the
                // strip.
                action.pinned = true;
                actions.push_back(std::move(action));
            }
        } else if (const auto* pin = item.content.asPin()) {
            pins.globalPins.push_back(pin->path);
        }
    }
    // No bundle id: the composition of every app's strip.
    const auto shown = StripComposition::ahead(std::nullopt, pins, actions, {});
    // A place the strip gives no place keeps its turn after those it does.
    const auto placeOf = [&](const EditorItem& item) -> int {
        const StripComposition::Entry* entry = nullptr;
        if (const auto id = item.actionID()) {
            entry = shown.command(*id);
        } else if (const auto* pin = item.content.asPin()) {
            entry = shown.pin(StripComposition::Entry::Kind::globalPin, pin->path);
        }
        // A place with no spot sorts at `places + 1`, after every spot; the stable sort keeps
        // stage order among equals. Stage [pin at spot 1, command at spot 0] gives order [1, 0].
        return entry && entry->place ? *entry->place : StripComposition::places + 1;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return placeOf(items[static_cast<std::size_t>(a)]) <
               placeOf(items[static_cast<std::size_t>(b)]);
    });
    return order;
}

std::vector<int> StripEditorController::stripRanks() const {
    const std::vector<int> order = stripOrder();
    std::vector<int> ranks(order.size());
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        // Inverts the order: order [2, 0, 1] gives ranks [1, 2, 0], since place 2 is shown first.
        ranks[static_cast<std::size_t>(order[rank])] = static_cast<int>(rank);
    }
    return ranks;
}

std::pair<std::vector<double>, std::vector<double>> StripEditorController::widths() const {
    const auto measure = model_.textWidth();
    std::vector<double> leading;
    const auto buttons = leadingButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Leading buttons are measured at positions 0 to n−1, and the places continue from n, so
        // each width is taken at its position on the whole strip.
        leading.push_back(StripLayout::measuredWidth(buttons[i], i, false, measure));
    }
    const StripEditorModel::SymbolTest symbolExists = [this](std::string_view name) {
        return model_.symbolExists(name);
    };
    std::vector<double> items;
    const std::vector<int> order = stripOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const StripButton button =
            editor->button(editor->items()[static_cast<std::size_t>(order[i])], symbolExists);
        items.push_back(StripLayout::measuredWidth(button, i + leading.size(), false, measure));
    }
    return {std::move(leading), std::move(items)};
}

EditorCapacity::Report StripEditorController::capacity() const {
    const auto [leading, items] = widths();
    return capacity(leading, items);
}

EditorCapacity::Report StripEditorController::capacity(const std::vector<double>& leading,
                                                       const std::vector<double>& items) const {
    // Without a width function, `noScreenMaxWidth` (840) is the limit.
    const double maxWidth = maxWidthForOpenScreen_ ? maxWidthForOpenScreen_(model_.stripScreen(),
                                                                            model_.stripPosition())
                                                   : noScreenMaxWidth;
    const std::optional<std::string> appName =
        editor->scope().isApp() ? std::optional(editor->scope().name()) : std::nullopt;
    return EditorCapacity::report(items, leading, capacityCap, maxWidth, appName,
                                  model_.textWidth());
}

bool StripEditorController::incomingDrops() const {
    // Needs both a drop index and a payload; dragging a place already on the stage only reorders
    // what is already counted, so it never pushes a button off.
    if (!dropIndex.get() || !dragging.get() ||
        std::holds_alternative<EditorDragPayload::Existing>(dragging.get()->value)) {
        return false;
    }
    // Widths are measured once and shared with the capacity report that gives the budget.
    const auto [leading, items] = widths();
    return EditorCapacity::insertionDrops(items, incomingWidth, *dropIndex.get(), leading,
                                          capacityCap, capacity(leading, items).budget);
}

}  // namespace vz
