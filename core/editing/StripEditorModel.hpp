#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/accessibility/StripButton.hpp"
#include "core/base/UUID.hpp"
#include "core/commands/RaycastPreset.hpp"
#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/configuration/HotKey.hpp"
#include "core/configuration/PinStore.hpp"
#include "core/editing/EditorChipKind.hpp"
#include "core/editing/EditorCommand.hpp"
#include "core/editing/EditorItem.hpp"
#include "core/editing/EditorScope.hpp"
#include "core/hotkeys/ButtonHotKey.hpp"
#include "platform/api/ProcessEnvironment.hpp"

namespace vz {

// The editable picture of one strip (one app's, or the strip every app shows): its places in
// order, the custom commands they run, the auto-fill and own-strip flags and the button hot keys
// of its places, with an undo history of at most 100 states and an unbounded redo history.
//
// Every edit goes through `change`, one undoable step each; changes with the same coalescing key
// in a row merge into one step. Refusals are quiet: an insert that would make a 25th place or
// repeat a command answers none and changes nothing.
//
// The model is read from the app-set store, the pin store and the custom-command list with
// `load`, and written back with `apply`; only complete places (those without a `problem`) reach
// the stores.
class StripEditorModel {
  public:
    using Path = EditorItem::Path;
    using SymbolTest = std::function<bool(std::string_view)>;

    // The undoable content.
    struct State {
        std::vector<EditorItem> items;
        // The commands the places run, in their edited form, by id.
        std::map<UUID, CustomAction> actions;
        bool autoFill = true;
        // Whether this is the scope's own strip, written as the app's own set.
        bool customized = false;
        // The button hot keys whose targets are places of this strip.
        std::vector<ButtonHotKey> hotKeys;

        bool operator==(const State&) const = default;
    };
    using Edit = std::function<void(State&)>;

    static constexpr std::size_t undoLimit = 100;
    static constexpr std::size_t maxItems = AppSet::maxItems;

    // The marker that opens a preview button's path: U+001F followed by "editor".
    static constexpr const char* previewMarker =
        "\x1F"
        "editor";

    StripEditorModel(EditorScope scope, std::vector<EditorItem> items,
                     std::map<UUID, CustomAction> actions, bool autoFill, bool customized);

    // ---- Reading the stores ---------------------------------------------------------------------

    // The model of the scope as stored, with no hot keys and an empty history.
    static StripEditorModel load(const EditorScope& scope, const AppSetStore& sets,
                                 const PinStore& pins, const std::vector<CustomAction>& actions);
    // An app's stored set (or the set seeded from its preset, not yet customized), or every app's
    // pinned global commands followed by the global pins. Of the pins only the global ones are
    // read.
    static State readState(const EditorScope& scope, const AppSetStore& sets, const PinStore& pins,
                           const std::vector<CustomAction>& actions);

    // ---- Queries --------------------------------------------------------------------------------

    const EditorScope& scope() const { return scope_; }
    const State& state() const { return state_; }
    const std::vector<EditorItem>& items() const { return state_.items; }
    const std::vector<State>& undoStack() const { return undoStack_; }
    const std::vector<State>& redoStack() const { return redoStack_; }
    const std::optional<std::string>& lastCoalesce() const { return lastCoalesce_; }
    // The commands this model created (new chips and launcher links); undo leaves it alone.
    const std::set<UUID>& createdHere() const { return createdHere_; }

    bool isFull() const { return state_.items.size() >= maxItems; }
    bool canUndo() const { return !undoStack_.empty(); }
    bool canRedo() const { return !redoStack_.empty(); }

    std::optional<int> index(const UUID& id) const;
    // The place's label, else its command's name (or "New …" for an unnamed one, "Deleted
    // command" for a missing one), else the last title of its menu path without quoted text.
    std::string name(const EditorItem& item) const;

    // ---- The mutation path ----------------------------------------------------------------------

    // Runs the edit on a copy of the state; when that changed anything, pushes the old state
    // (unless the key equals the previous change's key, which merges the two), clears the redo
    // history, and makes the copy current and customized.
    void change(const std::optional<std::string>& coalesce, const Edit& edit);
    // Marks the strip as the scope's own without an undo step.
    void keep() { state_.customized = true; }
    void endCoalescing() { lastCoalesce_.reset(); }

    // ---- Edits ----------------------------------------------------------------------------------

    // Indexes are clamped to the places (a negative one inserts first, a large one appends).
    std::optional<UUID> insert(const EditorItem& item, int at);
    std::optional<UUID> insertChip(EditorChipKind kind, int at);
    // The empty command a chip of that kind creates for the scope.
    static CustomAction newAction(CustomActionKind kind, const EditorScope& scope);
    // Some place runs a link command whose trimmed payload is exactly the address.
    bool hasLink(std::string_view address) const;
    std::optional<UUID> insertRaycast(const RaycastPreset::Link& link, int at);
    std::optional<UUID> insertAction(const CustomAction& action, int at);

    // Moves the place at `from` to the gap `to` (0 … count, counted before it is taken out).
    void move(int from, int to);
    // Where a place from `from` lands when dropped at the gap `insertion` of `count` places.
    static int destination(int from, int insertion, int count);
    std::optional<EditorItem> remove(int at);
    std::optional<EditorItem> remove(const UUID& id);
    // Puts the item in the place with its id, unless that would repeat another place's command.
    void replace(const EditorItem& item, const std::optional<std::string>& coalesce = std::nullopt);
    void editAction(const CustomAction& action,
                    const std::optional<std::string>& coalesce = std::nullopt);
    void setAutoFill(bool on);
    // Whether the state changed.
    bool perform(const EditorCommand& command);

    void undo();
    void redo();

    // Whether the item's command is already among the items: a menu place by a path of the same
    // slot as its first path, a pin by the same slot, a command by its id. Menu places and pins
    // are never compared with each other.
    static bool duplicates(const EditorItem& item, const std::vector<EditorItem>& items);

    // ---- Problems, hot keys and preview buttons -------------------------------------------------

    // The first thing that keeps the place from being stored, as a sentence for the user; none
    // when it is complete. `reserved` are the program's own hot keys.
    std::optional<std::string> problem(const EditorItem& item, const std::vector<HotKey>& reserved,
                                       const ProcessEnvironment& process) const;
    bool isComplete(const EditorItem& item, const std::vector<HotKey>& reserved,
                    const ProcessEnvironment& process) const {
        return !problem(item, reserved, process);
    }
    std::vector<EditorItem> unfinished(const std::vector<HotKey>& reserved,
                                       const ProcessEnvironment& process) const;
    // What a button hot key assigned to the place would press.
    std::optional<ButtonTarget> hotKeyTarget(const EditorItem& item) const;
    // Keeps, of all the button hot keys, those whose targets are places of this strip. Not an
    // undoable change.
    void noteHotKeys(const std::vector<ButtonHotKey>& all);
    // The button the editor's preview draws for the place; pressing it runs nothing.
    StripButton button(const EditorItem& item, const SymbolTest& symbolExists) const;
    // The preview button of one of the app's pinned paths.
    static StripButton pinButton(const Path& path);

    // ---- Applying to the stores -----------------------------------------------------------------

    // Writes the complete places and their commands into the stores; deletes the commands made
    // here that no place uses any more. An app's set is written only when the state is
    // customized, and removed when an undo or redo brought the strip back to the state it had
    // before it was the app's own (a model never changed since it was read writes none); every
    // app's strip sets the global pins and orders the pinned global commands in place. The model
    // itself does not change.
    void apply(AppSetStore& sets, PinStore& pins, std::vector<CustomAction>& actions,
               const std::vector<HotKey>& reserved, const ProcessEnvironment& process) const;
    // Whether applying would change none of the stores.
    bool agrees(const AppSetStore& sets, const PinStore& pins,
                const std::vector<CustomAction>& actions, const std::vector<HotKey>& reserved,
                const ProcessEnvironment& process) const;
    // When the stores no longer agree, reads the state afresh and forgets the history and the
    // commands made here; answers whether it did.
    bool sync(const AppSetStore& sets, const PinStore& pins,
              const std::vector<CustomAction>& actions, const std::vector<HotKey>& reserved,
              const ProcessEnvironment& process);
    // An app's set and the whole command list as they would be stored if the strip were kept as
    // the app's own; none for every app's strip.
    std::optional<std::pair<AppSet, std::vector<CustomAction>>> shownSet(
        const AppSetStore& sets, const PinStore& pins, const std::vector<CustomAction>& actions,
        const std::vector<HotKey>& reserved, const ProcessEnvironment& process) const;

    bool operator==(const StripEditorModel&) const = default;

  private:
    // A menu title cut before its first quoted span and trimmed of blanks.
    static std::string shownTitle(std::string_view title);
    void insertPlace(EditorItem item, int at, const Edit& before = {});

    EditorScope scope_;
    State state_;
    std::vector<State> undoStack_;
    std::vector<State> redoStack_;
    std::optional<std::string> lastCoalesce_;
    std::set<UUID> createdHere_;
};

}  // namespace vz
