// The delegate's strip and search commands, its hot keys, its reaction to preference changes and
// its suggestion hooks.
#include "app/AppDelegate.hpp"
#include "app/CheatSheetController.hpp"
#include "app/DesktopBackend.hpp"
#include "app/SearchPanelController.hpp"
#include "app/StripPanelControl.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/strip/StripModel.hpp"
#include "core/suggestions/ShortcutCoach.hpp"

namespace vz {

void AppDelegate::hideStrip() {
    requireMainThread(services_.loop, "AppDelegate::hideStrip");
    if (strip_) {
        strip_->hide();
    }
}

// While the search panel is open a call closes it, so repeated calls alternate between opening and
// closing.
void AppDelegate::toggleSearch() {
    requireMainThread(services_.loop, "AppDelegate::toggleSearch");
    if (search_ && search_->isOpen()) {
        search_->closeSearchPanel(true);
        return;
    }
    openSearch();
}

void AppDelegate::syncSearchOpen() {
    if (!strip_) {
        return;
    }
    // The strip counts search as open when either the search panel or the cheat sheet is open; the
    // cheat sheet's openChanged signal calls this.
    strip_->setSearchOpen((search_ && search_->isOpen()) || (cheatSheet_ && cheatSheet_->isOpen()));
}

void AppDelegate::numberKeyPressed(const std::optional<std::string>& shownID) {
    // Ignored unless the strip exists and is open and an ID was given; e.g. a number key pressed
    // while the strip is hidden does nothing.
    if (!strip_ || !model_ || !strip_->isOpen() || !shownID) {
        return;
    }
    // The strip's hide controller hears of the use before the button is pressed.
    strip_->handleHideEvent(HideController::Event::used());
    model_->pressButton(*shownID);
}

// ---- The cheat sheet -------------------------------------------------------------------

void AppDelegate::makeCheatSheet() {
    // desktop_ is dereferenced without a check, so it must be set before this runs.
    DesktopBackend& d = *desktop_;
    // Every callback below holds only a weak pointer; once the delegate is gone they answer
    // nullopt or false, or do nothing.
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    cheatSheet_ = std::make_shared<CheatSheetController>(
        model_, CheatSheetController::Services{
                    .loop = services_.loop,
                    .clock = services_.clock,
                    .workspaceEvents = d.workspaceEvents,
                    .workspace = d.workspace,
                    .applications = d.accessibility.applications,
                    .modifiers = d.modifiers,
                    .mouseEvents = d.mouseEvents,
                    .secureInput = d.secureInput,
                    .screens = d.screens,
                    .display = displaySettings_,
                    .compositor = d.compositor,
                    .primaryOrigin = d.primaryOrigin(),
                });
    // Replaces the sheet's default screen, its placement's main screen, with the strip's placement
    // screen; with no strip it gives nullopt and the sheet is not moved.
    cheatSheet_->screen = [weak]() -> std::optional<PlacementScreen> {
        if (auto self = weak.lock(); self && self->strip_) {
            return self->strip_->placementScreen();
        }
        return std::nullopt;
    };
    // Lets the sheet keep clear of the strip band on the chosen screen.
    cheatSheet_->stripBandTop = [weak](const PlacementScreen& screen) -> std::optional<double> {
        if (auto self = weak.lock(); self && self->strip_) {
            return self->strip_->stripBandTop(screen);
        }
        return std::nullopt;
    };
    cheatSheet_->mayOpen = [weak] {
        auto self = weak.lock();
        // The sheet may not open while the search panel is open, nor after the delegate is gone.
        return self && !(self->search_ && self->search_->isOpen());
    };
    // Each opening or closing of the sheet updates the strip's search state.
    QObject::connect(cheatSheet_.get(), &CheatSheetController::openChanged, [weak](bool) {
        if (auto self = weak.lock()) {
            self->syncSearchOpen();
        }
    });
    // Without a pointer service pointerLocation stays unset, and the sheet records no pointer
    // position when it opens.
    if (auto pointer = d.pointer) {
        cheatSheet_->pointerLocation = [pointer]() -> std::optional<Point> {
            const ScreenPoint p = pointer->location();
            return Point{p.x, p.y};
        };
    }
    // Repeating the constructor's call is harmless, since refreshMonitors returns at once when
    // nothing changed.
    cheatSheet_->refreshMonitors();
}

// ---- Hot keys and preferences ------------------------------------------------------------

bool AppDelegate::registerToggleHotKey() {
    // Returning false counts as a refusal in preferencesChanged, which then restores the old key.
    if (!model_ || !hotKeys_) {
        return false;
    }
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // Each registration replaces the action, so only one toggle action exists at a time.
    hotKeys_->toggleAction = [weak] {
        if (auto self = weak.lock()) {
            self->toggleStrip();
        }
    };
    return hotKeys_->registerSlot(HotKeyCenter::Slot::toggle, model_->prefs()->hotKey);
}

bool AppDelegate::registerSearchHotKey() {
    if (!model_ || !hotKeys_) {
        return false;
    }
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    hotKeys_->searchAction = [weak] {
        if (auto self = weak.lock()) {
            self->toggleSearch();
        }
    };
    return hotKeys_->registerSlot(HotKeyCenter::Slot::search, model_->prefs()->searchHotKey);
}

void AppDelegate::preferencesChanged(const StripPreferences& old, const StripPreferences& now) {
    // A refused key is put back into the preferences, which calls this again with the roles
    // swapped; that call registers the old key again but never puts anything back itself, so a
    // desktop that refuses every key cannot make the two calls chase each other for ever.
    const bool reverting = revertingHotKeys_;
    // Starts as the new preferences so that only refused keys are reverted.
    StripPreferences restored = now;
    bool restore = false;
    // e.g. a new toggle key refused outside a revert puts the old key into restored and marks it
    // for restoring; inside a revert a refusal is left alone.
    if (!(old.hotKey == now.hotKey) && !registerToggleHotKey() && !reverting) {
        restored.hotKey = old.hotKey;
        restore = true;
    }
    if (!(old.searchHotKey == now.searchHotKey) && !registerSearchHotKey() && !reverting) {
        restored.searchHotKey = old.searchHotKey;
        restore = true;
    }
    if (restore) {
        // The flag is set only for the duration of setPrefs, so only a call made from within it
        // sees reverting as true.
        revertingHotKeys_ = true;
        model_->setPrefs(restored);
        revertingHotKeys_ = false;
    }
    const HideTiming before = old.hideTiming();
    const HideTiming after = now.hideTiming();
    // The strip gets new hide timing only when it differs from the old.
    if (!(before == after) && strip_) {
        strip_->setHideTiming(after);
    }
}

// ---- Suggestions ---------------------------------------------------------------------------

SuggestGate AppDelegate::suggestGate(bool forTip) const {
    SuggestGate gate;
    if (!model_) {
        // With no model every field keeps its default.
        return gate;
    }
    const StripPreferences& prefs = model_->prefs().get();
    // Tips are gated by shortcutTips, everything else by suggestions.
    gate.enabled = forTip ? prefs.shortcutTips : prefs.suggestions;
    // A meeting counts only when one exists and its call holds a value.
    gate.meeting = model_->meeting() != nullptr && model_->meeting()->call.get().has_value();
    gate.secureInput =
        desktop_ && desktop_->secureInput && desktop_->secureInput->isSecureEventInputEnabled();
    gate.cheatSheetOpen = cheatSheet_ && cheatSheet_->isOpen();
    return gate;
}

void AppDelegate::offerSuggestion(const MenuItemInfo& item, const std::string& bundleID) {
    // The suggestions preference is checked here before any gate is built.
    if (!model_ || !strip_ || !model_->prefs()->suggestions) {
        return;
    }
    const SuggestGate gate = suggestGate(false);
    if (auto suggestion =
            model_->suggestionAfterSearchRun(item, bundleID, gate, services_.clock.now())) {
        // Whether the card adds the suggestion on its own follows autoAddSuggestions.
        strip_->openSuggestionCard(*suggestion, model_->prefs()->autoAddSuggestions);
    }
}

void AppDelegate::offerTip(const std::vector<std::string>& path, const std::string& bundleID) {
    if (!model_ || !strip_) {
        return;
    }
    const auto& target = model_->target().get();
    // Tips are offered only for the app the model targets; a path from any other bundle is
    // dropped.
    if (!target || target->bundleID != bundleID) {
        return;
    }
    SuggestionCenter* suggest = model_->suggest();
    if (suggest == nullptr) {
        return;
    }
    // The usage key pairs the bundle ID with the unquoted menu path.
    const UsageItemKey key{bundleID, MenuPicker::unquotedPath(path)};
    if (auto tip = ShortcutCoach::tip(key, target->name, suggest->log, suggest->state.get(),
                                      model_->prefs()->shortcutTips, suggestGate(true),
                                      services_.clock.now())) {
        // Tips are always opened without being added automatically.
        strip_->openSuggestionCard(*tip, false);
    }
}

}  // namespace vz
