#pragma once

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
#include "core/cheatsheet/CheatSheetState.hpp"
#include "core/cheatsheet/CheatSheetTrigger.hpp"
#include "core/design/Glass.hpp"
#include "core/panel/PlacementScreen.hpp"
#include "platform/api/Compositor.hpp"
#include "platform/api/DisplaySettings.hpp"
#include "platform/api/ModifierMonitor.hpp"
#include "platform/api/MouseEventMonitor.hpp"
#include "platform/api/RunningApplications.hpp"
#include "platform/api/Screens.hpp"
#include "platform/api/SecureInput.hpp"
#include "platform/api/Workspace.hpp"
#include "platform/api/WorkspaceEvents.hpp"

namespace vz {

class PanelFollower;
class PanelKeyMonitor;

class StripModel;
class SearchPanel;
class CheatSheetView;

// The cheat sheet: hold Command (Ctrl here) for a second, or tap it twice, over any app and a
// sheet of that app's menu commands with their shortcuts fades in. The controller watches the
// modifier keys and the other input system-wide, feeds the gesture and its hold timer, tests the
// gate when the gesture completes, reads the front app's menus through the strip model and shows
// the sheet in the search panel's kind of panel, placed clear of the strip band. While the sheet
// is open it handles the keys (run, add, pin, filter, move, close) and closes on Command's
// release after a hold that did not use the sheet, Escape, a click outside, a run or the loss of
// the keyboard when this application is no longer active. Runs, adds and pins go to the strip
// model. The panel, its view and the state are made once and kept.
//
// A main-thread object. The functions it hands to the monitors, the panel, the state and the
// menu read do nothing once it is gone.
class CheatSheetController {
  public:
    // What the controller stands on besides the strip model. The loop and clock must outlive
    // it; absent optional services (null) are left out.
    struct Services {
        MainLoop& loop;
        const Clock& clock;
        // The app in front.
        std::shared_ptr<WorkspaceEvents> workspaceEvents;
        // Brings an app back to the front.
        std::shared_ptr<Workspace> workspace;
        // This process, and whether an app still runs.
        std::shared_ptr<const RunningApplications> applications;
        // The modifier keys and the times of other input; none: the sheet never opens.
        std::shared_ptr<ModifierMonitor> modifiers;
        // Clicks, to close on one outside the sheet.
        std::shared_ptr<MouseEventMonitor> mouseEvents{};
        // Whether a password field has the keyboard somewhere; none: never.
        std::shared_ptr<SecureInput> secureInput{};
        // The displays; none: the sheet opens where it was.
        std::shared_ptr<Screens> screens{};
        // Appearance, contrast, motion and accent; none: light, standard, full motion.
        std::shared_ptr<DisplaySettings> display{};
        // Whether windows can fade; none: they cannot, and the sheet shows at once.
        std::shared_ptr<Compositor> compositor{};
    };

    // How long the sheet fades in, and with reduced motion (seconds).
    static constexpr double fadeDuration = 0.15;
    static constexpr double reducedFadeDuration = 0.1;
    // The start of a gesture during which other input is forgiven, and the gesture length taken
    // when its start is unknown (seconds).
    static constexpr double gestureGrace = 0.05;
    static constexpr double unknownGestureLength = 0.95;

    CheatSheetController(std::shared_ptr<StripModel> model, Services services);
    ~CheatSheetController();
    CheatSheetController(const CheatSheetController&) = delete;
    CheatSheetController& operator=(const CheatSheetController&) = delete;

    // Watches the input while the trigger is not off and Accessibility access is granted, and
    // only then; an open sheet closes when the watching stops. Done at creation and whenever the
    // trigger's preference or the access changes.
    void refreshMonitors();
    // Closes the sheet and gives up an opening still reading the menus; with `reactivate`, the
    // app that was in front comes back to the front, unless it has quit.
    void close(bool reactivate);
    bool isOpen() const { return isOpen_; }
    bool isOpening() const { return opening_; }
    bool isMonitoring() const { return monitoring_; }

    // ---- The owner's functions ----------------------------------------------------------------

    // The screen to show on; by default the main screen.
    std::function<std::optional<PlacementScreen>()> screen;
    // The top of the strip band on a screen, when the strip is (or would open) at its bottom.
    std::function<std::optional<double>(const PlacementScreen&)> stripBandTop =
        [](const PlacementScreen&) { return std::nullopt; };
    // Whether an opening may start (not while the search panel is open).
    std::function<bool()> mayOpen = [] { return true; };
    // Told true when the sheet is shown and false when it closes.
    std::function<void(bool)> onOpenChanged;

    // ---- The desktop as the controller sees it (working defaults; tests replace them) ---------

    // The pointer, in global screen coordinates (y up); none when unknown.
    std::function<std::optional<Point>()> pointerLocation;
    // Whether this application is still the active one.
    std::function<bool()> applicationIsActive;

    // The keys while the sheet is open (the home platform's key codes and event flags): Return
    // and keypad Enter run the selection (Shift pins it everywhere, Option adds it to the strip),
    // Tab goes to the filter, Escape closes, the arrows move the selection (Left and Right only
    // while the filter is empty). Other keys go on unchanged (false).
    bool handleKey(std::uint16_t keyCode, std::uint64_t flags);
    // The panel lost the keyboard focus (looked at one turn later).
    void panelResignedKey();

    CheatSheetState& state() { return *state_; }
    SearchPanel& panel() { return *panel_; }
    CheatSheetView& view() { return *view_; }
    const CheatSheetTrigger& trigger() const { return trigger_; }
    // The app remembered when the opening began.
    const std::optional<RunningApplication>& previousApp() const { return previousApp_; }
    bool openedByHold() const { return openedByHold_; }
    // The surroundings the sheet is drawn in now.
    DesignTokens::Glass::Environment environment() const;

  private:
    // Where the shown sheet is pinned: the y of its top edge and the x of its centre.
    struct Anchor {
        double top = 0;
        double midX = 0;
    };

    template <class Fn>
    auto guarded(Fn fn) {
        return lifetime_.guard(std::move(fn));
    }

    void installFunctions();
    void modifierEvent(const ModifierMonitor::Event& event);
    void mouseDown(const MouseEventMonitor::MouseEvent& event, bool local);
    void handle(const CheatSheetEvent& event);
    void cancelOpening();
    bool gateAllows(double now) const;
    void open(bool byHold);
    void present();
    void place();
    void refit();
    void setFrame(const Anchor& anchor);
    void fadeIn();
    double mainScreenHeight() const;
    void applyAppearance(const DesignTokens::Glass::Environment& environment);

    void run(const CheatSheetEntry& entry);
    CheatSheet::AddOutcome add(const CheatSheetEntry& entry);
    CheatSheet::AddOutcome pin(const CheatSheetEntry& entry);
    void recordUse(const CheatSheetEntry& entry, const std::optional<std::string>& bundleID);

    Lifetime lifetime_;
    std::shared_ptr<StripModel> model_;
    Services services_;
    std::unique_ptr<CheatSheetState> state_;
    std::unique_ptr<SearchPanel> panel_;
    CheatSheetView* view_ = nullptr;
    CheatSheetTrigger trigger_;
    std::unique_ptr<PanelKeyMonitor> keyMonitor_;

    bool monitoring_ = false;
    std::optional<ModifierMonitor::Token> modifierToken_;
    std::vector<MouseEventMonitor::Token> mouseTokens_;
    bool keysMonitored_ = false;
    bool observingResign_ = false;
    Timer holdTimer_;
    Timer fade_;
    bool opening_ = false;
    std::uint64_t openGeneration_ = 0;
    std::optional<RunningApplication> previousApp_;
    bool openedByHold_ = false;
    std::optional<Anchor> anchor_;
    bool isOpen_ = false;
    bool trusted_ = false;
    std::vector<Subscription> subscriptions_;
    // Follows the strip's theme and the display settings (made last, let go first).
    std::unique_ptr<PanelFollower> appearance_;
};

}  // namespace vz
