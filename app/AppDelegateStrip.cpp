// The delegate's strip and search commands, its hot keys, its reaction to preference changes and
// its suggestion hooks.
#include "app/AppDelegate.hpp"
#include "app/CheatSheetController.hpp"
#include "app/DesktopBackend.hpp"
#include "app/SearchPanelController.hpp"
#include "app/StripPanelController.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/strip/StripModel.hpp"
#include "core/suggestions/ShortcutCoach.hpp"

namespace vz {

void AppDelegate::hideStrip() {
    requireMainThread(services_.loop, "AppDelegate::hideStrip");
    if (strip) {
        strip->hide();
    }
}

void AppDelegate::toggleSearch() {
    requireMainThread(services_.loop, "AppDelegate::toggleSearch");
    if (search && search->isOpen()) {
        search->closeSearchPanel(true);
        return;
    }
    openSearch();
}

void AppDelegate::syncSearchOpen() {
    if (!strip) {
        return;
    }
    const bool open = (search && search->isOpen()) || (cheatSheet && cheatSheet->isOpen());
    if (open == strip->searchOpen) {
        return;
    }
    strip->searchOpen = open;
    strip->updateKeyMonitors();
    strip->updateClickOutsideMonitor();
}

void AppDelegate::numberKeyPressed(int index) {
    if (!strip || !model || !strip->isShown() || strip->isHiding()) {
        return;
    }
    strip->handleHideEvent(HideController::Event::used());
    model->pressButton(index);
}

// ---- The cheat sheet -------------------------------------------------------------------

void AppDelegate::makeCheatSheet() {
    DesktopBackend& d = *desktop;
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    cheatSheet = std::make_shared<CheatSheetController>(
        model, CheatSheetController::Services{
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
    cheatSheet->screen = [weak]() -> std::optional<PlacementScreen> {
        auto self = weak.lock();
        if (!self || !self->strip) {
            return std::nullopt;
        }
        const auto display =
            self->strip->isOpen() ? self->strip->currentScreen() : self->strip->openScreen();
        if (!display) {
            return std::nullopt;
        }
        return self->strip->placementScreen(*display);
    };
    cheatSheet->stripBandTop = [weak](const PlacementScreen& screen) -> std::optional<double> {
        if (auto self = weak.lock(); self && self->strip) {
            return self->strip->stripBandTop(screen);
        }
        return std::nullopt;
    };
    cheatSheet->mayOpen = [weak] {
        auto self = weak.lock();
        return self && !(self->search && self->search->isOpen());
    };
    QObject::connect(cheatSheet.get(), &CheatSheetController::openChanged, [weak](bool) {
        if (auto self = weak.lock()) {
            self->syncSearchOpen();
        }
    });
    if (auto pointer = d.pointer) {
        cheatSheet->pointerLocation = [pointer]() -> std::optional<Point> {
            const ScreenPoint p = pointer->location();
            return Point{p.x, p.y};
        };
    }
    cheatSheet->refreshMonitors();
}

// ---- Hot keys and preferences ------------------------------------------------------------

bool AppDelegate::registerToggleHotKey() {
    if (!model || !hotKeys) {
        return false;
    }
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    hotKeys->toggleAction = [weak] {
        if (auto self = weak.lock()) {
            self->toggleStrip();
        }
    };
    return hotKeys->registerSlot(HotKeyCenter::Slot::toggle, model->prefs()->hotKey);
}

bool AppDelegate::registerSearchHotKey() {
    if (!model || !hotKeys) {
        return false;
    }
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    hotKeys->searchAction = [weak] {
        if (auto self = weak.lock()) {
            self->toggleSearch();
        }
    };
    return hotKeys->registerSlot(HotKeyCenter::Slot::search, model->prefs()->searchHotKey);
}

void AppDelegate::preferencesChanged(const StripPreferences& old, const StripPreferences& now) {
    // A refused key is put back into the preferences, which calls this again with the roles
    // swapped; that call registers the old key again but never puts anything back itself, so a
    // desktop that refuses every key cannot make the two calls chase each other for ever.
    const bool reverting = revertingHotKeys_;
    StripPreferences restored = now;
    bool restore = false;
    if (!(old.hotKey == now.hotKey) && !registerToggleHotKey() && !reverting) {
        restored.hotKey = old.hotKey;
        restore = true;
    }
    if (!(old.searchHotKey == now.searchHotKey) && !registerSearchHotKey() && !reverting) {
        restored.searchHotKey = old.searchHotKey;
        restore = true;
    }
    if (restore) {
        revertingHotKeys_ = true;
        model->setPrefs(restored);
        revertingHotKeys_ = false;
    }
    const HideTiming before = old.hideTiming();
    const HideTiming after = now.hideTiming();
    if (!(before == after) && strip) {
        strip->hideRules.timing = after;
    }
}

// ---- Suggestions ---------------------------------------------------------------------------

SuggestGate AppDelegate::suggestGate(bool forTip) const {
    SuggestGate gate;
    if (!model) {
        return gate;
    }
    const StripPreferences& prefs = model->prefs().get();
    gate.enabled = forTip ? prefs.shortcutTips : prefs.suggestions;
    gate.meeting = model->meeting() != nullptr && model->meeting()->call.get().has_value();
    gate.secureInput =
        desktop && desktop->secureInput && desktop->secureInput->isSecureEventInputEnabled();
    gate.cheatSheetOpen = cheatSheet && cheatSheet->isOpen();
    // No settings window exists yet, so no strip editor can be in the way.
    gate.editorOpen = false;
    return gate;
}

void AppDelegate::offerSuggestion(const MenuItemInfo& item, const std::string& bundleID) {
    if (!model || !strip || !model->prefs()->suggestions) {
        return;
    }
    const SuggestGate gate = suggestGate(false);
    if (auto suggestion =
            model->suggestionAfterSearchRun(item, bundleID, gate, services_.clock.now())) {
        strip->openSuggestionCard(*suggestion, model->prefs()->autoAddSuggestions);
    }
}

void AppDelegate::offerTip(const std::vector<std::string>& path, const std::string& bundleID) {
    if (!model || !strip) {
        return;
    }
    const auto& target = model->target().get();
    if (!target || target->bundleID != bundleID) {
        return;
    }
    SuggestionCenter* suggest = model->suggest();
    if (suggest == nullptr) {
        return;
    }
    const UsageItemKey key{bundleID, MenuPicker::unquotedPath(path)};
    if (auto tip = ShortcutCoach::tip(key, target->name, suggest->log, suggest->state.get(),
                                      model->prefs()->shortcutTips, suggestGate(true),
                                      services_.clock.now())) {
        strip->openSuggestionCard(*tip, false);
    }
}

}  // namespace vz
