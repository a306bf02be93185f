/*
 * Keeps the strip's state on the main thread: the constructor loads every store from the defaults,
 * and the model holds the published preferences, pins, commands, app sets, target, menu items,
 * context and notice, rebuilding the row when one that feeds it changes. Most setters compare
 * before storing, so an unchanged value causes no rebuild. Changes to commands, pins or app sets
 * bump storesVersion_ and re-derive the button hot key bindings. Callbacks handed to the live
 * controls and meeting detection are wrapped by guarded and cleared in the destructor. Visibility
 * and pointer changes decide when the selection context is probed or applied, and rowState picks
 * what the strip shows.
 */
#include "core/strip/StripModel.hpp"

#include "core/base/Text.hpp"
#include "core/commands/CustomActionPerformer.hpp"
#include "core/configuration/AppSetMigration.hpp"
#include "core/configuration/CustomActionStore.hpp"
#include "core/configuration/SettingsStore.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/panel/SparseMenuHint.hpp"
#include "core/panel/StripMetrics.hpp"

namespace vz {

namespace {

bool isNightTerminal(const StripPreferences& prefs) {
    return prefs.theme.style == StripTheme::Style::nightTerminal;
}

}  // namespace

StripModel::StripModel(Dependencies dependencies)
    : loop_(dependencies.loop),
      clock_(dependencies.clock),
      defaults_(dependencies.defaults),
      reader_(std::move(dependencies.reader)),
      applications_(std::move(dependencies.applications)),
      workspace_(std::move(dependencies.workspace)),
      opener_(std::move(dependencies.opener)),
      screens_(std::move(dependencies.screens)),
      symbols_(std::move(dependencies.symbols)),
      icons_(std::move(dependencies.icons)),
      hotKeys_(dependencies.hotKeys),
      contextProbe_(std::move(dependencies.contextProbe)),
      textWidth_(std::move(dependencies.textWidth)),
      makeSuggestions_(std::move(dependencies.suggestions)),
      ownBundleID_(std::move(dependencies.ownBundleID)),
      makePerformer_(std::move(dependencies.performer)),
      accessibility_(std::move(dependencies.accessibility)),
      process_(std::move(dependencies.process)),
      live_(std::move(dependencies.live)),
      meeting_(std::move(dependencies.meeting)),
      persistence_(std::move(dependencies.persistence)) {
    requireMainThread(loop_, "StripModel");
    if (!textWidth_) {
        // A fallback that ignores the font and allows 8.5 per grapheme, so "abc" measures 25.5.
        textWidth_ = [](std::string_view text, const StripMetrics::Font&) {
            return 8.5 * static_cast<double>(Text::graphemeCount(text));
        };
    }
    if (!persistence_) {
        // suggest() dereferences persistence_, so a standard queue is made when none was supplied.
        persistence_ = std::make_unique<PersistenceQueue>(PersistenceQueue::standardLabel, 0);
    }

    // The stores, in this order: preferences, pins, pause, custom commands, app sets (with their
    // one-time preset refresh), button hot keys.
    StripPreferences loaded = SettingsStore::load(defaults_);
    prefs_.set(loaded);
    // Both start equal, so updateShownPrefs sees no change until setPrefs stores a different
    // value.
    shownPrefs_.set(loaded);
    pins_.set(PinStore::load(defaults_));
    pause_.set(StripPause::load(defaults_));
    actions_.set(CustomActionStore::load(defaults_));
    appSets_.set(AppSetMigration::run(defaults_));
    buttonHotKeys_.set(ButtonHotKeyStore::load(defaults_));

    // With startsTrusted the reader is not asked at all.
    isTrusted_.set(dependencies.startsTrusted ? true : reader_->isTrusted());
    // Set before the first rebuildRow, so the first row already uses the theme's label style.
    StripMetrics::monospacedLabels = isNightTerminal(loaded);

    if (live_) {
        live_->onAvailabilityChanged = guarded([this] { rebuildRow(); });
        live_->pressMenuItem =
            guarded([this](const std::vector<std::string>& path, const std::string& title) {
                pressLiveMenuItem(path, title);
            });
    }
    if (meeting_) {
        meeting_->setBrowserMeetings(loaded.browserMeetings);
        // applyMeetingSwitch does nothing when meeting detection is already in that state.
        applyMeetingSwitch(loaded.meetingMode);
        meeting_->onCallChanged = guarded([this] { rebuildRow(); });
        meeting_->onNotice = guarded([this](const std::string& text) {
            notice_.setIfChanged(text);
            clearNoticeExtras();
        });
    }

    // The row is built only after every store and the trust state are loaded; the suggestion
    // center is created last.
    rebuildRow();
    installObservers();
    startTrustTimer();
    refreshHotKeyBindings();
    suggest();
}

StripModel::~StripModel() {
    // The callbacks installed in the constructor are cleared, so the live and meeting objects no
    // longer hold ones bound to this model.
    removeObservers();
    if (live_) {
        live_->onAvailabilityChanged = nullptr;
        live_->pressMenuItem = nullptr;
    }
    if (meeting_) {
        meeting_->onCallChanged = nullptr;
        meeting_->onNotice = nullptr;
    }
}

std::int32_t StripModel::ownPid() const {
    // 0 stands for "no pid" when there is no applications service.
    return applications_ ? applications_->currentProcessIdentifier() : 0;
}

// ---- Published setters ---------------------------------------------------------------------

void StripModel::setItems(std::vector<MenuItemInfo> items) {
    // Every call takes a fresh stamp, even when the items turn out unchanged.
    publishItems(std::move(items), nextStamp_++);
}

void StripModel::publishItems(std::vector<MenuItemInfo> items, std::uint64_t stamp) {
    if (items == items_.get()) {
        // Unchanged items still record the stamp, so itemsStamp_ follows the latest publication
        // without a rebuild.
        itemsStamp_ = stamp;
        return;
    }
    items_.set(std::move(items));
    itemsStamp_ = stamp;
    rebuildRow();
    refreshLive();
}

void StripModel::setActions(std::vector<CustomAction> actions) {
    if (!actions_.setIfChanged(std::move(actions))) {
        return;
    }
    ++storesVersion_;
    rebuildRow();
    // The hot key candidates are derived from commands, pins and app sets together, so each of
    // these three setters refreshes the bindings.
    refreshHotKeyBindings();
}

void StripModel::setPins(PinStore pins) {
    if (!pins_.setIfChanged(std::move(pins))) {
        return;
    }
    ++storesVersion_;
    rebuildRow();
    refreshHotKeyBindings();
}

void StripModel::setAppSets(AppSetStore sets) {
    if (!appSets_.setIfChanged(std::move(sets))) {
        return;
    }
    ++storesVersion_;
    rebuildRow();
    refreshHotKeyBindings();
}

void StripModel::setButtonHotKeys(ButtonHotKeyStore store) {
    if (!buttonHotKeys_.setIfChanged(std::move(store))) {
        return;
    }
    // Changed keys leave the candidates as they are; they only need applying again for the app in
    // front.
    applyButtonHotKeysForFrontmost();
}

void StripModel::setPause(StripPause pause) {
    if (!pause_.setIfChanged(std::move(pause))) {
        return;
    }
    // The pause is saved only when it actually changed.
    pause_->save(defaults_);
}

// ---- Preferences ---------------------------------------------------------------------------

bool StripModel::suggestionsEnabled() const {
    // The suggestion center stays enabled while either suggestions or shortcut tips are on.
    return prefs_->suggestions || prefs_->shortcutTips;
}

void StripModel::applyMeetingSwitch(bool on) {
    // Nothing happens when the switch already matches, so a setPrefs that leaves meetingMode alone
    // does not restart polling.
    if (!meeting_ || meeting_->enabled == on) {
        return;
    }
    meeting_->enabled = on;
    if (!on) {
        // Turning Chrome's accessibility support back off messages Chrome: not on the main
        // thread.
        meeting_->stopBrowserMeetingsInBackground();
    }
    meeting_->refreshPolling();
}

void StripModel::setPrefs(StripPreferences prefs) {
    if (prefs == prefs_.get()) {
        return;
    }
    // The old value is copied before set replaces it; `now` refers to the stored value.
    const StripPreferences old = prefs_.get();
    prefs_.set(std::move(prefs));
    const StripPreferences& now = prefs_.get();
    SettingsStore::save(now, defaults_);
    if (meeting_) {
        meeting_->setBrowserMeetings(now.browserMeetings);
    }
    applyMeetingSwitch(now.meetingMode);
    // When either kind is toggled, the center's flag follows, and a card of a kind now off is
    // dismissed; turning tips off while a tip shows dismisses it, while a suggestion card stays.
    if (old.suggestions != now.suggestions || old.shortcutTips != now.shortcutTips) {
        if (SuggestionCenter* center = suggest()) {
            center->enabled = suggestionsEnabled();
            if (center->card.get()) {
                const bool kindOn =
                    center->card.get()->isTip() ? now.shortcutTips : now.suggestions;
                if (!kindOn) {
                    center->dismiss();
                }
            }
        }
    }
    if (onPreferencesChanged) {
        onPreferencesChanged(old, now);
    }
    updateShownPrefs();
    // Context buttons turned on or off need a fresh probe of what is selected.
    if (old.contextButtons != now.contextButtons) {
        requestContextProbe();
    }
    // Live controls and meeting mode change what the row holds, so only those two force a rebuild
    // here.
    if (old.liveControls != now.liveControls || old.meetingMode != now.meetingMode) {
        rebuildRow();
    }
}

void StripModel::updateShownPrefs() {
    if (shownPrefs_.get() == prefs_.get()) {
        return;
    }
    const StripTheme oldTheme = shownPrefs_->theme;
    shownPrefs_.set(prefs_.get());
    // Only a theme change can matter, and it rebuilds only when the label style flips; switching
    // between two themes that are not nightTerminal rebuilds nothing.
    if (oldTheme == shownPrefs_->theme) {
        return;
    }
    const bool monospaced = isNightTerminal(shownPrefs_.get());
    const bool flipped = StripMetrics::monospacedLabels != monospaced;
    StripMetrics::monospacedLabels = monospaced;
    if (flipped) {
        rebuildRow();
    }
}

SuggestionCenter* StripModel::suggest() {
    // The factory runs at most once, even when it returns null; later calls then return null.
    if (!suggestBuilt_) {
        suggestBuilt_ = true;
        if (makeSuggestions_) {
            suggest_ = makeSuggestions_(defaults_, *persistence_, suggestionsEnabled());
        }
    }
    return suggest_.get();
}

// ---- Button hot keys -------------------------------------------------------------------------

std::vector<ButtonHotKeyCandidate> StripModel::hotKeyCandidates() const {
    return ButtonHotKeyCandidate::all(actions_.get(), pins_.get(), appSets_.get());
}

void StripModel::refreshHotKeyBindings() {
    const auto candidates = hotKeyCandidates();
    auto bindings = ButtonHotKeyCandidate::bindings(candidates);
    // The first call always proceeds, since no bindings are recorded yet.
    if (hotKeyBindings_ && *hotKeyBindings_ == bindings) {
        return;
    }
    hotKeyBindings_ = std::move(bindings);
    ButtonHotKeyStore pruned = buttonHotKeys_.get();
    // Keys whose target is no longer a candidate are dropped, such as keys of a deleted command.
    pruned.prune([&](const ButtonHotKey& key) {
        return ButtonHotKeyCandidate::find(key.target, candidates).has_value();
    });
    // Both branches apply the keys once: directly when nothing was pruned, otherwise through
    // setButtonHotKeys, which sees a changed store.
    if (pruned == buttonHotKeys_.get()) {
        applyButtonHotKeysForFrontmost();
        return;
    }
    pruned.save(defaults_);
    setButtonHotKeys(std::move(pruned));
}

void StripModel::applyButtonHotKeysForFrontmost() {
    auto front = workspace_ ? workspace_->frontmostApplication() : std::nullopt;
    if (!front) {
        applyButtonHotKeys(std::nullopt, std::nullopt);
        return;
    }
    applyButtonHotKeys(front->processIdentifier, front->bundleIdentifier);
}

void StripModel::applyButtonHotKeys(std::optional<std::int32_t> pid,
                                    const std::optional<std::string>& bundleID) {
    std::optional<std::string> front = bundleID;
    // The model's own process in front is treated as no app in front.
    if (pid && *pid == ownPid()) {
        front.reset();
    }
    const auto candidates = hotKeyCandidates();
    // A command with no candidate gets no scope; otherwise the scope is the candidate's bundle id.
    auto wanted = buttonHotKeys_->wanted(front, [&](const UUID& id) -> ButtonTarget::Scope {
        auto candidate = ButtonHotKeyCandidate::find(ButtonTarget::action(id), candidates);
        if (!candidate) {
            return std::nullopt;
        }
        return candidate->bundleID;
    });
    // Without a hot key center the wanted keys are worked out and dropped.
    if (hotKeys_) {
        hotKeys_->buttonWanted = std::move(wanted);
        hotKeys_->syncButtonKeys();
    }
}

// ---- Visibility, pointer, context ------------------------------------------------------------

void StripModel::setVisible(bool visible) {
    const bool wasVisible = isVisible_;
    isVisible_ = visible;
    // Only a hidden-to-visible change goes on; showing an already visible strip returns here.
    if (wasVisible || !visible) {
        return;
    }
    // A context from before the strip was hidden is dropped, so its buttons are not shown when the
    // strip appears.
    pendingContext_.reset();
    if (!context_->isNone()) {
        setContext(StripContext::none());
    }
    if (live_) {
        live_->collapse();
    }
    // With no app in front (every window minimised, the desktop itself focused) the strip
    // shows that there is no app, never the buttons of the app that was in front last; the
    // next activation brings a target back.
    if (workspace_ && target_.get() && !holdsTargetForSelfTest &&
        !workspace_->frontmostApplication()) {
        targetIcon_.reset();
        target_.set(std::nullopt);
        if (!items_->empty()) {
            items_.set({});
        }
        // The stamp goes back to 0 along with the cleared items.
        itemsStamp_ = 0;
        rebuildRow();
        refreshLive();
    }
    // The scan, the live refresh and the context probe run on every showing, with or without a
    // target.
    scan(false);
    refreshLive();
    requestContextProbe();
}

void StripModel::setPointerInside(bool inside) {
    const bool wasInside = pointerInside_;
    pointerInside_ = inside;
    // Only leaving the strip applies a context that arrived while the pointer was inside.
    if (!wasInside || inside || !pendingContext_) {
        return;
    }
    // Copied before the reset empties the optional.
    StripContext pending = *pendingContext_;
    pendingContext_.reset();
    if (pending != context_.get()) {
        setContext(pending);
    }
}

void StripModel::setContext(StripContext context) {
    if (context_.setIfChanged(context)) {
        rebuildRow();
    }
}

StripModel::RowState StripModel::rowState() const {
    // Checked in this order: untrusted, no target, buttons, reading, empty; buttons win over a
    // read still in progress.
    if (!isTrusted_.get()) {
        return {RowState::Kind::untrusted, {}};
    }
    if (!target_.get()) {
        return {RowState::Kind::noTarget, {}};
    }
    if (!buttons_->empty()) {
        return {RowState::Kind::buttons, buttons_.get()};
    }
    if (isReading_.get()) {
        return {RowState::Kind::reading, {}};
    }
    return {RowState::Kind::empty, {}};
}

void StripModel::refreshLive() {
    // Live controls are refreshed only while the strip is visible; setVisible refreshes them on
    // showing.
    if (!isVisible_ || !live_) {
        return;
    }
    live_->refresh(target_.get() ? target_.get()->bundleID : std::nullopt, items_.get());
}

// ---- Notice ----------------------------------------------------------------------------------

void StripModel::clearNoticeExtras() {
    // Each extra is set only when present, so an absent one is not published again.
    if (noticeEditAction_.get()) {
        noticeEditAction_.set(std::nullopt);
    }
    if (noticeLink_.get()) {
        noticeLink_.set(std::nullopt);
    }
}

void StripModel::openNoticeLink() {
    if (!noticeLink_.get() || !opener_) {
        return;
    }
    // A page that cannot be opened is told in the notice, as a link command's is. The answer may
    // come on any thread, also after the model is gone.
    auto tell = guarded([this](const std::string& reason) {
        notice_.set(CustomActionPerformer::linkFailedText(SparseMenuHint::linkName, reason));
        clearNoticeExtras();
    });
    // A success needs nothing; a failure is posted to the loop, so tell runs there with the error
    // text as its reason.
    opener_->openURL(*noticeLink_.get(), [&loop = loop_, tell](Expected<void, std::string> opened) {
        if (!opened) {
            loop.post([tell, reason = opened.error()]() mutable { tell(reason); });
        }
    });
}

}  // namespace vz
