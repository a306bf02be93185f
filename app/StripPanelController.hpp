#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/StripPanelAnimation.hpp"
#include "app/StripPanelCard.hpp"
#include "app/StripPanelControl.hpp"
#include "app/StripPanelFrame.hpp"
#include "app/StripPanelHideEvents.hpp"
#include "app/StripPanelPolling.hpp"
#include "app/StripPanelState.hpp"
#include "core/base/Clock.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Subscription.hpp"
#include "core/panel/HideController.hpp"
#include "core/panel/PlacementScreen.hpp"
#include "core/panel/StripPosition.hpp"
#include "core/panel/StripScreenChoice.hpp"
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

namespace vz {

class HotKeyCenter;
class StripArranger;
class StripContainerView;
class StripFooterPill;
class StripModel;
class StripPanel;
class StripReorderOverlay;
class StripView;
class ThemedSurface;

// The one object that owns the strip on screen: the strip's window with the strip view, the
// reorder overlay and the footer pill in it, the arranger, and the parts that place the window
// (`StripPanelFrame`), run its motions (`StripPanelAnimation`), watch the pointer
// (`StripPanelPolling`), hold and route the open strip's keys and monitors
// (`StripPanelHideEvents`) and present suggestion cards (`StripPanelCard`). It decides when the
// strip opens and closes, keeps the window's frame in step with the row, the footer and the
// displays, and turns the window's left-mouse events into the arranger's drags.
//
// A main-thread object, made once at launch and kept for the life of the process. Every
// callback it hands out (to the window, the model, the arranger, the suggestion centre, timers,
// monitors and notices) does nothing once it is gone.
class StripPanelController final : public QObject,
                                   public StripPanelControl,
                                   private StripPanelPolling::Host,
                                   private StripPanelHideEvents::Host,
                                   private StripPanelCard::Host {
    Q_OBJECT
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

    // How long an expanded live control stays without activity, and the footer's gap.
    static constexpr double liveIdleCollapse = 4;
    static constexpr double footerGap = 4;
    // How long the row keeps still after the strip opened (with Reduce Motion).
    static constexpr double rowHoldAfterOpen = 0.32;
    static constexpr double rowHoldAfterOpenReduced = 0.2;
    // The second framing after a change of the displays.
    static constexpr double screenSettleDelay = 0.3;
    // The slide of the opening, from above at the top (below at the bottom).
    static constexpr double openSlide = 6;

    // `showOnLaunch` keeps the strip up whatever its hide rules say.
    StripPanelController(std::shared_ptr<StripModel> model, bool showOnLaunch, Services services);
    ~StripPanelController() override;
    StripPanelController(const StripPanelController&) = delete;
    StripPanelController& operator=(const StripPanelController&) = delete;

    // ---- StripPanelControl -----------------------------------------------------------------

    // Opens the strip on its display unless the app in front is switched off, the strip is
    // snoozed or the app covers the display (none of which holds while it is kept visible). A
    // forced show (an explicit command) hides after the idle time, Escape or a click outside; an
    // unforced one (the notch, the launch switch) when the pointer leaves.
    void show(bool force) override;
    // Closes the strip (unless it is kept visible outside a perf run).
    void hide() override;
    void toggle() override;
    bool isOpen() const override { return state_.isOpen(); }
    bool handleHideEvent(HideController::Event event) override;
    void beginEditing() override;
    void setSearchOpen(bool open) override;
    void openSuggestionCard(const Suggestion& suggestion, bool autoAdd) override;
    void setHideTiming(const HideTiming& timing) override { hideRules_.timing = timing; }
    std::optional<PlacementScreen> placementScreen() const override;
    std::optional<double> stripBandTop(const PlacementScreen& screen) const override;
    void takeKeysBack() override;
    void settleForTermination() override;

    // ---- The rest of the panel's settings and questions -------------------------------------

    bool isShown() const { return state_.shown; }
    bool isHiding() const { return state_.hiding; }
    // The strip stays open whatever its hide rules say (the show-on-launch switch, perf runs).
    void setKeepVisible(bool keep) { state_.keepVisible = keep; }
    bool keepsVisible() const { return state_.keepVisible; }
    // Perf runs: hide() works although the strip is kept visible, and no strip key is held.
    void setPerfForceHide(bool force) { state_.perfForceHide = force; }
    // Whether suggestion cards may stay now; none once the shell is gone.
    void setSuggestGate(std::function<std::optional<SuggestGate>()> gate);

    // Where the open strip came to rest: its window and its keys that take presses, in Qt's
    // global coordinates.
    struct Settled {
        QRect window;
        std::vector<QRect> keys;
        bool operator==(const Settled&) const = default;

        // The test mode's line: "Strip settled: window X Y W H", then "; key X Y W H" for each
        // key.
        static constexpr std::string_view linePrefix = "Strip settled: ";
        std::string line() const;
    };
    // Told each time the open strip comes to rest in a new place or with new keys: its opening
    // motion is over, its frame no longer changes and its row has finished moving. None: not
    // watched (the program's test mode watches it).
    std::function<void(const Settled&)> onSettled;
    // How wide the strip may be on the display it would open on (the strip editor's question).
    double maxWidthForOpenScreen(StripScreenChoice choice, StripPosition position) const;

    // ---- Inspection ------------------------------------------------------------------------

    StripModel& model() const { return *model_; }
    StripPanel& panel() const { return *panel_; }
    StripView& view() const { return *view_; }
    StripContainerView& container() const { return *container_; }
    StripFooterPill& footer() const { return *footer_; }
    StripReorderOverlay& overlay() const { return *overlay_; }
    StripArranger& arranger() const { return *arranger_; }
    HideController& hideRules() { return hideRules_; }
    const HideController& hideRules() const { return hideRules_; }
    const std::optional<StripPanelAnimation::Running>& running() const {
        return presenter_->running();
    }
    const StripPanelFrame& frame() const { return frame_; }
    StripPanelAnimation& presenter() const { return *presenter_; }
    // The animator of the window's motions (the presenter's).
    FrameAnimator& animator() const { return presenter_->animator(); }
    StripPanelPolling& polling() const { return *polling_; }
    StripPanelHideEvents& hideEvents() const { return *hideEvents_; }
    StripPanelCard& card() const { return *card_; }
    // The footer shows (the undo pill or a card).
    bool toastShown() const { return toastShown_; }

  Q_SIGNALS:
    // The strip view's search button.
    void searchRequested();
    // The strip's notice asks for the settings at the custom commands.
    void customCommandSettingsRequested();
    // An announcement went out to assistive technology, with its priority.
    void announced(const std::string& text, int priority);

  protected:
    // The window's mouse events, offered to the arranger first.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    template <class Fn>
    auto guarded(Fn fn) {
        return lifetime_.guard(std::move(fn));
    }
    // Runs on the next turn of the main loop while the controller exists.
    void later(std::function<void()> work);
    double now() const;

    void makeViews(StripModel& model);
    void installCallbacks();

    // The parts' questions.
    void pointerTick(Point pointer) override;
    void cardKeysChanged() override;
    void announce(const std::string& text, int priority) override;
    MouseEventMonitor::WindowID stripWindow() const override;

    // Frames.
    Rect targetFrame(const ScreenDescription& display);
    bool footerWanted() const;
    void updateFooter();
    void scheduleRelayout();
    void relayout();
    void relocate();
    void screenParametersChanged();
    void spaceChanged();
    void setPanelFrame(const Rect& frame);
    void writeMaxWidth(const ScreenDescription& display);
    bool frontAppCoversScreen(const std::optional<ScreenDescription>& display) const;
    std::optional<int> framesPerSecond() const;
    // Whether motions take their reduced form (Reduce Motion, or no compositor).
    bool reduceMotion() const;
    void applyBackdrop();

    // Keys and monitors.
    void updateKeys();
    void updateMonitors();
    void arrangerStateChanged();
    bool interceptEvent(QEvent* event);

    Lifetime lifetime_;
    std::shared_ptr<StripModel> model_;
    Services services_;
    StripPanelState state_;
    HideController hideRules_;
    std::unique_ptr<StripArranger> arranger_;
    std::unique_ptr<StripPanel> panel_;
    std::unique_ptr<StripPanelAnimation> presenter_;
    StripView* view_ = nullptr;
    StripFooterPill* footer_ = nullptr;
    StripReorderOverlay* overlay_ = nullptr;
    ThemedSurface* footerSurface_ = nullptr;
    StripContainerView* container_ = nullptr;
    StripPanelFrame frame_;
    std::unique_ptr<StripPanelCard> card_;
    std::unique_ptr<StripPanelHideEvents> hideEvents_;
    std::unique_ptr<StripPanelPolling> polling_;

    bool toastShown_ = false;
    std::optional<ActiveSpaceEvents::ObserverId> spaceObserver_;
    std::optional<Screens::ObserverId> screenObserver_;
    std::optional<DisplaySettings::ObserverId> displayObserver_;
    std::vector<Subscription> subscriptions_;
    Timer screenSettle_;
    Timer refitLater_;
    std::uint64_t refitGeneration_ = 0;
    bool relayoutScheduled_ = false;
    // Tells `onSettled` when the strip has come to rest, once per place.
    void checkSettled();
    Timer settleCheck_;
    std::optional<Settled> lastSettled_;
};

}  // namespace vz
