#include "app/StripPanelController.hpp"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <cmath>

#include "app/StripArranger.hpp"
#include "app/StripContainerView.hpp"
#include "app/StripPanel.hpp"
#include "app/StripReorderOverlay.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/panel/PollCadence.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "core/panel/StripMetrics.hpp"
#include "core/panel/TouchTarget.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/FrameAnimator.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/editing/ArrangeToastPill.hpp"
#include "ui/strip/HoverTrackingView.hpp"
#include "ui/strip/StripFooterPill.hpp"
#include "ui/strip/StripText.hpp"
#include "ui/strip/StripView.hpp"
#include "ui/strip/ThemedSurface.hpp"
#include "ui/suggestions/SuggestionCardView.hpp"

namespace vz {

// Tells the controller when a menu of this program starts and stops tracking (the strip's
// context menu, the status menu): any menu shown or hidden anywhere in the application.
class StripPanelController::MenuWatcher final : public QObject {
  public:
    explicit MenuWatcher(std::function<void(bool)> changed) : changed_(std::move(changed)) {
        qApp->installEventFilter(this);
    }
    ~MenuWatcher() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if ((type == QEvent::Show || type == QEvent::Hide) && qobject_cast<QMenu*>(watched)) {
            const bool began = type == QEvent::Show;
            const int before = open_;
            open_ = std::max(0, open_ + (began ? 1 : -1));
            if ((before == 0) != (open_ == 0)) {
                changed_(open_ > 0);
            }
        }
        return false;
    }

  private:
    std::function<void(bool)> changed_;
    int open_ = 0;
};

namespace {

// The accessibility announcement of the platform: the panel's description carries the text and
// assistive technology is alerted to it.
void announceOn(QWidget* panel, const std::string& text) {
    panel->setAccessibleDescription(QtText::toQString(text));
    QAccessibleEvent event(panel, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

StripPanelController::StripPanelController(std::shared_ptr<StripModel> model, bool showOnLaunch,
                                           std::function<void()> openSearch, Services services)
    : keepVisible(showOnLaunch),
      hideRules(showOnLaunch, model->prefs()->hideTiming()),
      model_(std::move(model)),
      services_(std::move(services)) {
    requireMainThread(services_.loop, "StripPanelController");
    StripModel& m = *model_;
    animator_ = std::make_unique<FrameAnimator>(services_.loop, services_.clock);
    arranger_ = std::make_unique<StripArranger>(m, services_.loop, services_.clock);

    // The strip view over the model, its live and meeting models and the arranger.
    StripView::Actions actions;
    actions.openSearch = std::move(openSearch);
    actions.openAccessibilitySettings = guarded([this] { model_->openAccessibilityPrivacyPane(); });
    actions.openCustomCommandSettings = guarded([this] {
        if (openCustomCommandSettings) {
            openCustomCommandSettings();
        }
    });
    actions.pins.pin = guarded([this](const StripButton& button, PinScope scope) {
        model_->setPinned(button, scope, true);
    });
    actions.pins.unpin = guarded([this](const StripButton& button) { model_->unpin(button); });
    actions.pins.removeAction =
        guarded([this](const UUID& id) { model_->removeActionFromStrip(id); });
    actions.pins.removePreset =
        guarded([this](const StripButton& button) { model_->removePreset(button); });
    view_ = new StripView(m, services_.display.get(), std::move(actions));
    {
        StripEnvironment environment = view_->environment();
        environment.measure = StripText::measure();
        view_->setEnvironment(environment);
    }
    StripView::Slots slots;
    slots.rowArrange = guarded([this] { return arranger_->rowArrange(); });
    slots.editing = guarded([this] { return arranger_->isEditing(); });
    view_->setSlots(std::move(slots));

    // The window, made once.
    const bool compositing = services_.compositor && services_.compositor->isRunning();
    panel_ = std::make_unique<StripPanel>(compositing);
    panel_->setCompositing(compositing);

    // The footer: the undo pill or the suggestion card, on a themed surface.
    StripFooterPill::Toast toast;
    toast.canUndo = guarded([this] { return arranger_->toast.canUndo(); });
    toast.makeFace = [this](std::function<void()> undo, QWidget* parent) -> QWidget* {
        return new ArrangeToastPill(arranger_->toast, std::move(undo), parent);
    };
    StripFooterPill::Actions footerActions;
    footerActions.undo = guarded([this] { arranger_->undo(); });
    footerActions.add = guarded([this] { acceptCard(); });
    footerActions.stopTips = guarded([this] {
        StripPreferences prefs = model_->prefs().get();
        prefs.shortcutTips = false;
        model_->setPrefs(prefs);
    });
    footerActions.now = [&clock = services_.clock] { return clock.now(); };
    footer_ = new StripFooterPill(m.suggest(), std::move(toast), std::move(footerActions));
    QPointer<StripFooterPill> footer(footer_);
    footerSurface_ = new ThemedSurface(
        m, services_.display.get(),
        [footer](const DesignTokens::Glass::Environment& appearance) {
            if (footer) {
                StripEnvironment environment = footer->environment();
                environment.appearance = appearance;
                footer->setEnvironment(environment);
            }
        },
        footer_);
    {
        StripEnvironment environment = footer_->environment();
        environment.appearance = footerSurface_->environment();
        environment.measure = StripText::measure();
        footer_->setEnvironment(environment);
    }

    // The pictures of the buttons while one is dragged, laid over the strip.
    overlay_ = new StripReorderOverlay(services_.loop, services_.clock);
    overlay_->setSource(view_);
    overlay_->palette = [view = QPointer<StripView>(view_)] {
        return view ? view->stripPalette() : StripPalette::light();
    };
    arranger_->overlay = overlay_;
    arranger_->reduceMotion = guarded([this] { return reduceMotion(); });
    arranger_->framesPerSecond = guarded([this] { return animator_->ticker().framesPerSecond(); });

    // The container holds the strip, the overlay and the footer; hidden, the window is fully
    // transparent.
    container_ = new StripContainerView(view_, overlay_, footer_, *animator_);
    panel_->setContent(container_);
    container_->onShapesChanged = guarded(
        [this] { panel_->setShapes(container_->shapes(), StripMetrics::chromeCornerRadius); });
    panel_->setShapes(container_->shapes(), StripMetrics::chromeCornerRadius);
    applyPresentation(0, 0);

    if (auto display = openScreen()) {
        stripScreenID_ = display->displayId;
        setPanelFrame(targetFrame(*display));
    }
    announce = [panel = panel_.get()](const std::string& text, int) { announceOn(panel, text); };
    installCallbacks();
    startPolling(PollCadence::active);
}

StripPanelController::~StripPanelController() {
    lifetime_.end();
    StripModel& m = *model_;
    m.onPressed = nullptr;
    m.onFrontmostChanged = nullptr;
    m.onAnnouncement = nullptr;
    if (SuggestionCenter* suggest = m.suggest()) {
        suggest->onChanged = nullptr;
    }
    if (services_.mouse) {
        for (const auto& token : {mouseMonitor_, clickOutsideMonitor_, notchClickMonitor_}) {
            if (token) {
                services_.mouse->removeMonitor(*token);
            }
        }
    }
    if (spaceObserver_ && services_.spaces) {
        services_.spaces->removeObserver(*spaceObserver_);
    }
    if (screenObserver_ && services_.screens) {
        services_.screens->removeObserver(*screenObserver_);
    }
    if (displayObserver_ && services_.display) {
        services_.display->removeObserver(*displayObserver_);
    }
    subscriptions_.clear();
    menuWatcher_.reset();
    // The views go with the window; the animator and the arranger after them.
    arranger_->overlay = nullptr;
    arranger_->reset();
    panel_.reset();
}

void StripPanelController::later(std::function<void()> work) {
    services_.loop.post(guarded(std::move(work)));
}

double StripPanelController::now() const {
    return services_.clock.monotonic();
}

void StripPanelController::installCallbacks() {
    StripModel& m = *model_;
    panel_->interceptor = guarded([this](QEvent* event) { return interceptEvent(event); });
    arranger_->onStateChanged = guarded([this] { arrangerStateChanged(); });
    subscriptions_.push_back(arranger_->toast.undo.subscribe(
        guarded([this](const std::optional<ArrangeUndo>&) { scheduleRelayout(); })));
    subscriptions_.push_back(arranger_->toast.removeHint.subscribe(
        guarded([this](const bool&) { scheduleRelayout(); })));
    // The row hides its keys while the overlay draws them, and shows the edit mode's selection.
    subscriptions_.push_back(
        arranger_->lifting.subscribe(guarded([this](const bool&) { view_->refresh(); })));
    subscriptions_.push_back(
        arranger_->edit.subscribe(guarded([this](const StripEditSession&) { view_->refresh(); })));
    if (SuggestionCenter* suggest = m.suggest()) {
        subscriptions_.push_back(suggest->card.subscribe(
            guarded([this](const std::optional<Suggestion>&) { scheduleRelayout(); })));
        suggest->onChanged = guarded([this] { suggestionChanged(); });
    }
    m.onPressed = guarded([this](bool opensWindow) {
        handleHideEvent(HideController::Event::pressFinished(opensWindow));
    });
    m.onFrontmostChanged = guarded([this] { frontmostChanged(); });
    m.onAnnouncement = guarded([this](const std::string& text, int priority) {
        if (announce) {
            announce(text, priority);
        }
    });
    if (services_.mouse) {
        using Type = MouseEventMonitor::EventType;
        mouseMonitor_ = services_.mouse->addLocalMonitor(
            MouseEventMonitor::maskOf(Type::leftMouseDown) |
                MouseEventMonitor::maskOf(Type::leftMouseUp) |
                MouseEventMonitor::maskOf(Type::rightMouseDown),
            guarded([this](const MouseEventMonitor::MouseEvent& event) { trackMouseHold(event); }));
    }
    menuWatcher_ =
        std::make_unique<MenuWatcher>(guarded([this](bool began) { menuTrackingChanged(began); }));
    if (services_.spaces) {
        spaceObserver_ = services_.spaces->addObserver(guarded([this] { spaceChanged(); }));
    }
    if (services_.screens) {
        screenObserver_ =
            services_.screens->addObserver(guarded([this] { screenParametersChanged(); }));
    }
    subscriptions_.push_back(ThemedSurface::followTheme(panel_.get(), m));
    // The window's opaque backdrop follows the strip's palette.
    auto backdrop = guarded([this] {
        container_->setBackdrop(panel_->compositing() ? std::nullopt
                                                      : std::optional<QColor>(QtColors::color(
                                                            view_->stripPalette().chrome)));
    });
    backdrop();
    if (services_.display) {
        displayObserver_ = services_.display->addObserver(
            [backdrop](DisplaySettings::Change) mutable { backdrop(); });
    }
    // The labels' font (the terminal style is monospaced), the position and the display choice:
    // reacted to on the next turn, once the model has applied them.
    auto monospaced =
        std::make_shared<bool>(m.shownPrefs()->theme.style == StripTheme::Style::nightTerminal);
    auto choice = std::make_shared<StripScreenChoice>(m.shownPrefs()->stripScreen);
    subscriptions_.push_back(m.shownPrefs().subscribe(
        guarded([this, monospaced, choice, backdrop](const StripPreferences& prefs) mutable {
            const bool mono = prefs.theme.style == StripTheme::Style::nightTerminal;
            if (mono != *monospaced) {
                *monospaced = mono;
                later([this] { scheduleRelayout(); });
            }
            if (prefs.stripScreen != *choice) {
                *choice = prefs.stripScreen;
                later([this] { relocate(); });
            }
            backdrop();
        })));
    auto position = std::make_shared<StripPosition>(m.prefs()->stripPosition);
    subscriptions_.push_back(
        m.prefs().subscribe(guarded([this, position](const StripPreferences& prefs) {
            if (prefs.stripPosition != *position) {
                *position = prefs.stripPosition;
                later([this] { relocate(); });
            }
        })));
    // What the strip shows: its size, the row (for the digit keys), the live and meeting state.
    view_->onSizeChanged = guarded([this](QSize) { scheduleRelayout(); });
    auto relayoutOn = [this](auto view) {
        using Value = std::decay_t<decltype(view.get())>;
        subscriptions_.push_back(
            view.subscribe(guarded([this](const Value&) { scheduleRelayout(); })));
    };
    relayoutOn(m.buttons());
    relayoutOn(m.isTrusted());
    relayoutOn(m.target());
    if (LiveModel* live = m.live()) {
        relayoutOn(live->session());
    }
    if (MeetingModel* meeting = m.meeting()) {
        subscriptions_.push_back(meeting->call.subscribe(
            guarded([this](const std::optional<MeetingCall>&) { scheduleRelayout(); })));
    }
}

// ---- Opening and closing ------------------------------------------------------------------

void StripPanelController::show(bool force) {
    requireMainThread(services_.loop, "StripPanelController::show");
    StripModel& m = *model_;
    const auto finish = [this] { updatePollCadence(mouse()); };
    if (!keepVisible && !m.pauseAllows(services_.clock.now())) {
        finish();
        return;
    }
    const bool wasOpen = isOpen();
    const bool wasHidden = !shown_;
    const std::optional<ScreenDescription> display = wasOpen ? currentScreen() : openScreen();
    if (!display) {
        finish();
        return;
    }
    if (!keepVisible && frontAppCoversScreen(display)) {
        finish();
        return;
    }
    if (cardOpened_) {
        clearCardOpened();
    }
    stripScreenID_ = display->displayId;

    const int os = services_.display ? services_.display->osMajorVersion() : 0;
    m.setTouchTargetSide(TouchTarget::minSide(os >= 27 && display->takesTouch));

    // Whether the window can fade is asked at each opening: a compositor may come and go.
    if (!wasOpen) {
        panel_->setCompositing(services_.compositor && services_.compositor->isRunning());
        container_->setBackdrop(panel_->compositing() ? std::nullopt
                                                      : std::optional<QColor>(QtColors::color(
                                                            view_->stripPalette().chrome)));
    }
    if (!wasOpen || force) {
        hideRules.opened(force ? HideController::Mode::hotKey : HideController::Mode::hover, now());
        if (!wasOpen) {
            m.rowAnimationAllowedAfter =
                now() + (reduceMotion() ? rowHoldAfterOpenReduced : rowHoldAfterOpen);
        }
    }
    m.setVisible(true);
    dockCache_.reset();
    writeMaxWidth(*display);
    const Rect frame = targetFrame(*display);

    if (!wasOpen) {
        isHiding_ = false;
        shown_ = true;
        panel_->setTakesMouse(true);
        setPanelFrame(frame);
        if (wasHidden) {
            const double slide =
                reduceMotion()
                    ? 0
                    : openSlide * StripLayerAnimation::edgeSign(m.prefs()->stripPosition);
            applyPresentation(0, slide);
        }
        startOpenAnimation();
        // The key under a pointer already resting there lights up without a move.
        later([this] {
            if (isOpen()) {
                HoverTrackingView::seedAll(qtPoint(mouse()));
            }
        });
    } else {
        setPanelFrame(frame);
        if (!running_) {
            applyPresentation(1, 0);
        }
    }
    updateFooter();
    updateKeyMonitors();
    updateClickOutsideMonitor();
    finish();
}

void StripPanelController::hide() {
    requireMainThread(services_.loop, "StripPanelController::hide");
    if ((keepVisible && !perfForceHide) || !shown_ || isHiding_) {
        return;
    }
    StripModel& m = *model_;
    hideRules.hidden();
    if (cardOpened_) {
        clearCardOpened();
    }
    arranger_->reset();
    mouseHeldOnStrip_ = false;
    menuOpen_ = false;
    if (LiveModel* live = m.live()) {
        live->collapse();
    }
    if (MeetingModel* meeting = m.meeting()) {
        meeting->disarmLeave();
    }
    m.setVisible(false);
    m.setPointerInside(false);
    hoverStart_.reset();
    isHiding_ = true;
    HoverTrackingView::resetAll();
    updateKeyMonitors();
    updateClickOutsideMonitor();
    startCloseAnimation();
    updatePollCadence(mouse());
}

void StripPanelController::clearCardOpened() {
    cardOpened_ = false;
    updateClickOutsideMonitor();
    updateKeyMonitors();
}

bool StripPanelController::reduceMotion() const {
    const bool reduce = services_.display && services_.display->reduceMotion();
    return reduce || !panel_->compositing();
}

}  // namespace vz
