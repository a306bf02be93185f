#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/KeyPanelController.hpp"
#include "core/base/Subscription.hpp"
#include "core/cheatsheet/CheatSheetState.hpp"
#include "core/cheatsheet/CheatSheetTrigger.hpp"

namespace vz {

class CheatSheetView;

// The cheat sheet: hold Command (Ctrl here) for a second, or tap it twice, over any app and a
// sheet of that app's menu commands with their shortcuts fades in. The controller watches the
// modifier keys and the other input system-wide, feeds the gesture and its hold timer, tests the
// gate when the gesture completes, reads the front app's menus through the strip model and shows
// the sheet in a key panel like the search's, placed clear of the strip band. While the sheet
// is open it handles the keys (run, add, pin, filter, move, close) and closes on Command's
// release after a hold that did not use the sheet, Escape, a click outside, a run or the loss of
// the keyboard when this application is no longer active. Runs, adds and pins go to the strip
// model. The panel, its view and the state are made once and kept.
//
// A main-thread object. The functions it hands to the monitors, the panel, the state and the
// menu read do nothing once it is gone.
class CheatSheetController final : public KeyPanelController {
    Q_OBJECT
  public:
    // It uses the loop, the clock, the app in front, the activation, the running apps and the
    // modifier monitor, and the optional mouse monitors, secure input, displays, display
    // settings, compositor and main display's Qt origin.
    using Services = PanelServices;
    // The start of a gesture during which other input is forgiven, and the gesture length taken
    // when its start is unknown (seconds).
    static constexpr double gestureGrace = 0.05;
    static constexpr double unknownGestureLength = 0.95;

    CheatSheetController(std::shared_ptr<StripModel> model, Services services);
    ~CheatSheetController() override;
    CheatSheetController(const CheatSheetController&) = delete;
    CheatSheetController& operator=(const CheatSheetController&) = delete;

    // Watches the input while the trigger is not off and Accessibility access is granted, and
    // only then; an open sheet closes when the watching stops. Done at creation and whenever the
    // trigger's preference or the access changes.
    void refreshMonitors();
    // Closes the sheet and gives up an opening still reading the menus; with `reactivate`, the
    // app that was in front comes back to the front, unless it has quit.
    void close(bool reactivate);
    bool isMonitoring() const { return monitoring_; }

    // ---- The owner's functions ----------------------------------------------------------------

    // The screen to show on; by default the main screen.
    std::function<std::optional<PlacementScreen>()> screen;
    // Whether an opening may start (not while the search panel is open).
    std::function<bool()> mayOpen = [] { return true; };

    // The keys while the sheet is open (the home platform's key codes and event flags): Return
    // and keypad Enter run the selection (Shift pins it everywhere, Option adds it to the strip),
    // Tab goes to the filter, Escape closes, the arrows move the selection (Left and Right only
    // while the filter is empty). Other keys go on unchanged (false).
    bool handleKey(std::uint16_t keyCode, std::uint64_t flags) override;

    CheatSheetState& state() { return *state_; }
    CheatSheetView& view() { return *view_; }
    const CheatSheetTrigger& trigger() const { return trigger_; }
    bool openedByHold() const { return openedByHold_; }

  protected:
    void dismiss(bool reactivate) override { close(reactivate); }

  private:
    // Where the shown sheet is pinned: the y of its top edge and the x of its centre.
    struct Anchor {
        double top = 0;
        double midX = 0;
    };

    // The state and its view, made before the panel is made around the view.
    struct Parts {
        std::unique_ptr<CheatSheetState> state;
        CheatSheetView* view;
    };
    static Parts makeParts();
    CheatSheetController(std::shared_ptr<StripModel> model, const Services& services, Parts parts);

    void installFunctions();
    void modifierEvent(const ModifierMonitor::Event& event);
    void mouseDown(const MouseEventMonitor::MouseEvent& event, bool local);
    void handle(const CheatSheetEvent& event);
    bool gateAllows(double now) const;
    void open(bool byHold);
    void present();
    void place();
    void refit();
    void setFrame(const Anchor& anchor);
    void fadeIn();

    void run(const CheatSheetEntry& entry);
    CheatSheet::AddOutcome add(const CheatSheetEntry& entry);
    CheatSheet::AddOutcome pin(const CheatSheetEntry& entry);
    void recordUse(const CheatSheetEntry& entry, const std::optional<std::string>& bundleID);

    Services services_;
    std::unique_ptr<CheatSheetState> state_;
    CheatSheetView* view_;
    CheatSheetTrigger trigger_;

    bool monitoring_ = false;
    std::optional<ModifierMonitor::Token> modifierToken_;
    std::vector<MouseEventMonitor::Token> mouseTokens_;
    Timer holdTimer_;
    bool openedByHold_ = false;
    std::optional<Anchor> anchor_;
    bool trusted_ = false;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
