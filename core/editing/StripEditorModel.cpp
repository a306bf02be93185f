/*
 * Implements the strip editor's queries and edits over one State value. Each edit builds its
 * change as a lambda and hands it to change, which runs it on a copy. When the copy differs,
 * change pushes the previous state unless the coalescing key repeats, clears redo and marks the
 * copy customized. Inserts check fullness and duplicates before calling insertPlace, so a refusal
 * leaves no undo step; undo and redo swap whole states between the stacks and end coalescing.
 */
#include "core/editing/StripEditorModel.hpp"

#include <algorithm>

#include "core/accessibility/MenuPicker.hpp"
#include "core/base/Text.hpp"
#include "core/configuration/MenuPreset.hpp"

namespace vz {

// Starts with empty histories, no hot keys and no commands created here.
StripEditorModel::StripEditorModel(EditorScope scope, std::vector<EditorItem> items,
                                   std::map<UUID, CustomAction> actions, bool autoFill,
                                   bool customized)
    : scope_(std::move(scope)) {
    state_.items = std::move(items);
    state_.actions = std::move(actions);
    state_.autoFill = autoFill;
    state_.customized = customized;
}

// Linear search; the first place with the id wins.
std::optional<int> StripEditorModel::index(const UUID& id) const {
    for (std::size_t i = 0; i < state_.items.size(); ++i) {
        if (state_.items[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::string StripEditorModel::shownTitle(std::string_view title) {
    const auto span = MenuPicker::quotedSpan(title);
    // *span is used as the length kept from the start of the title.
    return Text::trimmingWhitespace(span ? title.substr(0, *span) : title);
}

std::string StripEditorModel::name(const EditorItem& item) const {
    if (item.label) {
        return *item.label;
    }
    // A label wins over any content; of the three content forms, a pin is the one left after
    // action and menu.
    if (const auto* action = item.content.asAction()) {
        auto found = state_.actions.find(action->id);
        if (found == state_.actions.end()) {
            return "Deleted command";
        }
        std::string named = Text::trimmingWhitespace(found->second.name);
        if (named.empty()) {
            // An unnamed command reads as "New" followed by its kind's title in lower case.
            return "New " + Text::lowercased(found->second.kind.title());
        }
        return named;
    }
    if (const auto* menu = item.content.asMenu()) {
        // A menu place with no path, or an empty first path, is still unset.
        if (menu->paths.empty() || menu->paths.front().empty()) {
            return "New menu command";
        }
        return shownTitle(menu->paths.front().back());
    }
    const auto& path = item.content.asPin()->path;
    // An empty pin path gives an empty name.
    return path.empty() ? std::string() : shownTitle(path.back());
}

// ---- The mutation path -----------------------------------------------------------------------

void StripEditorModel::change(const std::optional<std::string>& coalesce, const Edit& edit) {
    // Working on a copy lets a no-op edit be detected by comparison, so it leaves the history
    // untouched.
    State copy = state_;
    edit(copy);
    // With no change there is no undo step, redo is kept, and the coalescing key stays as it was.
    if (copy == state_) {
        return;
    }
    // Merging needs both keys present and equal; nullopt never merges. Two edits keyed "name" in a
    // row push one state, so undo restores the state before the first of them.
    const bool merges = coalesce && lastCoalesce_ && *coalesce == *lastCoalesce_;
    if (!merges) {
        undoStack_.push_back(state_);
        // Trims the oldest entries: with 101 entries one is erased from the front, leaving 100.
        if (undoStack_.size() > undoLimit) {
            undoStack_.erase(
                undoStack_.begin(),
                undoStack_.begin() + static_cast<std::ptrdiff_t>(undoStack_.size() - undoLimit));
        }
    }
    // Any real change makes the redo history stale.
    redoStack_.clear();
    lastCoalesce_ = coalesce;
    // Since whole states are stored, undo restores the previous customized flag too.
    copy.customized = true;
    state_ = std::move(copy);
}

// ---- Edits -----------------------------------------------------------------------------------

void StripEditorModel::insertPlace(EditorItem item, int at, const Edit& before) {
    // No coalescing key, so each insert is its own step.
    change(std::nullopt, [&](State& state) {
        if (before) {
            // Running this inside the same change makes the new command and its place one undo
            // step.
            before(state);
        }
        const int count = static_cast<int>(state.items.size());
        // Example: at -3 inserts first; at 99 with 5 places appends at 5.
        const int clamped = std::clamp(at, 0, count);
        state.items.insert(state.items.begin() + clamped, item);
    });
}

std::optional<UUID> StripEditorModel::insert(const EditorItem& item, int at) {
    // Checked before change, so a refusal adds no step.
    if (isFull() || duplicates(item, state_.items)) {
        return std::nullopt;
    }
    insertPlace(item, at);
    return item.id;
}

CustomAction StripEditorModel::newAction(CustomActionKind kind, const EditorScope& scope) {
    // The name and payload start empty, and the command is pinned when the scope is not an app.
    return CustomAction(UUID::random(), "", kind.defaultSymbol(), kind, "", scope.bundleID(),
                        !scope.isApp(), CustomAction::defaultTimeout);
}

std::optional<UUID> StripEditorModel::insertChip(EditorChipKind kind, int at) {
    // A kind not allowed in this scope, or a full strip, is refused.
    if (!kind.allowed(scope_) || isFull()) {
        return std::nullopt;
    }
    const auto actionKind = kind.actionKind();
    if (!actionKind) {
        // A chip kind without a command kind becomes an empty menu place.
        EditorItem item(UUID::random(), EditorItem::Content::menu({}));
        insertPlace(item, at);
        return item.id;
    }
    const CustomAction action = newAction(*actionKind, scope_);
    EditorItem item(UUID::random(), EditorItem::Content::action(action.id));
    insertPlace(item, at, [&](State& state) { state.actions.insert_or_assign(action.id, action); });
    // Recorded outside change, so undo does not remove the id.
    createdHere_.insert(action.id);
    return item.id;
}

bool StripEditorModel::hasLink(std::string_view address) const {
    for (const auto& item : state_.items) {
        const auto* content = item.content.asAction();
        if (!content) {
            continue;
        }
        auto found = state_.actions.find(content->id);
        if (found != state_.actions.end() && found->second.kind == CustomActionKind::url &&
            Text::trimmingWhitespaceAndNewlines(found->second.payload) == address) {
            return true;
        }
    }
    return false;
}

std::optional<UUID> StripEditorModel::insertRaycast(const RaycastPreset::Link& link, int at) {
    // A link already present is refused.
    if (isFull() || hasLink(link.url)) {
        return std::nullopt;
    }
    const CustomAction action = RaycastPreset::action(link, scope_);
    // An app scope gets a fresh place id; otherwise the place shares the command's id.
    EditorItem item(scope_.isApp() ? UUID::random() : action.id,
                    EditorItem::Content::action(action.id));
    insertPlace(item, at, [&](State& state) { state.actions.insert_or_assign(action.id, action); });
    createdHere_.insert(action.id);
    return item.id;
}

std::optional<UUID> StripEditorModel::insertAction(const CustomAction& action, int at) {
    if (isFull()) {
        return std::nullopt;
    }
    const bool present = std::any_of(state_.items.begin(), state_.items.end(),
                                     [&](const auto& i) { return i.actionID() == action.id; });
    if (present) {
        return std::nullopt;
    }
    CustomAction stored = action;
    if (!scope_.isApp()) {
        // Only the stored copy is pinned; the caller's command is left as it was.
        stored.pinned = true;
    }
    EditorItem item(scope_.isApp() ? UUID::random() : action.id,
                    EditorItem::Content::action(action.id));
    // insert_or_assign replaces a command with the same id already in the map.
    insertPlace(item, at, [&](State& state) { state.actions.insert_or_assign(stored.id, stored); });
    return item.id;
}

int StripEditorModel::destination(int from, int insertion, int count) {
    const int clamped = std::clamp(insertion, 0, std::max(count, 0));
    // Gaps count before removal, so a gap after from lands one lower. From 1 with insertion 4
    // lands at 3; insertions 1 and 2 both land at 1.
    return from < clamped ? clamped - 1 : clamped;
}

void StripEditorModel::move(int from, int to) {
    const int count = static_cast<int>(state_.items.size());
    if (from < 0 || from >= count) {
        return;
    }
    const int landing = destination(from, to, count);
    // Dropping in either gap next to the place is a no-op and adds no step.
    if (landing == from) {
        return;
    }
    change(std::nullopt, [&](State& state) {
        // Copied out before erase, so the item survives the erase.
        EditorItem moving = state.items[static_cast<std::size_t>(from)];
        state.items.erase(state.items.begin() + from);
        state.items.insert(state.items.begin() + landing, std::move(moving));
    });
}

std::optional<EditorItem> StripEditorModel::remove(int at) {
    if (at < 0 || at >= static_cast<int>(state_.items.size())) {
        return std::nullopt;
    }
    // Taken before the change so it can be returned.
    EditorItem removed = state_.items[static_cast<std::size_t>(at)];
    change(std::nullopt, [&](State& state) { state.items.erase(state.items.begin() + at); });
    return removed;
}

std::optional<EditorItem> StripEditorModel::remove(const UUID& id) {
    if (auto at = index(id)) {
        return remove(*at);
    }
    return std::nullopt;
}

void StripEditorModel::replace(const EditorItem& item, const std::optional<std::string>& coalesce) {
    const auto at = index(item.id);
    if (!at) {
        return;
    }
    std::vector<EditorItem> others = state_.items;
    // Leaving out the place being replaced keeps the item from counting as a duplicate of its old
    // self.
    others.erase(others.begin() + *at);
    if (duplicates(item, others)) {
        return;
    }
    change(coalesce, [&](State& state) { state.items[static_cast<std::size_t>(*at)] = item; });
}

void StripEditorModel::editAction(const CustomAction& action,
                                  const std::optional<std::string>& coalesce) {
    auto found = state_.actions.find(action.id);
    if (found != state_.actions.end() && found->second == action) {
        return;
    }
    // insert_or_assign also adds a command not yet in the map.
    change(coalesce, [&](State& state) { state.actions.insert_or_assign(action.id, action); });
}

void StripEditorModel::setAutoFill(bool on) {
    // Setting the current value leaves no step, since change compares states.
    change(std::nullopt, [&](State& state) { state.autoFill = on; });
}

bool StripEditorModel::perform(const EditorCommand& command) {
    // The snapshot tells whether any branch changed the state, including when a sub-call refused.
    const State before = state_;
    switch (command.kind) {
        case EditorCommand::Kind::deleteItem:
            remove(command.item);
            break;
        case EditorCommand::Kind::addChip:
            // A chip added by command is appended at the end.
            insertChip(command.chip, static_cast<int>(state_.items.size()));
            break;
        case EditorCommand::Kind::moveRight:
            if (auto at = index(command.item); at && *at < static_cast<int>(items().size()) - 1) {
                // Gap at + 2 lands one place right because gaps count before removal: from 2, gap
                // 4 lands at 3.
                move(*at, *at + 2);
            }
            break;
        case EditorCommand::Kind::moveLeft:
            if (auto at = index(command.item); at && *at > 0) {
                // Gap at - 1 lands at at - 1.
                move(*at, *at - 1);
            }
            break;
    }
    return !(state_ == before);
}

void StripEditorModel::undo() {
    if (undoStack_.empty()) {
        return;
    }
    State taken = std::move(undoStack_.back());
    undoStack_.pop_back();
    // The current state goes to redo, and coalescing ends so the next edit always pushes a step.
    redoStack_.push_back(std::move(state_));
    state_ = std::move(taken);
    lastCoalesce_.reset();
}

void StripEditorModel::redo() {
    if (redoStack_.empty()) {
        return;
    }
    State taken = std::move(redoStack_.back());
    redoStack_.pop_back();
    // The mirror of undo: the current state goes back onto the undo stack.
    undoStack_.push_back(std::move(state_));
    state_ = std::move(taken);
    lastCoalesce_.reset();
}

bool StripEditorModel::duplicates(const EditorItem& item, const std::vector<EditorItem>& items) {
    if (const auto* menu = item.content.asMenu()) {
        if (menu->paths.empty() || menu->paths.front().empty()) {
            // A menu place with no path never counts as a duplicate.
            return false;
        }
        const Path& first = menu->paths.front();
        return std::any_of(items.begin(), items.end(), [&](const EditorItem& other) {
            const auto* otherMenu = other.content.asMenu();
            // Any path of another menu place in the same slot as this item's first path counts.
            return otherMenu &&
                   std::any_of(otherMenu->paths.begin(), otherMenu->paths.end(),
                               [&](const Path& p) { return MenuPreset::sameSlot(p, first); });
        });
    }
    if (const auto* pin = item.content.asPin()) {
        return std::any_of(items.begin(), items.end(), [&](const EditorItem& other) {
            const auto* otherPin = other.content.asPin();
            return otherPin && MenuPreset::sameSlot(otherPin->path, pin->path);
        });
    }
    // The remaining content is a command, compared by id.
    const UUID id = item.content.asAction()->id;
    return std::any_of(items.begin(), items.end(),
                       [&](const EditorItem& other) { return other.actionID() == id; });
}

}  // namespace vz
