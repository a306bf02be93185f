#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/StripPanelControl.hpp"
#include "core/base/Clock.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Point.hpp"
#include "core/base/Rect.hpp"
#include "core/base/Subscription.hpp"
#include "core/editing/StripEditKey.hpp"
#include "core/panel/DockSettings.hpp"
#include "core/panel/HideController.hpp"
#include "core/panel/KeepZone.hpp"
#include "core/panel/PlacementScreen.hpp"
#include "core/panel/StripLayerAnimation.hpp"
#include "core/panel/StripPosition.hpp"
#include "core/panel/StripScreenChoice.hpp"
#include "core/strip/PerfSignpost.hpp"
#include "core/suggestions/SuggestGate.hpp"
#include "core/suggestions/Suggestion.hpp"
#include "platform/api/ActiveSpaceEvents.hpp"
#include "platform/api/Compositor.hpp"
#include "platform/api/DisplaySettings.hpp"
#include "platform/api/MouseEventMonitor.hpp"
#include "platform/api/PointerLocation.hpp"
#include "platform/api/Screens.hpp"
#include "platform/api/WindowList.hpp"
#include "platform/api/WorkspaceEvents.hpp"

class QEvent;
class QObject;

namespace vz {

class FrameAnimator;
class HotKeyCenter;
class StripArranger;
class StripContainerView;
class StripFooterPill;
class StripModel;
class StripPanel;
class StripReorderOverlay;
class StripView;
class ThemedSurface;

// The one object that owns the strip on screen: the strip's window, the strip view and the
// footer pill in it, and the arranger's undo offer. It opens the strip (`show`) and closes it
// (`hide`) with their motions, keeps the window's frame in step with the row, the footer and the
// displays, polls the pointer for the notch and for leaving, turns clicks, keys and app switches
// into the hide rules' events, holds the keys that exist only while the strip is open (the digit
// keys, Escape, the edit keys, Return for a suggestion card), and shows suggestion cards.
//
// Geometry is in the home platform's screen coordinates (origin at the primary display's
// bottom-left corner, y up, points); only the window is placed in Qt's. Times are the clock's
// monotonic seconds, dates its wall clock.
//
// A main-thread object, made once at launch and kept for the life of the process. Every
// callback it hands out (to the window, the model, the arranger, the suggestion centre, timers,
// monitors and notices) does nothing once it is gone.
class StripPanelController final : public StripPanelControl {
  public:
    // What the controller stands on besides the strip model. The loop, the clock and the hot-key
    // centre must outlive it.
    struct Services {
        MainLoop& loop;
        const Clock& clock;
        HotKeyCenter& hotKeys;
        std::shared_ptr<Screens> screens;
        std::shared_ptr<PointerLocation> pointer;
        std::shared_ptr<MouseEventMonitor> mouse;
        // The windows on screen, for a full-screen window of the app in front; none: never.
        std::shared_ptr<WindowList> windows{};
        // The app in front (its process owns the covering window).
        std::shared_ptr<WorkspaceEvents> workspace{};
        // Switches of space; none: not followed.
        std::shared_ptr<ActiveSpaceEvents> spaces{};
        // Whether a compositor runs; none: never (the window is opaque and does not fade).
        std::shared_ptr<Compositor> compositor{};
        // Appearance, accent and the display options; none: light, no accent, motion on.
        std::shared_ptr<DisplaySettings> display{};
        // Where Qt places the primary display's top-left corner.
        QPoint primaryOrigin{};
    };

    // The strip's running open or close motion.
    struct RunningAnimation {
        // As started (its from-values are where it really started).
        StripLayerAnimation animation;
        std::uint64_t generation = 0;
        double started = 0;
        std::function<void()> done;
        // Perf-clock times of its frames, the first at its start.
        std::vector<double> frames;
        PerfSignpost::IntervalState signpost{};
        std::optional<double> firstShown;
        std::optional<double> fullyShown;
    };

    // Hover dwell, live-control idle collapse, keep-zone grace, footer gap.
    static constexpr double hoverDwell = 0.3;
    static constexpr double liveIdleCollapse = 4;
    static constexpr double keepZoneGrace = 12;
    static constexpr double footerGap = 4;
    // How long the row keeps still after the strip opened (with Reduce Motion).
    static constexpr double rowHoldAfterOpen = 0.32;
    static constexpr double rowHoldAfterOpenReduced = 0.2;
    // The second framing after a change of the displays.
    static constexpr double screenSettleDelay = 0.3;
    // The retry of digit keys another program held.
    static constexpr double digitRetryDelay = 0.5;
    // The slide of the opening, from above at the top (below at the bottom).
    static constexpr double openSlide = 6;
    // The answer when no display qualifies for the strip editor's width.
    static constexpr double noScreenMaxWidth = 840;
    // The priority of the suggestion card's announcement (medium).
    static constexpr int cardAnnouncementPriority = 50;
    static constexpr const char* tipKeysHint = " Return or Escape closes it.";
    static constexpr const char* cardKeysHint = " Return adds, Escape for not now.";

    // `showOnLaunch` keeps the strip up whatever its hide rules say; `openSearch` is the strip
    // view's search button.
    StripPanelController(std::shared_ptr<StripModel> model, bool showOnLaunch,
                         std::function<void()> openSearch, Services services);
    ~StripPanelController();
    StripPanelController(const StripPanelController&) = delete;
    StripPanelController& operator=(const StripPanelController&) = delete;

    // ---- Opening and closing -------------------------------------------------------------

    // Opens the strip on its display unless the app in front is switched off, the strip is
    // snoozed or the app covers the display (none of which holds while `keepVisible`). A forced
    // show (an explicit command) hides after the idle time, Escape or a click outside; an
    // unforced one (the notch, the launch switch) when the pointer leaves.
    void show(bool force) override;
    // Closes the strip (unless it is kept visible outside a perf run).
    void hide() override;
    // Lets the hide rules decide on an event; true when the strip hid.
    bool handleHideEvent(HideController::Event event) override;
    // Starts keyboard edit mode over the strip's buttons.
    void beginEditing() override;
    // Shows a suggestion after a run: a card under the strip, or with `autoAdd` (the user's
    // preference) a suggestion that replaces nothing is added at once with an undo offer.
    void openSuggestionCard(const Suggestion& suggestion, bool autoAdd);
    // Return, keypad Enter and the footer's add button on a card.
    void acceptCard();

    // Brings the digit keys, Escape, the edit keys and the mouse monitors in line with the state.
    void updateKeyMonitors();
    void updateClickOutsideMonitor();

    // ---- Displays ------------------------------------------------------------------------

    // The display the strip would open on, and the one it is (or was last) on.
    std::optional<ScreenDescription> openScreen() const;
    std::optional<ScreenDescription> currentScreen() const;
    // The top of a bottom strip's band on a display, when the strip is or would be there.
    std::optional<double> stripBandTop(const PlacementScreen& screen) const;
    // How wide the strip may be on the display it would open on (the strip editor's question).
    double maxWidthForOpenScreen(StripScreenChoice choice, StripPosition position) const;
    // A display as the panels place themselves on it.
    PlacementScreen placementScreen(const ScreenDescription& display) const;

    // ---- What the shell reads and writes ---------------------------------------------------

    bool isShown() const override { return shown_; }
    bool isHiding() const override { return isHiding_; }
    bool isOpen() const { return shown_ && !isHiding_; }
    // The strip stays open whatever its hide rules say (the show-on-launch switch, perf runs).
    bool keepVisible = false;
    bool keepsVisible() const override { return keepVisible; }
    HideController hideRules;
    // The menu search panel or the cheat sheet is open (the shell then updates the monitors).
    bool searchOpen = false;
    // Perf runs: hide() works although the strip is kept visible, and no strip key is held.
    bool perfForceHide = false;
    // Whether suggestion cards may stay now; none once the shell is gone.
    std::function<std::optional<SuggestGate>()> suggestGate;
    // Asks for an accessibility announcement: the text and its priority.
    std::function<void(const std::string&, int)> announce;
    // Opens the settings at the custom commands (the strip's notice action).
    std::function<void()> openCustomCommandSettings;

    // ---- Inspection ----------------------------------------------------------------------

    StripModel& model() const { return *model_; }
    StripPanel& panel() const { return *panel_; }
    StripView& view() const { return *view_; }
    StripContainerView& container() const { return *container_; }
    StripFooterPill& footer() const { return *footer_; }
    StripReorderOverlay& overlay() const { return *overlay_; }
    StripArranger& arranger() const { return *arranger_; }
    FrameAnimator& animator() const { return *animator_; }
    // The window's frame, in screen coordinates (without the motion's offset).
    const Rect& panelFrame() const { return panelFrame_; }
    const std::optional<std::uint32_t>& stripScreenID() const { return stripScreenID_; }
    const std::optional<double>& pollInterval() const { return pollInterval_; }
    const std::optional<double>& hoverStart() const { return hoverStart_; }
    bool cardOpened() const { return cardOpened_; }
    bool mouseHeldOnStrip() const { return mouseHeldOnStrip_; }
    bool menuOpen() const { return menuOpen_; }
    bool toastShown() const { return toastShown_; }
    double footerHeight() const { return footerHeight_; }
    bool hasClickOutsideMonitor() const { return clickOutsideMonitor_.has_value(); }
    bool hasNotchClickMonitor() const { return notchClickMonitor_.has_value(); }
    const std::optional<RunningAnimation>& running() const { return running_; }
    HideController::Busy busyFlags() const;
    bool cardTakesKeys() const;
    bool wantsEscape(HideController::Busy busy) const;
    KeepZone keepZone() const;
    bool frontAppCoversScreen(const std::optional<ScreenDescription>& display) const;
    // Whether motions take their reduced form (Reduce Motion, or no compositor).
    bool reduceMotion() const;

    // ---- Steps the timers, monitors and notices run (public for tests) --------------------

    void pollTick();
    void relayout();
    void relocate();
    void screenParametersChanged();
    void spaceChanged();
    void frontmostChanged();
    void menuTrackingChanged(bool began);
    void notchClicked(Point click);
    void escapePressed();
    void editKeyPressed(StripEditKey key);
    void clickedOutside();
    void trackMouseHold(const MouseEventMonitor::MouseEvent& event);
    bool interceptEvent(QEvent* event);

  private:
    class MenuWatcher;

    template <class Fn>
    auto guarded(Fn fn) {
        return lifetime_.guard(std::move(fn));
    }
    // Runs on the next turn of the main loop while the controller exists.
    void later(std::function<void()> work);
    double now() const;

    void installCallbacks();

    // Frames and displays.
    const std::vector<ScreenDescription>& displays() const;
    std::vector<PlacementScreen> placementScreens() const;
    Point mouse() const;
    DockSettings currentDockSettings() const;
    Rect targetFrame(const ScreenDescription& display);
    bool footerWanted() const;
    void updateFooter();
    void scheduleRelayout();
    void screenSettled();
    void setPanelFrame(const Rect& frame);
    QRect qtRect(const Rect& frame) const;
    QPoint qtPoint(Point point) const;
    Point homePoint(const QPoint& point) const;
    void writeMaxWidth(const ScreenDescription& display);

    // Pointer polling.
    void startPolling(double interval);
    void updatePollCadence(Point mouse);
    void hoverCheck(Point mouse);
    void updateNotchClickMonitor();
    bool notchClickWanted() const;

    // Presentation.
    void applyPresentation(double opacity, double offset);
    void startOpenAnimation();
    void startCloseAnimation();
    void runAnimation(StripLayerAnimation animation, std::function<void()> completion);
    void finishAnimation(std::uint64_t generation);
    void openFinished();
    void closeFinished();
    void frameTick(double time);
    void recordFrameStats(const std::vector<double>& frames, bool opening) const;

    // Hide events and keys.
    void arrangerStateChanged();
    void suggestionChanged();
    void clearCardOpened();

    Lifetime lifetime_;
    std::shared_ptr<StripModel> model_;
    Services services_;
    std::unique_ptr<FrameAnimator> animator_;
    std::unique_ptr<StripArranger> arranger_;
    std::unique_ptr<StripPanel> panel_;
    StripView* view_ = nullptr;
    StripFooterPill* footer_ = nullptr;
    StripReorderOverlay* overlay_ = nullptr;
    ThemedSurface* footerSurface_ = nullptr;
    StripContainerView* container_ = nullptr;
    std::unique_ptr<MenuWatcher> menuWatcher_;

    Rect panelFrame_{0, 0, 300, 44};
    bool toastShown_ = false;
    std::optional<double> pollInterval_;
    Timer pollTimer_;
    std::optional<double> hoverStart_;
    bool mouseHeldOnStrip_ = false;
    bool menuOpen_ = false;
    std::optional<MouseEventMonitor::Token> mouseMonitor_;
    std::optional<MouseEventMonitor::Token> clickOutsideMonitor_;
    std::optional<MouseEventMonitor::Token> notchClickMonitor_;
    std::optional<ActiveSpaceEvents::ObserverId> spaceObserver_;
    std::optional<Screens::ObserverId> screenObserver_;
    std::optional<DisplaySettings::ObserverId> displayObserver_;
    std::vector<Subscription> subscriptions_;
    mutable std::optional<DockSettings> dockCache_;
    mutable std::optional<std::vector<ScreenDescription>> displays_;
    double footerHeight_ = 0;
    Timer screenSettle_;
    Timer digitRetry_;
    Timer refitLater_;
    Timer animationSafety_;
    std::optional<std::uint32_t> stripScreenID_;
    std::uint64_t refitGeneration_ = 0;
    bool cardOpened_ = false;
    bool shown_ = false;
    bool isHiding_ = false;
    std::optional<RunningAnimation> running_;
    std::uint64_t generation_ = 0;
    StripLayerAnimation::State presented_{0, 0};
    bool relayoutScheduled_ = false;
};

}  // namespace vz
