#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/AccessHealth.hpp"
#include "core/accessibility/MenuItemInfo.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuReading.hpp"
#include "core/accessibility/MenuTarget.hpp"
#include "core/accessibility/StripButton.hpp"
#include "core/base/Clock.hpp"
#include "core/base/Date.hpp"
#include "core/base/Defaults.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Published.hpp"
#include "core/base/PublishedView.hpp"
#include "core/cheatsheet/CheatSheet.hpp"
#include "core/commands/ActionInFlight.hpp"
#include "core/commands/RunHandle.hpp"
#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/AppSetTransfer.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/configuration/PersistenceQueue.hpp"
#include "core/configuration/PinStore.hpp"
#include "core/configuration/PresetKeys.hpp"
#include "core/configuration/StripPreferences.hpp"
#include "core/configuration/SymbolCheck.hpp"
#include "core/editing/ArrangeSlot.hpp"
#include "core/editing/ArrangeStores.hpp"
#include "core/editing/ArrangeUndo.hpp"
#include "core/editor/MenuPickLoad.hpp"
#include "core/hotkeys/ButtonHotKey.hpp"
#include "core/hotkeys/ButtonHotKeyCandidate.hpp"
#include "core/live/LiveModel.hpp"
#include "core/meeting/MeetingModel.hpp"
#include "core/onboarding/NotchApps.hpp"
#include "core/panel/PlacementScreen.hpp"
#include "core/panel/PressFeedback.hpp"
#include "core/panel/PressFlashBoard.hpp"
#include "core/panel/SparseMenuHint.hpp"
#include "core/panel/StripLayout.hpp"
#include "core/panel/Throttle.hpp"
#include "core/search/PinOutcome.hpp"
#include "core/search/SearchSnapshot.hpp"
#include "core/shell/StripPause.hpp"
#include "core/strip/StripContext.hpp"
#include "core/suggestions/SuggestGate.hpp"
#include "core/suggestions/Suggestion.hpp"
#include "core/suggestions/SuggestionCenter.hpp"
#include "core/suggestions/UsageSource.hpp"
#include "platform/api/Accessibility.hpp"
#include "platform/api/AppIcons.hpp"
#include "platform/api/ProcessEnvironment.hpp"
#include "platform/api/RunningApplications.hpp"
#include "platform/api/Screens.hpp"
#include "platform/api/SymbolCatalog.hpp"
#include "platform/api/Workspace.hpp"
#include "platform/api/WorkspaceEvents.hpp"

namespace vz {

class CustomActionPerformer;
class HotKeyCenter;

// The one model of the strip. For the app in front it keeps the last menu scan, the user's stores
// and preferences, the selection context and the notice line, builds the row of buttons, and
// publishes all of it for the strip, the panel, search, the cheat sheet, the settings window, the
// editor, the welcome flow and the performance test. It follows the front app and Accessibility
// trust through the workspace's notices and a trust timer.
//
// A main-thread object: every member is called on the main loop's thread. Menu reads and presses
// run on the menu reader's queue and come back on the main loop; an answer that arrives after
// the model is gone, or after a newer request replaced the one it answers, changes nothing.
class StripModel {
  public:
    // Builds the suggestion centre over the model's defaults and persistence queue, with
    // suggestions or shortcut tips switched on or off.
    using SuggestionsFactory =
        std::function<std::unique_ptr<SuggestionCenter>(Defaults&, PersistenceQueue&, bool)>;
    // Builds the performer of custom commands and preset keys.
    using PerformerFactory = std::function<std::unique_ptr<CustomActionPerformer>()>;

    // One read of a process's menus, reused while younger than `scanFreshness`.
    struct CachedScan {
        std::vector<MenuItemInfo> items;
        // When the read ended, in monotonic seconds.
        double date = 0;
        // Names this read among all reads of the model (the row reuses what it built from it).
        std::uint64_t stamp = 0;
        bool operator==(const CachedScan&) const = default;
    };

    // What the strip shows now.
    struct RowState {
        enum class Kind : std::uint8_t { untrusted, noTarget, reading, empty, buttons };
        Kind kind = Kind::noTarget;
        // The visible buttons, for `buttons`.
        std::vector<StripButton> buttons{};
        bool operator==(const RowState&) const = default;
    };

    // Probes what is selected in a process (process id, bundle id) and answers once, on the main
    // loop (a `ContextProber`'s `probe`).
    using ContextProbeFunction = std::function<void(std::int32_t, std::optional<std::string>,
                                                    std::function<void(StripContext)>)>;

    // What one press carries, fixed when it starts.
    struct PressJob {
        std::int64_t token = 0;
        // When the input that caused the press happened (perfNow() seconds).
        double clickTime = 0;
        std::optional<ContextAction> action;
        StripContext shownContext;
        ContextProbeFunction probe;
        std::int32_t pid = 0;
        std::optional<std::string> bundleID;
        std::shared_ptr<MenuReading> reader;
        std::vector<std::string> path;
        // The id of the button that shows the press; none for a press no button shows.
        std::optional<std::string> flashID;
        std::vector<MenuItemInfo> items;
        bool closesAfterPress = false;
        bool notifiesPanel = false;
        std::string title;
    };

    // Notices of a failed press.
    static std::string notFoundNotice(const std::string& title);
    static std::string disabledNotice(const std::string& title);
    static std::string failedNotice(const std::string& title);

    // A scan younger than this (seconds) is fresh; exactly this old is stale.
    static constexpr double scanFreshness = 2.0;
    // The trust re-check interval while trust is missing (seconds).
    static constexpr double trustInterval = 2.0;
    static constexpr const char* fallbackTargetName = "App";
    static constexpr double defaultStripMaxWidth = 840;

    // What the model stands on. `loop`, `clock` and `defaults` must outlive the model; the
    // optional services (null pointers or empty functions) are left out where absent.
    struct Dependencies {
        MainLoop& loop;
        const Clock& clock;
        Defaults& defaults;
        std::shared_ptr<MenuReading> reader;
        std::shared_ptr<const RunningApplications> applications;
        std::shared_ptr<WorkspaceEvents> workspace;
        // Opens the notice's link; none: links are not opened.
        std::shared_ptr<Workspace> opener{};
        // The displays, for placement and the notch notice; none: no screens.
        std::shared_ptr<Screens> screens{};
        // The symbols a button may show; none: every named symbol is taken as drawable.
        std::shared_ptr<const SymbolCatalog> symbols{};
        // The running apps' icons; none: the app chip has no icon.
        std::shared_ptr<AppIcons> icons{};
        // Where per-button hot keys are registered; none: they are only computed.
        HotKeyCenter* hotKeys = nullptr;
        // Probes the selection; none: the context stays empty.
        ContextProbeFunction contextProbe{};
        // Measures label texts for fitting the row (the views' fonts); none: an estimate of 8.5
        // points a character.
        StripLayout::TextWidth textWidth{};
        // The live controls; none: no live controls (no chip is ever shown).
        std::unique_ptr<LiveModel> live{};
        // The meeting controls; none: no meeting controls (no call is ever shown).
        std::unique_ptr<MeetingModel> meeting{};
        // Builds the suggestion centre on first use; none: no suggestions and no usage log.
        SuggestionsFactory suggestions{};
        // Builds the command performer on first use; none: custom commands and preset keys do
        // not run (their press ends at once, without a flash).
        PerformerFactory performer{};
        // Asks the desktop for access with its prompt; none: no prompt is shown.
        std::shared_ptr<Accessibility> accessibility{};
        // The process's environment and home folder, against which the editing of the stores
        // checks commands; none: suggestions are not added to the strip.
        std::shared_ptr<const ProcessEnvironment> process{};
        // The coalescing writer of the stores; none: the standard queue ("app.vuviduzo.persist",
        // no delay).
        std::unique_ptr<PersistenceQueue> persistence{};
        // This application's bundle id: activations of another instance of it are ignored.
        std::optional<std::string> ownBundleID{};
        // The performance-test instance starts trusted without asking.
        bool startsTrusted = false;
    };

    explicit StripModel(Dependencies dependencies);
    ~StripModel();
    StripModel(const StripModel&) = delete;
    StripModel& operator=(const StripModel&) = delete;

    // ---- Published state -------------------------------------------------------------------

    PublishedView<std::optional<MenuTarget>> target() { return PublishedView(target_); }
    PublishedView<std::vector<MenuItemInfo>> items() { return PublishedView(items_); }
    PublishedView<bool> isTrusted() { return PublishedView(isTrusted_); }
    PublishedView<std::optional<std::string>> pausedTitle() { return PublishedView(pausedTitle_); }
    PublishedView<double> touchTargetSide() { return PublishedView(touchTargetSide_); }
    PublishedView<bool> isReading() { return PublishedView(isReading_); }
    PublishedView<std::optional<std::string>> notice() { return PublishedView(notice_); }
    PublishedView<std::optional<std::string>> noticeLink() { return PublishedView(noticeLink_); }
    PublishedView<std::optional<UUID>> noticeEditAction() {
        return PublishedView(noticeEditAction_);
    }
    PublishedView<std::optional<UUID>> editActionRequest() {
        return PublishedView(editActionRequest_);
    }
    PublishedView<StripPause> pause() { return PublishedView(pause_); }
    PublishedView<PinStore> pins() { return PublishedView(pins_); }
    PublishedView<std::vector<CustomAction>> actions() { return PublishedView(actions_); }
    PublishedView<AppSetStore> appSets() { return PublishedView(appSets_); }
    PublishedView<ButtonHotKeyStore> buttonHotKeys() { return PublishedView(buttonHotKeys_); }
    PublishedView<std::vector<StripButton>> buttons() { return PublishedView(buttons_); }
    PublishedView<bool> showsSearch() { return PublishedView(showsSearch_); }
    PublishedView<std::vector<LiveControlKind>> liveChips() { return PublishedView(liveChips_); }
    PublishedView<StripLayout::ChipStyle> appChip() { return PublishedView(appChip_); }
    PublishedView<std::optional<double>> keyCap() { return PublishedView(keyCap_); }
    PublishedView<std::set<int>> badges() { return PublishedView(badges_); }
    PublishedView<StripPreferences> prefs() { return PublishedView(prefs_); }
    PublishedView<StripPreferences> shownPrefs() { return PublishedView(shownPrefs_); }
    PublishedView<StripContext> context() { return PublishedView(context_); }
    // Whether the approvals of scripts and dangerous keys can be kept (a keyring answers); none
    // until known (see `learnApprovalKeeping`).
    PublishedView<std::optional<bool>> approvalsKept() { return PublishedView(approvalsKept_); }
    PublishedView<std::vector<NotchApp>> notchApps() { return PublishedView(notchApps_); }
    PublishedView<std::vector<PlacementScreen>> notchScreens() {
        return PublishedView(notchScreens_);
    }

    // What the strip shows now: untrusted, no target, the buttons, reading, or empty.
    RowState rowState() const;

    // ---- Values written by the panel, the delegate and the views ---------------------------

    void setPausedTitle(std::optional<std::string> title) {
        pausedTitle_.setIfChanged(std::move(title));
    }
    void setTouchTargetSide(double side) { touchTargetSide_.setIfChanged(side); }
    void setBadges(std::set<int> badges) { badges_.setIfChanged(std::move(badges)); }
    void setEditActionRequest(std::optional<UUID> id) {
        editActionRequest_.setIfChanged(std::move(id));
    }
    // The panel's own notices (a suggestion that could no longer be added, keys that could not
    // come back after an undo).
    void setNotice(std::optional<std::string> notice) { notice_.setIfChanged(std::move(notice)); }
    // The widest the strip may be on its screen; the panel rebuilds the row after a change.
    void setStripMaxWidth(double width) { stripMaxWidth_ = width; }
    double stripMaxWidth() const { return stripMaxWidth_; }
    // The icon of the target's running app, taken when the target changes; none without a
    // target or when the desktop has no icon for it.
    const std::optional<AppIcon>& targetIcon() const { return targetIcon_; }
    // Row changes before this moment (monotonic seconds) never animate; the panel moves it
    // forward when it shows the strip.
    double rowAnimationAllowedAfter = PressFeedback::distantPast;
    // The end of the running row animation (monotonic seconds).
    double rowAnimationEnds() const { return rowAnimationEnds_; }
    // Whether the last change of `buttons` is to be shown with the row animation (ease-out over
    // `rowAnimationDuration`); read by the strip view when it sees the change.
    bool rowChangeAnimates() const { return rowAnimates_; }
    static constexpr double rowAnimationDuration = 0.18;
    // Width kept free for the meeting cluster during a call, with and without its controls.
    static constexpr double meetingReserveWithControls = 350;
    static constexpr double meetingReserveWithoutControls = 166;

    // While true and a target is set, activating another app does not change the target (the
    // performance test holds its fake app this way); refused switches are counted.
    bool holdsTargetForSelfTest = false;
    int ignoredTargetSwitches = 0;

    // ---- Store and preference setters ------------------------------------------------------
    // Each publishes only a changed value and then propagates it (rebuilds the row, refreshes
    // the button hot keys, saves what is saved at once). They do not save pins, app sets or
    // custom commands: the store edits below do, through the persistence queue.

    void setItems(std::vector<MenuItemInfo> items);
    void setActions(std::vector<CustomAction> actions);
    void setPins(PinStore pins);
    void setAppSets(AppSetStore sets);
    void setButtonHotKeys(ButtonHotKeyStore store);
    // Saves the pause state into the defaults at once.
    void setPause(StripPause pause);
    // Saves the preferences into the defaults at once and applies them (meeting switches,
    // suggestions, shown preferences, context probe, row).
    void setPrefs(StripPreferences prefs);
    void updateShownPrefs();
    bool suggestionsEnabled() const;

    // ---- Visibility, pointer and context ---------------------------------------------------

    // The panel shows (true) or hid (false) the strip. Showing scans, refreshes the live
    // controls and probes the context; hiding only records it.
    void setVisible(bool visible);
    bool isVisible() const { return isVisible_; }
    // The pointer entered (true) or left the strip; leaving applies a context held back.
    void setPointerInside(bool inside);
    bool pointerInside() const { return pointerInside_; }
    // Publishes the context and rebuilds the row when it changed.
    void setContext(StripContext context);
    const std::optional<StripContext>& pendingContext() const { return pendingContext_; }

    // ---- Front app and trust ---------------------------------------------------------------

    // Asks the reader for trust; publishes a change, scans with force when trust arrived while
    // the strip shows, and starts or stops the trust timer.
    void refreshTrust();
    void startTrustTimer();
    bool trustTimerRunning() const { return trustTimer_.isActive(); }
    // The app brought to front becomes the target (this program and its other instances are
    // ignored), with its cached items of any age.
    void switchTarget(std::int32_t pid, const std::optional<std::string>& name,
                      const std::optional<std::string>& bundleID);
    // An app ended: its cached scan and what its run showed of its state items go, and the
    // target with it when it was the target.
    void forgetProcess(std::int32_t pid);
    void refreshNotchApps();
    void refreshNotchScreens();
    void refreshLive();

    // ---- Button hot keys -------------------------------------------------------------------

    std::vector<ButtonHotKeyCandidate> hotKeyCandidates() const;
    // Drops the keys whose button no longer exists (saving the store at once), then applies
    // them for the front app. Does nothing while the buttons that can carry keys are unchanged.
    void refreshHotKeyBindings();
    // Registers the keys wanted while this app (process id, bundle id) is in front.
    void applyButtonHotKeys(std::optional<std::int32_t> pid,
                            const std::optional<std::string>& bundleID);
    void applyButtonHotKeysForFrontmost();

    // ---- Scanning ---------------------------------------------------------------------------

    // Reads the target's menus into `items`, unless a fresh cached scan serves (without force).
    // A newer scan replaces one still running; only the newest applies its result.
    void scan(bool force);
    bool isScanning() const { return isScanning_; }
    // The front app's searchable menus, from a fresh cached scan or a new read; none without
    // trust, without a target or when the read fails.
    void menuCandidates(std::function<void(std::optional<SearchSnapshot>)> done);
    // The menu items of a running app that may be offered for its set; never cached.
    void cachedMenuItems(const std::string& bundleID,
                         std::function<void(std::optional<std::vector<MenuItemInfo>>)> done);
    // The all-commands pick list of a running app; always a new read.
    void readPickEntries(const std::string& bundleID, std::function<void(MenuPickLoad)> done);
    // Feeds one read's outcome (item count, none for a failed read) to the access health.
    void recordHealth(std::int32_t pid, std::optional<int> items);
    // Shows the few-commands hint once per app when the resolved row holds at most one button.
    void showSparseHint();

    const std::map<std::int32_t, CachedScan>& cache() const { return cache_; }
    const AccessHealth& health() const { return health_; }
    const std::map<std::string, std::vector<MenuItemInfo>>& pickItems() const { return pickItems_; }

    // ---- Row --------------------------------------------------------------------------------

    // Recomputes the row from the current state and publishes what changed.
    void rebuildRow();
    // The whole row before fitting: custom commands first, then the app's own buttons.
    std::vector<StripButton> resolveRow() const;
    const std::vector<StripButton>& fullRow() const { return fullRow_; }
    bool rowTrimmed() const { return rowTrimmed_; }
    PressFlashBoard& flashes() { return flashes_; }

    // ---- Notice -----------------------------------------------------------------------------

    // Clears the notice's edit action and link (each announced only when it was set).
    void clearNoticeExtras();
    // Opens the notice's link, when it has one.
    void openNoticeLink();

    // ---- Pressing ---------------------------------------------------------------------------

    // Presses a button shown now: a menu or context command through the reader, preset keys and
    // custom commands through their runners. Failures become the notice.
    void press(const StripButton& button);
    // Presses the button at a 0-based position of the shown row.
    void pressButton(int index);
    // Presses the button of the shown row with the id, when it is still there and enabled: a
    // digit key presses the button the strip showed with that digit when the key went down,
    // wherever it stands now, or nothing.
    void pressButton(const std::string& id);
    // The live controls ask to press a menu item of the target (a zoom step).
    void pressLiveMenuItem(const std::vector<std::string>& path, const std::string& title);
    // Starts press feedback for a button (or none) and answers its token.
    std::int64_t beginFeedback(const std::optional<std::string>& buttonID);
    // Ends a press's feedback; no outcome withdraws it.
    void finishFeedback(std::int64_t token, std::optional<PressFeedback::Outcome> outcome);
    void clearInFlight(std::int64_t token);
    // Records a run in the usage log and schedules its save; true when recorded.
    bool recordUsage(const std::vector<std::string>& path, const std::vector<MenuItemInfo>& items,
                     const std::optional<std::string>& bundleID, UsageSource source);
    const PressFeedback& feedback() const { return feedback_; }
    // The token of the press whose run has not ended; the panel keeps the strip while it is set.
    const std::optional<std::int64_t>& inFlightToken() const { return inFlightToken_; }

    // ---- Key-sequence and custom-command runs ----------------------------------------------
    // A run ends done, with a text (shown as the notice) or stopped (nothing shown). A run from
    // the strip tells the panel 0.12 s after success that the strip may hide; a run outside a
    // click ("stays open") does not.

    // Starts a custom command from its strip button: refused with the busy notice while it runs
    // already, with the keystroke target's notice when keys have nowhere to go.
    void runCustomAction(const CustomAction& action, const std::string& buttonID);
    // The end of every custom command's run: clears its in-flight token (while it is the newest)
    // and its bookkeeping.
    void endCustomRun(std::int64_t token, const UUID& actionID);
    // Cancels the running command, when it runs; its run then ends as the performer reports.
    void cancelCustomRun(const UUID& id);
    // The custom commands running now.
    const ActionInFlight& actionsInFlight() const { return actionsInFlight_; }
    bool isCustomRunning(const UUID& id) const { return customTasks_.contains(id); }
    // The performer, built on first use; none without a factory.
    CustomActionPerformer* performer();
    // Asks, off the main thread, whether approvals can be kept; `approvalsKept` follows the
    // answer, and every later check of a command that asks. Nothing without a performer.
    void learnApprovalKeeping();

    // ---- Runs outside a click and access checks ----------------------------------------------

    // The action of every per-button hot key: runs the button's custom command, or presses its
    // menu command (each alternative path in turn, then the slot's keys), for the app in front.
    // Ignored while this program is in front, for another app's button, for a button that no
    // longer exists and, for a menu command, without trust.
    void runButtonHotKey(const ButtonTarget& target);
    // Presses a menu command by its alternative paths outside a click (button hot keys, the
    // cheat sheet); keystroke paths are skipped and a path that is not found gives way to the
    // next. Runs from the strip source fall back to the slot's preset keys; `item` is the cheat
    // sheet's row, for runs from search.
    void runMenuCommand(std::vector<std::vector<std::string>> paths, std::int32_t pid,
                        UsageSource source, std::optional<std::string> bundleID, std::string title,
                        std::optional<MenuItemInfo> item = std::nullopt);
    // Asks the desktop for access with its prompt, unless access is granted; the trust timer
    // notices the answer.
    void promptForAccess();
    // The status menu's check: trust, then whether the target's and the file manager's menus
    // read (a read with items clears the access record). Answers on the main loop.
    void checkAccess(std::function<void(AccessHealth::Verdict)> done);
    // What the buttons that offer access do: this desktop has no settings pane for it, so the
    // request turns its accessibility support on.
    void openAccessibilityPrivacyPane();
    // The app whose menus serve as the second read of the access check.
    static constexpr const char* fileManagerBundleID = "com.apple.finder";
    // Whether the strip may open now for the target: not snoozed, not switched off for it.
    bool pauseAllows(Date at) const;
    // The offer after a run from search or the cheat sheet, for the target app only.
    std::optional<Suggestion> suggestionAfterSearchRun(const MenuItemInfo& item,
                                                       const std::string& bundleID,
                                                       const SuggestGate& gate, Date now);
    // The refusal of a button hot key that equals the keys a keystroke command sends (that
    // command's own included); none when no command sends them.
    std::optional<ButtonHotKeyProblem> keystrokeClash(const ButtonHotKey& entry) const;
    static bool hasHotKeyCandidate(const ButtonTarget& target,
                                   const std::vector<ButtonHotKeyCandidate>& in);
    static std::optional<std::string> hotKeyCandidateName(
        const UUID& action, const std::vector<ButtonHotKeyCandidate>& in);

    // ---- Button hot keys and the notch notice through the model ----------------------------

    // The strip and search hot keys, then every button hot key in entry order: never sent as
    // keys, never taken by a command.
    std::vector<HotKey> reservedHotKeys() const;
    // The process environment the completeness checks of store edits use; none when the model
    // was built without one (store edits are then refused).
    const ProcessEnvironment* processEnvironment() const { return process_.get(); }
    // How the row measures label texts, and whether a symbol can be drawn (the strip editor
    // measures its preview the same way).
    const StripLayout::TextWidth& textWidth() const { return textWidth_; }
    bool symbolExists(std::string_view name) const {
        return symbols_ ? SymbolCheck::exists(name, *symbols_) : !name.empty();
    }
    // Assigns (or with none clears) a button's hot key, writing the store at once; the problem
    // that refused it, changing nothing.
    std::optional<ButtonHotKeyProblem> setButtonHotKey(const std::optional<HotKey>& key,
                                                       const ButtonTarget& target);
    // Puts saved keys back after the buttons changed (an undo, an editor step); the notice
    // naming the first key that could not come back, or none when all did.
    std::optional<std::string> restoreButtonHotKeys(const std::vector<ButtonHotKey>& saved);
    std::optional<NotchAppNotice> notchNotice() const;
    // Applies the fix to the preferences (saving them) and announces it.
    void applyNotchFix(NotchAppFix fix);
    // The priority of the announcements the model asks for (high).
    static constexpr int announcementPriority = 90;

    // ---- Store edits ---------------------------------------------------------------------------
    // Each edit changes a copy of its store with the store's own operation, publishes it (which
    // rebuilds the row and refreshes the button hot keys when it changed) and schedules one save
    // of the whole store on the persistence queue.

    // The whole list; stored approvals of commands no longer in it are removed at once.
    void saveActions(std::vector<CustomAction> actions);
    // Replaces the command with the same id in its place, or appends it.
    void saveAction(const CustomAction& action);
    // Cancels its run, removes it from the list and from every app's set.
    void removeAction(const UUID& id);
    void setActionPinned(const UUID& id, bool pinned);
    // Takes the command off the front app's set, or else unpins it.
    void removeActionFromStrip(const UUID& id);

    void saveAppSets(AppSetStore sets);
    // Adds the command to the app's set (at most 24), or pins it for the app without a set.
    CheatSheet::AddOutcome add(const std::vector<std::string>& path,
                               const std::optional<std::string>& bundleID);
    // Takes a preset slot off the front app's set, or hides it without a set.
    void removePreset(const StripButton& button);
    // Makes an imported set the app's set: commands only the replaced set used go (their runs
    // cancelled), and a set seeded from an earlier preset follows the current one.
    void replaceAppSet(const AppSetTransfer::Imported& imported);

    // The most pins an app shows: its own and every app's together.
    static constexpr int pinLimit = 6;
    // Pins a menu path for the app with the bundle id, or for every app, while the app's and
    // every app's pins number fewer than six; a new pin is published and its save scheduled.
    PinOutcome addPin(const std::vector<std::string>& path, PinScope scope,
                      const std::optional<std::string>& bundleID);
    bool isPinned(const StripButton& button, PinScope scope) const;
    void setPinned(const StripButton& button, PinScope scope, bool pinned);
    // Unpins the button for the app and for every app.
    void unpin(const StripButton& button);
    void unpinForApp(const std::vector<std::string>& path, const std::string& bundleID);
    void unpinEverywhere(const std::vector<std::string>& path);
    void showPreset(const std::vector<std::string>& path, const std::string& bundleID);
    // The app's pins, or the pins for every app without a bundle id.
    void movePins(const std::optional<std::string>& bundleID, const std::vector<int>& from, int to);
    void movePin(const std::optional<std::string>& bundleID, int at, int by);

    // The three stores the row is built from, as they are now.
    ArrangeStores rowSources() const;
    // Makes the stores current (undo, redo, editor commits): cancels the runs of commands that
    // are gone and saves only the stores that changed.
    void replaceStores(const ArrangeStores& stores);
    // The shown strip (at most 6 buttons) as arrangement slots; none while a live control is
    // expanded.
    std::vector<ArrangeSlot> arrangementSlots() const;
    // Adds a suggested command to the target's strip; the undo record, or none when nothing was
    // added.
    std::optional<ArrangeUndo> applySuggestion(const Suggestion& suggestion);
    // Records a command picked from the app's full command list.
    void recordPicked(const std::vector<std::string>& path, const std::string& bundleID);
    void clearUsageData();

    // ---- Context ----------------------------------------------------------------------------

    // Asks for a probe of the selection in the target: at most one every 0.25 s, with one
    // trailing probe for a burst; resets the context when probing is not wanted.
    void requestContextProbe();
    bool probeTrailingScheduled() const { return probeTrailing_.isActive(); }

    // ---- Owned services ---------------------------------------------------------------------

    // The live controls; none when the model was built without them.
    LiveModel* live() { return live_.get(); }
    // The meeting controls; none when the model was built without them.
    MeetingModel* meeting() { return meeting_.get(); }
    // The suggestion centre, built on first use; none without a factory.
    SuggestionCenter* suggest();
    PersistenceQueue& persistence() { return *persistence_; }
    MenuReading& reader() { return *reader_; }
    Defaults& defaults() { return defaults_; }
    const AccessHealth& accessHealth() const { return health_; }

    // ---- Callbacks --------------------------------------------------------------------------

    // The target switched to another app (set by the panel).
    std::function<void()> onFrontmostChanged;
    // After the preferences changed: old and new (set by the delegate).
    std::function<void(const StripPreferences&, const StripPreferences&)> onPreferencesChanged;
    // Access is reported but reads keep failing (set by the delegate).
    std::function<void()> onAccessBroken;
    // After a strip press: whether the command opens a window (set by the panel).
    std::function<void(bool)> onPressed;
    // After a command ran from the cheat sheet: the item and its app's bundle id.
    std::function<void(const MenuItemInfo&, const std::string&)> onSearchRun;
    // After a button hot key ran a menu command: the path pressed and its app's bundle id.
    std::function<void(const std::vector<std::string>&, const std::string&)> onStripRun;
    // Shows the strip (set by the delegate, used by views that hold the model, and by a run
    // outside a click that failed while the strip was hidden, so that its notice is seen).
    std::function<void()> onShowOnScreen;
    // Asks for an accessibility announcement: the text and its priority (set by the panel).
    std::function<void(const std::string&, int)> onAnnouncement;

  private:
    // Wraps a continuation so that it does nothing once the model is gone.
    template <class Fn>
    auto guarded(Fn fn) {
        return lifetime_.guard(std::move(fn));
    }

    void installObservers();
    void removeObservers();
    void updateReading();
    // Publishes items that came from the read named by `stamp`; rebuilds when they differ.
    void publishItems(std::vector<MenuItemInfo> items, std::uint64_t stamp);
    // Stores a read in the cache under a new stamp; answers the entry.
    const CachedScan& storeScan(std::int32_t pid, std::vector<MenuItemInfo> items);
    void applyMeetingSwitch(bool on);
    void applyScan(std::int32_t pid, std::optional<std::vector<MenuItemInfo>> result);
    bool isFresh(const CachedScan& scan) const;
    std::optional<RunningApplication> firstRunning(const std::string& bundleID) const;
    std::int32_t ownPid() const;
    void startContextProbe();
    void runPress(PressJob job);
    void finishPress(const PressJob& job, PressResult result, std::uint64_t generation);
    void showFlashes();
    void scheduleFlashRefresh(double at);
    std::optional<RunningApplication> runningTarget() const;
    // Ends the running press task: a later answer of a menu or context press only clears its
    // own in-flight token, a key sequence stops before its next step.
    void cancelPressTask();
    void startKeysTask(const PresetKeys& keys, const std::string& title, std::int32_t pid,
                       std::int64_t token, bool staysOpen);
    // A run outside a click failed: the hidden strip comes up to show why.
    void showForNotice();
    void startCustomTask(const CustomAction& action, std::optional<std::int32_t> pid,
                         std::int64_t token, bool staysOpen);
    void pressMenuPaths(
        std::shared_ptr<std::vector<std::vector<std::string>>> paths, std::size_t index,
        std::int32_t pid,
        std::function<void(std::optional<std::vector<std::string>>, PressResult)> done);
    void finishMenuCommand(const std::vector<std::vector<std::string>>& paths,
                           std::optional<std::vector<std::string>> pressed, PressResult result,
                           std::int32_t pid, UsageSource source,
                           const std::optional<std::string>& bundleID, const std::string& title,
                           const std::optional<MenuItemInfo>& item);
    void readForAccessCheck(std::shared_ptr<std::vector<std::int32_t>> pids, std::size_t index,
                            std::shared_ptr<std::vector<std::optional<int>>> counts,
                            std::function<void(AccessHealth::Verdict)> done);
    // Publishes the stores that are given and changed, then rebuilds the row and refreshes the
    // button hot keys once, so that no key is dropped for a state between two of them.
    void assignStores(std::optional<std::vector<CustomAction>> actions,
                      std::optional<PinStore> pins, std::optional<AppSetStore> sets);
    void scheduleActionsSave();
    // Removes the stored approvals of commands no longer in the list, at once.
    void pruneApprovals();
    void scheduleAppSetsSave();
    void schedulePinsSave();
    void editPins(const std::function<void(PinStore&)>& edit);
    std::optional<std::string> targetBundleID() const;

    Lifetime lifetime_;

    MainLoop& loop_;
    const Clock& clock_;
    Defaults& defaults_;
    std::shared_ptr<MenuReading> reader_;
    std::shared_ptr<const RunningApplications> applications_;
    std::shared_ptr<WorkspaceEvents> workspace_;
    std::shared_ptr<Workspace> opener_;
    std::shared_ptr<Screens> screens_;
    std::shared_ptr<const SymbolCatalog> symbols_;
    std::shared_ptr<AppIcons> icons_;
    std::optional<AppIcon> targetIcon_;
    HotKeyCenter* hotKeys_;
    ContextProbeFunction contextProbe_;
    StripLayout::TextWidth textWidth_;
    SuggestionsFactory makeSuggestions_;
    std::optional<std::string> ownBundleID_;

    Published<std::optional<MenuTarget>> target_;
    Published<std::vector<MenuItemInfo>> items_;
    Published<bool> isTrusted_{false};
    Published<std::optional<std::string>> pausedTitle_;
    Published<double> touchTargetSide_{0};
    bool isScanning_ = false;
    Published<bool> isReading_{false};
    PressFlashBoard flashes_;
    PressFeedback feedback_;
    std::optional<std::string> feedbackButton_;
    Throttle probeGate_ = Throttle::recheck();
    Timer probeTrailing_;
    // Counts probes started; an answer applies only while its probe is the newest.
    std::uint64_t probeGeneration_ = 0;
    Timer flashTask_;
    // Counts presses started; a press's answer acts only while it is the newest.
    std::uint64_t pressGeneration_ = 0;
    // The 0.12 s wait before a press that opens a window hides the strip.
    Timer pressHideDelay_;
    Published<std::optional<std::string>> notice_;
    Published<std::optional<std::string>> noticeLink_;
    SparseMenuHint sparseHint_;
    Published<std::optional<UUID>> noticeEditAction_;
    Published<std::optional<UUID>> editActionRequest_;
    Published<StripPause> pause_;
    Published<PinStore> pins_;
    Published<std::vector<CustomAction>> actions_;
    Published<AppSetStore> appSets_;
    Published<ButtonHotKeyStore> buttonHotKeys_;
    Published<std::vector<StripButton>> buttons_;
    std::vector<StripButton> fullRow_;
    bool rowTrimmed_ = false;
    std::unique_ptr<SuggestionCenter> suggest_;
    bool suggestBuilt_ = false;
    PerformerFactory makePerformer_;
    std::shared_ptr<Accessibility> accessibility_;
    std::shared_ptr<const ProcessEnvironment> process_;
    // Built on first use.
    std::unique_ptr<CustomActionPerformer> performer_;
    // The running key sequence (the keys part of the press task).
    std::shared_ptr<RunHandle> keysTask_;
    struct CustomRun {
        std::shared_ptr<RunHandle> handle;
        // The 0.12 s before a successful run from the strip lets the panel hide it.
        Timer hideDelay;
    };
    std::map<UUID, CustomRun> customTasks_;
    ActionInFlight actionsInFlight_;
    std::map<std::string, std::vector<MenuItemInfo>> pickItems_;
    Published<bool> showsSearch_{true};
    Published<std::vector<LiveControlKind>> liveChips_;
    Published<StripLayout::ChipStyle> appChip_{StripLayout::ChipStyle::full};
    Published<std::optional<double>> keyCap_;
    double stripMaxWidth_ = defaultStripMaxWidth;
    std::unique_ptr<LiveModel> live_;
    std::unique_ptr<MeetingModel> meeting_;
    Published<std::set<int>> badges_;
    Published<StripPreferences> prefs_;
    Published<StripPreferences> shownPrefs_;
    std::optional<std::int64_t> inFlightToken_;
    double rowAnimationEnds_ = PressFeedback::distantPast;
    bool rowAnimates_ = false;
    bool isVisible_ = false;
    Published<StripContext> context_;
    std::optional<StripContext> pendingContext_;
    bool pointerInside_ = false;
    std::map<std::int32_t, CachedScan> cache_;
    // The read the published items came from, and the next stamp to hand out.
    std::uint64_t itemsStamp_ = 0;
    std::uint64_t nextStamp_ = 1;
    // Counts changes of the custom commands, pins and app sets.
    std::uint64_t storesVersion_ = 0;
    // What each running process's menus showed of their state items so far (some apps report a
    // check item as plain until it is first checked), so that its automatic row does not change
    // as the user turns such an item on and off: an item seen holding a state is a setting for
    // the rest of the process's run, unless the automatic row already showed it as a command
    // before, which it then stays.
    struct StateItems {
        // The paths of the automatic picks the process's rows showed.
        MenuPicker::PathSet shown;
        MenuPicker::PathSet settings;
        MenuPicker::PathSet commands;
    };
    std::map<std::int32_t, StateItems> stateItems_;
    // Counts changes of `settings` and `commands` of any process.
    std::uint64_t stateVersion_ = 0;
    // The process and state version the row request's state sets were taken for.
    mutable std::optional<std::pair<std::int32_t, std::uint64_t>> rowStateKey_;
    // Learns the state items of a read of the process's menus.
    void learnStateItems(std::int32_t pid, const std::vector<MenuItemInfo>& items);
    // Notes the automatic picks of the row just published for the target.
    void noteShownPicks();
    // The last few resolved rows with what they were built from: switching back to an app whose
    // read, stores and context are unchanged reuses its row.
    struct RowMemo {
        std::uint64_t stamp;
        std::optional<std::string> bundleID;
        StripContext context;
        std::uint64_t storesVersion;
        std::uint64_t stateVersion;
        std::vector<StripButton> row;
    };
    std::vector<RowMemo> rowMemo_;
    // The menu picker's request, kept with a copy of the items from one row to the next so that
    // a rebuild does not copy the scan; `rowItemsStamp_` names the read the copy came from.
    mutable MenuPicker::RowRequest rowRequest_;
    mutable std::optional<std::uint64_t> rowItemsStamp_;
    std::vector<WorkspaceEvents::ObserverId> observers_;
    std::optional<Screens::ObserverId> screensObserver_;
    // Counts scans started; a scan's answer applies only while it is the newest.
    std::uint64_t scanGeneration_ = 0;
    Timer trustTimer_;
    AccessHealth health_;
    Published<std::optional<bool>> approvalsKept_;
    Published<std::vector<NotchApp>> notchApps_;
    Published<std::vector<PlacementScreen>> notchScreens_;
    std::optional<std::set<ButtonHotKeyCandidate::Binding>> hotKeyBindings_;
    std::unique_ptr<PersistenceQueue> persistence_;
};

}  // namespace vz
