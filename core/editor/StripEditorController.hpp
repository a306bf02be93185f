#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/accessibility/StripButton.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Published.hpp"
#include "core/base/Size.hpp"
#include "core/base/Subscription.hpp"
#include "core/base/UUID.hpp"
#include "core/commands/RaycastPreset.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/configuration/PresetSlot.hpp"
#include "core/editing/EditorCapacity.hpp"
#include "core/editing/EditorCommand.hpp"
#include "core/editing/EditorDragPayload.hpp"
#include "core/editing/EditorItem.hpp"
#include "core/editing/EditorReorder.hpp"
#include "core/editing/EditorScope.hpp"
#include "core/editing/ReorderLayout.hpp"
#include "core/editing/StripEditorModel.hpp"
#include "core/editor/MenuPickLoad.hpp"
#include "core/editor/MenuPickWindow.hpp"
#include "core/editor/StripEditorSource.hpp"
#include "core/hotkeys/ButtonTarget.hpp"
#include "core/strip/StripComposition.hpp"
#include "platform/api/HapticPerformer.hpp"
#include "platform/api/LocalKeyMonitor.hpp"
#include "platform/api/Workspace.hpp"

namespace vz {

// The controller behind the strip editor page: it holds the edited strip of one app, or of every
// app, as one `StripEditorModel` and keeps it in step with the strip model's stores both ways.
// Every edit is written back at once (one `replaceStores` per edit that changed something); a
// change of the stores made elsewhere is read back on a later turn of the main loop and starts
// a fresh history. Around the model it keeps the page's drag and selection state, the removal
// toast, the notice of hot keys that could not come back, the all-commands panel and its list,
// the suggestions the page offers, the width report of the edited strip, and the rules by which
// an edited place can take a button hot key.
//
// A main-thread object. What it hands out (the store observer, the toast's timer, the menu read,
// the panel) does nothing once it is gone.
class StripEditorController {
  public:
    // Page state kept here for a drag begun on the strip preview; the controller only clears it.
    struct PreviewLift {
        int index = 0;
        Size translation;
        bool outside = false;
        bool operator==(const PreviewLift&) const = default;
    };
    // An app strip stored only so that one of its places can take a hot key.
    struct KeptForHotKey {
        ButtonTarget target;
        std::string bundleID;
        bool operator==(const KeptForHotKey&) const = default;
    };

    // Makes the all-commands panel for this controller and the app's display name.
    using PickPanelFactory = std::function<std::shared_ptr<MenuPickWindow>(
        StripEditorController& controller, const std::string& appName)>;
    // How wide the strip may be on the screen it would open on now.
    using MaxWidth = std::function<double(StripScreenChoice, StripPosition)>;

    struct Dependencies {
        StripEditorSource& model;
        MainLoop& loop;
        // What the stage's reorder gesture watches: the program's key-downs and any of its
        // windows losing focus, and whether motion is reduced.
        LocalKeyMonitor& keys;
        std::function<bool()> reduceMotion{};
        std::shared_ptr<HapticPerformer> haptics{};
        // Where installed applications are found (is the launcher installed?); none: nowhere.
        std::shared_ptr<const Workspace> workspace{};
        // None: the width of a strip without a screen.
        MaxWidth maxWidthForOpenScreen{};
        // None: no panel opens.
        PickPanelFactory makePickPanel{};
    };

    // The removal toast stays this long after the last removal (seconds).
    static constexpr double toastDuration = 5;
    // The count cap and the assumed width of a place dragged in, for the width report.
    static constexpr int capacityCap = 6;
    static constexpr double incomingWidth = 110;
    static constexpr double noScreenMaxWidth = 840;

    StripEditorController(Dependencies dependencies, const EditorScope& scope);
    ~StripEditorController();
    StripEditorController(const StripEditorController&) = delete;
    StripEditorController& operator=(const StripEditorController&) = delete;

    // ---- Published ---------------------------------------------------------------------------
    Published<StripEditorModel> editor;
    Published<std::optional<UUID>> selection;
    // The insertion index under a drag over the stage (set by the page).
    Published<std::optional<int>> dropIndex;
    // The payload being dragged (set by the page and the pick panel's rows).
    Published<std::optional<EditorDragPayload>> dragging;
    Published<std::optional<std::string>> toast;
    Published<std::optional<std::string>> notice;
    Published<MenuPickLoad> menuPick{MenuPickLoad::loading()};
    Published<std::optional<std::string>> pickStatus;

    // ---- Plain -------------------------------------------------------------------------------
    // The stage's drag-to-reorder, made with the controller and never replaced.
    EditorReorder reorder;
    std::optional<PreviewLift> previewLift;
    bool previewCreating = false;

    bool loaded() const { return loaded_; }
    bool raycastInstalled() const { return raycastInstalled_; }
    MenuPickWindow* pickPanel() const { return pickPanel_.get(); }
    const std::optional<KeptForHotKey>& keptForHotKey() const { return keptForHotKey_; }
    StripEditorSource& model() const { return model_; }
    // What a view that outlives the controller asks before it reaches it.
    std::weak_ptr<const bool> aliveToken() const { return lifetime_.token(); }

    // ---- Loading -----------------------------------------------------------------------------

    // Switches to the scope, or reloads the current one, with an empty history; another scope
    // closes the pick panel.
    void load(const EditorScope& scope);
    // Reads the stores back when they no longer agree with the edited strip.
    void syncFromStores();

    // ---- Editing -----------------------------------------------------------------------------

    // One edit of the strip: runs the change on a copy that carries the button hot keys of its
    // places; when the copy differs, publishes it and commits. Answers whether it did.
    bool edit(const std::function<void(StripEditorModel&)>& change);
    // Writes the edited strip into the strip model's stores.
    void commit();
    void perform(const EditorCommand& command);
    void drop(const EditorDragPayload& payload, int index);
    // A finished stage drag, with the ids and the scope taken when it began.
    void commitReorder(const ReorderLayout::Outcome& outcome, const std::vector<UUID>& ids,
                       const EditorScope& target);
    void undo();
    void redo();
    // A new place for a slot of the app's built-in preset.
    std::optional<EditorItem> presetItem(int slot) const;

    // ---- The all-commands panel --------------------------------------------------------------

    void openMenuPick(const std::string& appName);
    // Reads the scope app's menus into `menuPick`; `done` runs once the read has answered,
    // whether or not its answer was published.
    void loadMenuPick(std::function<void()> done = {});
    void closeMenuPick();
    // Adds the command at the index (none: at the end); the outcome's sentence goes to
    // `pickStatus`. Whether it was added.
    bool addPicked(const std::vector<std::string>& path, std::optional<int> index = std::nullopt);

    // ---- For the page, worked out afresh on every call -----------------------------------------

    std::vector<std::pair<int, PresetSlot>> presetSuggestions() const;
    std::vector<RaycastPreset::Link> raycastSuggestions() const;
    std::vector<CustomAction> actionSuggestions() const;
    // What the strip shows ahead of the edited places, by the strip's own rule: on an app's
    // strip, the custom commands shown in the strip and the pins; on every app's, nothing.
    StripComposition::Ahead ahead() const;
    // The buttons of those that take a place, in order.
    std::vector<StripButton> leadingButtons() const;
    // The edited places' indexes in the order the strip shows them: the stage's order, except on
    // every app's strip, where the strip shows its commands before its pins.
    std::vector<int> stripOrder() const;
    // Each place's rank in that order, by its index on the stage.
    std::vector<int> stripRanks() const;
    // How many of the places show, counted in the strip's order.
    EditorCapacity::Report capacity() const;
    // The payload dragged in would push a button off the strip at the drop index.
    bool incomingDrops() const;

    // ---- Hot keys ----------------------------------------------------------------------------

    std::optional<ButtonTarget> hotKeyTarget(const EditorItem& item) const;
    bool isHotKeyCandidate(const ButtonTarget& target) const;
    bool canAssignHotKey(const EditorItem& item) const;
    // Before recording a key for a place of an app strip that is not stored yet: stores it.
    void prepareHotKey(const ButtonTarget& target);
    // The recording moved away from the target: a strip stored only for it, still equal to the
    // preset's, is removed again when no key was assigned.
    void hotKeyRecordingEnded(const ButtonTarget& target);

  private:
    template <class Fn>
    auto guarded(Fn fn) {
        return lifetime_.guard(std::move(fn));
    }

    void restoreHotKeys();
    void showToast(std::string text);
    static std::optional<UUID> performAndFindNew(const EditorCommand& command,
                                                 StripEditorModel& model);
    // Selects the place an insertion made, if it made one.
    void selectInserted(const std::optional<UUID>& id);
    void observeStores();
    // The widths of the leading buttons and of the places in the strip's order, as the live
    // strip measures them.
    std::pair<std::vector<double>, std::vector<double>> widths() const;
    EditorCapacity::Report capacity(const std::vector<double>& leading,
                                    const std::vector<double>& items) const;

    Lifetime lifetime_;
    StripEditorSource& model_;
    MainLoop& loop_;
    std::shared_ptr<const Workspace> workspace_;
    MaxWidth maxWidthForOpenScreen_;
    PickPanelFactory makePickPanel_;

    std::shared_ptr<MenuPickWindow> pickPanel_;
    bool loaded_ = false;
    Timer toastTask_;
    Subscription storeObserver_;
    bool syncPosted_ = false;
    bool raycastInstalled_ = false;
    std::optional<KeptForHotKey> keptForHotKey_;
};

}  // namespace vz
