#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/Clock.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Point.hpp"
#include "core/base/Subscription.hpp"
#include "core/design/Glass.hpp"
#include "core/panel/PlacementScreen.hpp"
#include "core/search/MenuSearchState.hpp"
#include "platform/api/DisplaySettings.hpp"
#include "platform/api/LanguageModel.hpp"
#include "platform/api/RunningApplications.hpp"
#include "platform/api/Screens.hpp"
#include "platform/api/Workspace.hpp"
#include "platform/api/WorkspaceEvents.hpp"

class QKeyEvent;

namespace vz {

class PanelFollower;
class PanelKeyMonitor;

class StripModel;
class SearchPanel;
class MenuSearchView;

// The search panel: find a command in the menus of the app in front by typing, and pin it to
// the strip for that app or for every app. The controller reads the front app's menus through
// the strip model, shows the panel next to the strip band on the screen under the pointer, turns
// Return, Enter, Escape and the arrow keys into search actions, records successful pins in the
// usage log, and on closing gives the keyboard back to the app that was in front when the search
// began. The panel, its view and the search state are made once and kept; closing only hides
// the panel.
//
// A main-thread object. The functions it hands to the panel, the search state and the menu read
// do nothing once it is gone.
class SearchPanelController {
  public:
    // What the controller stands on besides the strip model. The loop and clock must outlive
    // it; absent optional services (null) are left out.
    struct Services {
        MainLoop& loop;
        const Clock& clock;
        // The app in front and the running apps.
        std::shared_ptr<WorkspaceEvents> workspaceEvents;
        // Brings an app back to the front.
        std::shared_ptr<Workspace> workspace;
        // This process, and whether an app still runs.
        std::shared_ptr<const RunningApplications> applications;
        // The displays; none: the panel opens where it was.
        std::shared_ptr<Screens> screens{};
        // Appearance, contrast and accent; none: light, standard contrast, no accent.
        std::shared_ptr<DisplaySettings> display{};
        // The on-device language model; none: the assist is off.
        std::shared_ptr<LanguageModel> languageModel{};
    };

    SearchPanelController(std::shared_ptr<StripModel> model, Services services);
    ~SearchPanelController();
    SearchPanelController(const SearchPanelController&) = delete;
    SearchPanelController& operator=(const SearchPanelController&) = delete;

    // Opens the panel over the front app's menus once they are read; a beep when they cannot
    // be. Nothing while the panel is open or an opening is pending.
    void showSearchPanel();
    // Closes the panel (and cancels a pending opening); with `reactivate`, the app that was in
    // front when the search began comes back to the front, unless it has quit.
    void closeSearchPanel(bool reactivate);
    bool isOpen() const { return isOpen_; }
    bool isOpening() const { return opening_; }

    // Told true when the panel opens (before it is placed and shown), false after it was hidden.
    std::function<void(bool)> onOpenChanged;
    // The top of the strip band on a screen, when the strip is (or would open) at its bottom.
    std::function<std::optional<double>(const PlacementScreen&)> stripBandTop =
        [](const PlacementScreen&) { return std::nullopt; };

    // The desktop as the controller sees it; each has a working default and tests replace them.
    // The pointer, in global screen coordinates (y up); none when unknown.
    std::function<std::optional<Point>()> pointerLocation;
    // The alert sound.
    std::function<void()> beep;
    // Whether this application is still the active one.
    std::function<bool()> applicationIsActive;

    // The keys while the panel is open: Return and keypad Enter pin the selection (for every app
    // with Command), Escape closes, Up and Down move the selection. Other keys, and keys for
    // other windows, go on unchanged (false).
    bool handleKey(std::uint16_t keyCode, std::uint64_t flags);
    // The panel lost the keyboard focus.
    void panelResignedKey();

    MenuSearchState& state() { return *state_; }
    SearchPanel& panel() { return *panel_; }
    MenuSearchView& view() { return *view_; }
    // The app remembered when the opening began.
    const std::optional<RunningApplication>& previousApp() const { return previousApp_; }
    // The surroundings the view is drawn in now.
    DesignTokens::Glass::Environment environment() const;

  private:
    template <class Fn>
    auto guarded(Fn fn) {
        return lifetime_.guard(std::move(fn));
    }

    void installFunctions();
    void present(SearchSnapshot snapshot);
    void position();
    void followPreferredSize();
    void applyAppearance(const DesignTokens::Glass::Environment& environment);
    PinOutcome pin(const SearchResult& result, PinScope scope);
    bool isPinned(const SearchResult& result, PinScope scope) const;
    // Qt's global coordinates are top left down; ours bottom left up, on the main screen.
    double mainScreenHeight() const;

    Lifetime lifetime_;
    std::shared_ptr<StripModel> model_;
    Services services_;
    std::unique_ptr<MenuSearchState> state_;
    std::unique_ptr<SearchPanel> panel_;
    MenuSearchView* view_ = nullptr;
    std::unique_ptr<PanelKeyMonitor> keyMonitor_;
    bool monitoring_ = false;
    bool observingResign_ = false;
    std::optional<RunningApplication> previousApp_;
    bool opening_ = false;
    std::uint64_t openGeneration_ = 0;
    bool isOpen_ = false;
    // Follows the strip's theme and the display settings (made last, let go first).
    std::unique_ptr<PanelFollower> appearance_;
};

}  // namespace vz
