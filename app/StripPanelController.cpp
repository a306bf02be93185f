/*
 * Builds the strip's window and wires its parts together: the arranger, the animation presenter,
 * the card presenter, the hide events and the polling, which share `state_` and `hideRules_`.
 * Model, preference and arranger changes funnel into `scheduleRelayout`, which merges them into
 * one relayout on the next loop turn; that relayout measures the view, refits the window and
 * updates keys and footer. `show` and `hide` run the opening and closing motions and keep hide
 * rules, keys and monitors in step. The pointer poll and platform observers feed `hideRules_`
 * through `handleHideEvent`. Once motions and refits are over, `checkSettled` reports the window's
 * and keys' frames to `onSettled`.
 */
#include "app/StripPanelController.hpp"

#include <QAccessible>
#include <QMouseEvent>
#include <QWindow>
#include <cmath>
#include <sstream>

#include "app/StripArranger.hpp"
#include "app/StripContainerView.hpp"
#include "app/StripPanel.hpp"
#include "app/StripReorderOverlay.hpp"
#include "core/editing/RemoveZone.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/panel/PollCadence.hpp"
#include "core/panel/StripGeometry.hpp"
#include "core/panel/StripMetrics.hpp"
#include "core/panel/TouchTarget.hpp"
#include "core/perf/DropTrace.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/FrameAnimator.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/editing/ArrangeToastPill.hpp"
#include "ui/strip/HoverTrackingView.hpp"
#include "ui/strip/StripFooterPill.hpp"
#include "ui/strip/StripKey.hpp"
#include "ui/strip/StripRow.hpp"
#include "ui/strip/StripText.hpp"
#include "ui/strip/StripView.hpp"
#include "ui/strip/ThemedSurface.hpp"
#include "ui/suggestions/SuggestionCardView.hpp"

namespace vz {

StripPanelController::StripPanelController(std::shared_ptr<StripModel> model, bool showOnLaunch,
                                           Services services)
    : model_(std::move(model)),
      services_(std::move(services)),
      hideRules_(showOnLaunch, model_->prefs()->hideTiming()),
      frame_(*model_, StripPanelFrame::Services{
                          .screens = services_.screens,
                          .pointer = services_.pointer,
                          .windows = services_.windows,
                          .workspace = services_.workspace,
                          .primaryOrigin = services_.primaryOrigin,
                      }) {
    requireMainThread(services_.loop, "StripPanelController");
    state_.keepVisible = showOnLaunch;
    StripModel& m = *model_;
    // Made first: the views, the card presenter and the hide events all take it by reference.
    arranger_ = std::make_unique<StripArranger>(m, services_.loop, services_.clock);

    // The window, made once, and the motions on it.
    const bool compositing = services_.compositor && services_.compositor->isRunning();
    // The presenter needs the window and `makeViews` needs the presenter's animator, so these
    // steps keep this order.
    panel_ = std::make_unique<StripPanel>(compositing);
    panel_->setCompositing(compositing);
    presenter_ = std::make_unique<StripPanelAnimation>(services_.loop, services_.clock, *panel_);
    makeViews(m);
    // Starts fully transparent and not slid, as a hidden strip.
    presenter_->present(0, 0);

    // The card presenter needs the arranger and `state_`, and the hide events need the card
    // presenter, so they are built in this order.
    card_ = std::make_unique<StripPanelCard>(m, *arranger_, services_.clock, state_,
                                             static_cast<StripPanelCard::Host&>(*this));
    hideEvents_ = std::make_unique<StripPanelHideEvents>(
        m, *arranger_, *card_, hideRules_, state_,
        StripPanelHideEvents::Services{.loop = services_.loop,
                                       .clock = services_.clock,
                                       .hotKeys = services_.hotKeys,
                                       .mouse = services_.mouse},
        static_cast<StripPanelHideEvents::Host&>(*this));
    polling_ = std::make_unique<StripPanelPolling>(services_.loop, services_.clock, m, frame_,
                                                   state_, services_.mouse,
                                                   static_cast<StripPanelPolling::Host&>(*this));

    // The window is placed on the opening display at once when there is one, though it stays
    // transparent.
    if (auto display = frame_.openScreen()) {
        frame_.setScreenID(display->displayId);
        setPanelFrame(targetFrame(*display));
    }
    // Callbacks go in only after every part exists, since they call into `hideEvents_`, `polling_`
    // and the views.
    installCallbacks();
    polling_->start();
}

StripPanelController::~StripPanelController() {
    lifetime_.end();
    StripModel& m = *model_;
    // These callbacks capture this, so they are cleared before the controller goes.
    m.onPressed = nullptr;
    m.onFrontmostChanged = nullptr;
    m.onAnnouncement = nullptr;
    if (SuggestionCenter* suggest = m.suggest()) {
        suggest->onChanged = nullptr;
    }
    // Only observers that were actually added are removed.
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
    polling_.reset();
    hideEvents_.reset();
    // The views go with the window; the animator and the arranger after them.
    arranger_->overlay = nullptr;
    arranger_->reset();
    if (QWindow* window = panel_->windowHandle()) {
        window->removeEventFilter(this);
    }
    panel_.reset();
}

void StripPanelController::later(std::function<void()> work) {
    // Defers the work to a later turn of the main loop, wrapped by `guarded`.
    services_.loop.post(guarded(std::move(work)));
}

double StripPanelController::now() const {
    // Monotonic seconds, the time base of the hide rules, row holds and refit delays.
    return services_.clock.monotonic();
}

void StripPanelController::makeViews(StripModel& m) {
    // The strip view over the model, its live and meeting models and the arranger.
    view_ = new StripView(m, services_.loop, services_.display.get());
    {
        // The view's environment is copied, given the text measurer, and set back.
        StripEnvironment environment = view_->environment();
        environment.measure = StripText::measure();
        view_->setEnvironment(environment);
    }
    connect(view_, &StripView::searchRequested, this, &StripPanelController::searchRequested);
    // The digit keys press what the row shows on screen when they go down.
    connect(view_, &StripView::shownDigitsChanged, this,
            [this](const std::map<int, std::string>& digits) {
                // Keeps the hot-key center's digit map equal to what the row shows.
                services_.hotKeys.setShownDigits(digits);
            });
    connect(view_, &StripView::accessibilitySettingsRequested, this,
            [this] { model_->openAccessibilityPrivacyPane(); });
    connect(view_, &StripView::customCommandSettingsRequested, this,
            &StripPanelController::customCommandSettingsRequested);
    connect(view_, &StripView::pinRequested, this,
            [this](const StripButton& button, PinScope scope) {
                model_->setPinned(button, scope, true);
            });
    connect(view_, &StripView::unpinRequested, this,
            [this](const StripButton& button) { model_->unpin(button); });
    connect(view_, &StripView::actionRemovalRequested, this,
            [this](const UUID& id) { model_->removeActionFromStrip(id); });
    connect(view_, &StripView::presetRemovalRequested, this,
            [this](const StripButton& button) { model_->removePreset(button); });
    StripView::Slots slots;
    // The view reaches the arranger only through these guarded slots.
    slots.rowArrange = guarded([this] { return arranger_->rowArrange(); });
    slots.editing = guarded([this] { return arranger_->isEditing(); });
    view_->setSlots(std::move(slots));

    // The footer: the undo pill or the suggestion card, on a themed surface.
    StripFooterPill::Toast toast;
    toast.canUndo = guarded([this] { return arranger_->toast.canUndo(); });
    // The footer makes the undo pill when it needs one, and each pill made is wired to the
    // arranger's undo.
    toast.makeFace = [this](QWidget* parent) -> QWidget* {
        auto* face = new ArrangeToastPill(arranger_->toast, parent);
        connect(face, &ArrangeToastPill::undoRequested, this, [this] { arranger_->undo(); });
        return face;
    };
    footer_ = new StripFooterPill(m.suggest(), std::move(toast), services_.clock);
    // The footer's add button is the card's Return.
    connect(footer_, &StripFooterPill::addRequested, this, [this] { card_->accept(); });
    connect(footer_, &StripFooterPill::stopTipsRequested, this, [this] {
        // Only `shortcutTips` changes; the other preferences are written back as they were read.
        StripPreferences prefs = model_->prefs().get();
        prefs.shortcutTips = false;
        model_->setPrefs(prefs);
    });
    footerSurface_ = new ThemedSurface(m, services_.display.get(), footer_);
    connect(footerSurface_, &ThemedSurface::environmentChanged, footer_,
            [footer = footer_](const DesignTokens::Glass::Environment& appearance) {
                StripEnvironment environment = footer->environment();
                environment.appearance = appearance;
                footer->setEnvironment(environment);
            });
    {
        // The footer starts from the surface's current appearance; the connection above keeps it
        // following later changes.
        StripEnvironment environment = footer_->environment();
        environment.appearance = footerSurface_->environment();
        environment.measure = StripText::measure();
        footer_->setEnvironment(environment);
    }

    // The pictures of the buttons while one is dragged, laid over the strip.
    overlay_ = new StripReorderOverlay(services_.loop, services_.clock);
    overlay_->setSource(view_);
    // Once the view is gone, the overlay falls back to the light palette.
    overlay_->palette = [view = QPointer<StripView>(view_)] {
        return view ? view->stripPalette() : StripPalette::light();
    };
    arranger_->overlay = overlay_;
    arranger_->reduceMotion = guarded([this] { return reduceMotion(); });
    // The arranger's motions use the frame rate of the presenter's animator.
    arranger_->framesPerSecond =
        guarded([this] { return presenter_->animator().ticker().framesPerSecond(); });

    // The container holds the strip, the overlay and the footer; hidden, the window is fully
    // transparent.
    container_ = new StripContainerView(view_, overlay_, footer_, presenter_->animator());
    panel_->setContent(container_);
    connect(container_, &StripContainerView::shapesChanged, this,
            [this] { panel_->setShapes(container_->shapes(), StripMetrics::chromeCornerRadius); });
    // Set once now as well, from the container's current shapes.
    panel_->setShapes(container_->shapes(), StripMetrics::chromeCornerRadius);
    // The window's left-mouse events reach the arranger first.
    if (QWindow* window = panel_->windowHandle()) {
        window->installEventFilter(this);
    }
}

void StripPanelController::installCallbacks() {
    StripModel& m = *model_;
    arranger_->onStateChanged = guarded([this] { arrangerStateChanged(); });
    // A new undo offer or remove hint changes the footer, so the window is measured again.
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
        // A change in the suggestion center may change which monitors are needed as well as the
        // footer.
        suggest->onChanged = guarded([this] {
            updateMonitors();
            scheduleRelayout();
        });
    }
    // A finished press is a hide event: the rules may close the strip after a use.
    m.onPressed = guarded([this](bool opensWindow) {
        handleHideEvent(HideController::Event::pressFinished(opensWindow));
    });
    m.onFrontmostChanged = guarded([this] { hideEvents_->frontmostChanged(); });
    m.onAnnouncement =
        guarded([this](const std::string& text, int priority) { announce(text, priority); });
    if (services_.spaces) {
        spaceObserver_ = services_.spaces->addObserver(guarded([this] { spaceChanged(); }));
    }
    if (services_.screens) {
        screenObserver_ =
            services_.screens->addObserver(guarded([this] { screenParametersChanged(); }));
    }
    subscriptions_.push_back(ThemedSurface::followTheme(panel_.get(), m));
    // The window's opaque backdrop follows the strip's palette.
    applyBackdrop();
    if (services_.display) {
        displayObserver_ = services_.display->addObserver(
            guarded([this](DisplaySettings::Change) { applyBackdrop(); }));
    }
    // The labels' font (the terminal style is monospaced), the position and the display choice:
    // reacted to on the next turn, once the model has applied them.
    auto monospaced =
        std::make_shared<bool>(m.shownPrefs()->theme.style == StripTheme::Style::nightTerminal);
    auto choice = std::make_shared<StripScreenChoice>(m.shownPrefs()->stripScreen);
    subscriptions_.push_back(
        m.shownPrefs().subscribe(guarded([this, monospaced, choice](const StripPreferences& prefs) {
            const bool mono = prefs.theme.style == StripTheme::Style::nightTerminal;
            if (mono != *monospaced) {
                *monospaced = mono;
                later([this] { scheduleRelayout(); });
            }
            if (prefs.stripScreen != *choice) {
                *choice = prefs.stripScreen;
                later([this] { relocate(); });
            }
            // The backdrop is reapplied on every shown-preferences notification, whether or not
            // anything changed.
            applyBackdrop();
        })));
    // The position is followed in `prefs`, unlike the style and display choice, which come from
    // `shownPrefs`.
    auto position = std::make_shared<StripPosition>(m.prefs()->stripPosition);
    subscriptions_.push_back(
        m.prefs().subscribe(guarded([this, position](const StripPreferences& prefs) {
            if (prefs.stripPosition != *position) {
                *position = prefs.stripPosition;
                later([this] { relocate(); });
            }
        })));
    // What the strip shows: its size, the row (for the digit keys), the live and meeting state.
    connect(view_, &StripView::sizeChanged, this, [this] { scheduleRelayout(); });
    // Takes any observable view, deduces its value type from `get()`, and schedules a relayout on
    // each change.
    auto relayoutOn = [this](auto view) {
        using Value = std::decay_t<decltype(view.get())>;
        subscriptions_.push_back(
            view.subscribe(guarded([this](const Value&) { scheduleRelayout(); })));
    };
    // The digit keys and their badges follow a new row at once, so that the view draws the row
    // and its badges together.
    subscriptions_.push_back(
        m.buttons().subscribe(guarded([this](const std::vector<StripButton>&) { updateKeys(); })));
    relayoutOn(m.buttons());
    relayoutOn(m.isTrusted());
    relayoutOn(m.target());
    // The live and meeting models are followed only when the model has them.
    if (LiveModel* live = m.live()) {
        relayoutOn(live->session());
    }
    if (MeetingModel* meeting = m.meeting()) {
        subscriptions_.push_back(meeting->call.subscribe(
            guarded([this](const std::optional<MeetingCall>&) { scheduleRelayout(); })));
    }
}

// ---- Opening and closing --------------------------------------------------------------------

namespace {

// The app in front now, as the workspace answers when asked, becomes the model's target as at its
// activation. The workspace's notice of an activation comes later than the activation itself, and
// later still on a busy machine: an opening right after an app switch, by the hot key or the
// pointer, would otherwise show the app that was in front before, and the late notice would then
// hide the strip just opened as if the user had switched apps while it showed.
void followAppInFront(StripModel& model, WorkspaceEvents* workspace) {
    // Nothing changes without a workspace, without an app in front, or when the target already is
    // that process.
    const auto front = workspace ? workspace->frontmostApplication() : std::nullopt;
    const auto& target = model.target().get();
    if (!front || (target && target->pid == front->processIdentifier)) {
        return;
    }
    // The button hot keys for the new app are applied before the target switches to it.
    model.applyButtonHotKeys(front->processIdentifier, front->bundleIdentifier);
    model.switchTarget(front->processIdentifier, front->localizedName, front->bundleIdentifier);
}

}  // namespace

void StripPanelController::show(bool force) {
    requireMainThread(services_.loop, "StripPanelController::show");
    StripModel& m = *model_;
    // Only a closed or closing strip follows the app in front; an open one keeps its target.
    if (!isOpen()) {
        followAppInFront(m, services_.workspace.get());
    }
    // A pause blocks the opening unless the strip is kept visible; the poll's cadence is still
    // updated.
    if (!state_.keepVisible && !m.pauseAllows(services_.clock.now())) {
        polling_->updateCadence();
        return;
    }
    const bool wasOpen = isOpen();
    // Differs from `!wasOpen` while the strip is closing. It is then shown but not open, so the
    // opening reverses from what is on screen rather than jumping back to transparent.
    const bool wasHidden = !state_.shown;
    // An open strip stays on its current display; a closed one takes the display it would open on.
    const std::optional<ScreenDescription> display =
        wasOpen ? frame_.currentScreen() : frame_.openScreen();
    // With no display, or an app covering it and the strip not kept visible, the strip is left as
    // it is.
    if (!display || (!state_.keepVisible && frame_.frontAppCovers(*display))) {
        polling_->updateCadence();
        return;
    }
    // Any showing makes the card count as user-opened again. When `StripPanelCard::open` called
    // this, it sets `opened` back afterwards.
    if (card_->opened()) {
        card_->clearOpened();
    }
    frame_.setScreenID(display->displayId);

    // Without display settings the version is 0, so touch-sized targets are not chosen.
    const int os = services_.display ? services_.display->osMajorVersion() : 0;
    m.setTouchTargetSide(TouchTarget::minSide(os >= 27 && display->takesTouch));

    // Whether the window can fade is asked at each opening: a compositor may come and go.
    if (!wasOpen) {
        panel_->setCompositing(services_.compositor && services_.compositor->isRunning());
        applyBackdrop();
    }
    // The hide rules restart on a fresh opening, or on a forced one, which moves an open strip
    // into the hot-key mode.
    if (!wasOpen || force) {
        hideRules_.opened(force ? HideController::Mode::hotKey : HideController::Mode::hover,
                          now());
        if (!wasOpen) {
            // Row motions are held off for a while after a fresh opening, with a separate hold
            // under reduced motion.
            m.rowAnimationAllowedAfter =
                now() + (reduceMotion() ? rowHoldAfterOpenReduced : rowHoldAfterOpen);
        }
    }
    m.setVisible(true);
    frame_.forgetDock();
    // Written before `targetFrame` measures, so a changed width has already rebuilt the row.
    writeMaxWidth(*display);
    const Rect frame = targetFrame(*display);

    if (!wasOpen) {
        state_.hiding = false;
        state_.shown = true;
        panel_->setTakesMouse(true);
        setPanelFrame(frame);
        // Only a fully hidden strip jumps to transparent and slid `openSlide` points toward its
        // edge. Under reduced motion it only fades.
        if (wasHidden) {
            const double slide =
                reduceMotion()
                    ? 0
                    : openSlide * StripLayerAnimation::edgeSign(m.prefs()->stripPosition);
            presenter_->present(0, slide);
        }
        // The completion defers `checkSettled` a turn, and it never runs if a closing replaces
        // this motion.
        presenter_->run(StripLayerAnimation::opening(reduceMotion(), m.prefs()->stripPosition),
                        framesPerSecond(), guarded([this] { later([this] { checkSettled(); }); }));
        // The key under a pointer already resting there lights up without a move.
        later([this] {
            // Checked again a turn later, since the strip may have closed in between.
            if (isOpen()) {
                HoverTrackingView::seedAll(frame_.qtPoint(frame_.pointer()));
            }
        });
    } else {
        // Already open: the window moves to the new frame. It snaps to fully shown only when no
        // motion is running, so a running opening is not cut short.
        setPanelFrame(frame);
        if (!presenter_->running()) {
            presenter_->present(1, 0);
        }
    }
    updateFooter();
    updateKeys();
    updateMonitors();
    polling_->updateCadence();
}

void StripPanelController::hide() {
    requireMainThread(services_.loop, "StripPanelController::hide");
    // Nothing happens when the strip is kept visible (unless perf force-hides it), is already
    // hidden, or is already closing.
    if ((state_.keepVisible && !state_.perfForceHide) || !state_.shown || state_.hiding) {
        return;
    }
    StripModel& m = *model_;
    hideRules_.hidden();
    if (card_->opened()) {
        card_->clearOpened();
    }
    arranger_->reset();
    hideEvents_->stripHidden();
    if (LiveModel* live = m.live()) {
        live->collapse();
    }
    if (MeetingModel* meeting = m.meeting()) {
        meeting->disarmLeave();
    }
    m.setVisible(false);
    // The pointer counts as outside, and the poll's hover state is reset with it.
    m.setPointerInside(false);
    polling_->resetHover();
    // Marked closing before the motion starts, so the strip no longer counts as open and a `show`
    // during the motion reverses it.
    state_.hiding = true;
    // A pending settle check and the last report are dropped, so the next opening reports afresh.
    settleCheck_.cancel();
    lastSettled_.reset();
    HoverTrackingView::resetAll();
    updateKeys();
    updateMonitors();
    // The completion clears the shown state and stops taking mouse events only when the closing
    // finishes. A `show` that interrupts it replaces the motion, so an open strip is never marked
    // hidden.
    presenter_->run(StripLayerAnimation::closing(reduceMotion(), 1, 0, m.prefs()->stripPosition),
                    framesPerSecond(), guarded([this] {
                        state_.hiding = false;
                        state_.shown = false;
                        panel_->setTakesMouse(false);
                        presenter_->present(0, 0);
                        updateFooter();
                    }));
    polling_->updateCadence();
}

void StripPanelController::toggle() {
    requireMainThread(services_.loop, "StripPanelController::toggle");
    // An open strip that is kept visible ignores the hot key.
    if (!isOpen()) {
        show(true);
    } else if (!state_.keepVisible) {
        handleHideEvent(HideController::Event::hotKey());
    }
}

bool StripPanelController::handleHideEvent(HideController::Event event) {
    requireMainThread(services_.loop, "StripPanelController::handleHideEvent");
    // A closed strip ignores hide events and returns false.
    if (!isOpen()) {
        return false;
    }
    using Kind = HideController::Event::Kind;
    // The hot key, a click outside, an app switch or full screen ends keyboard editing, whether or
    // not the rules then hide the strip; a drag under way keeps editing going.
    if (arranger_->isEditing() && !arranger_->isDragging() &&
        (event.kind == Kind::hotKey || event.kind == Kind::clickOutside ||
         event.kind == Kind::appSwitched || event.kind == Kind::fullScreen)) {
        arranger_->endEditing();
    }
    if (hideRules_.handle(event, now(), hideEvents_->busy())) {
        hide();
        return true;
    }
    return false;
}

void StripPanelController::beginEditing() {
    arranger_->beginEditing();
    updateKeys();
}

void StripPanelController::setSearchOpen(bool open) {
    if (open == state_.searchOpen) {
        return;
    }
    state_.searchOpen = open;
    updateKeys();
    updateMonitors();
}

void StripPanelController::openSuggestionCard(const Suggestion& suggestion, bool autoAdd) {
    requireMainThread(services_.loop, "StripPanelController::openSuggestionCard");
    card_->open(suggestion, autoAdd);
}

void StripPanelController::setSuggestGate(std::function<std::optional<SuggestGate>()> gate) {
    card_->setGate(std::move(gate));
}

bool StripPanelController::reduceMotion() const {
    // Without compositing the window cannot fade, so motions are reduced as well.
    const bool reduce = services_.display && services_.display->reduceMotion();
    return reduce || !panel_->compositing();
}

std::optional<int> StripPanelController::framesPerSecond() const {
    // None without a current screen; the presenter then keeps the animator's rate.
    if (const auto display = frame_.currentScreen()) {
        return display->maximumFramesPerSecond;
    }
    return std::nullopt;
}

void StripPanelController::applyBackdrop() {
    // An opaque backdrop in the palette's chrome colour is used only without compositing; with
    // compositing the backdrop is cleared.
    container_->setBackdrop(panel_->compositing() ? std::nullopt
                                                  : std::optional<QColor>(QtColors::color(
                                                        view_->stripPalette().chrome)));
}

// ---- What the parts ask ---------------------------------------------------------------------

void StripPanelController::pointerTick(Point pointer) {
    StripModel& m = *model_;
    // Cards are rechecked even while the strip is closed.
    card_->recheck();
    if (!isOpen()) {
        return;
    }
    m.setPointerInside(frame_.frame().contains(pointer));
    if (LiveModel* live = m.live()) {
        const LiveControlSession session = live->session().get();
        // An expanded live control that is not being dragged collapses once the user has
        // interacted and the pointer has left, or when `liveIdleCollapse` has passed since its
        // last activity. Each collapse is then a use for the hide rules.
        if (session.expanded && !session.dragging) {
            const bool left = session.interacted && !m.pointerInside();
            const bool idle = now() - session.lastActivity >= liveIdleCollapse;
            if (left || idle) {
                live->collapse();
                handleHideEvent(HideController::Event::used());
            }
        }
    }
    const HideController::Busy busy = hideEvents_->busy();
    // Asked again because the collapse above may already have hidden the strip.
    if (isOpen() && hideRules_.tick(now(), frame_.keepZone().contains(pointer), busy)) {
        hide();
    }
    // Escape handling follows the same busy state the tick used.
    hideEvents_->syncEscape(busy);
}

void StripPanelController::cardKeysChanged() {
    updateMonitors();
    updateKeys();
}

void StripPanelController::announce(const std::string& text, int priority) {
    // The platform's announcement: the window's description carries the text and assistive
    // technology is alerted to it.
    panel_->setAccessibleDescription(QtText::toQString(text));
    // Qt's alert event on the window is what prompts assistive technology to read the new
    // description.
    QAccessibleEvent event(panel_.get(), QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    Q_EMIT announced(text, priority);
}

MouseEventMonitor::WindowID StripPanelController::stripWindow() const {
    return static_cast<MouseEventMonitor::WindowID>(panel_->winId());
}

void StripPanelController::updateKeys() {
    hideEvents_->updateKeys();
}

void StripPanelController::updateMonitors() {
    hideEvents_->updateMonitors();
    polling_->updateNotchClickMonitor();
}

void StripPanelController::arrangerStateChanged() {
    // Once the user edits or drags, the card no longer counts as having opened the strip, so it
    // may take keys again.
    if ((arranger_->isEditing() || arranger_->isDragging()) && card_->opened()) {
        card_->clearOpened();
    }
    updateMonitors();
    updateKeys();
    scheduleRelayout();
}

// ---- Frames ---------------------------------------------------------------------------------

std::optional<PlacementScreen> StripPanelController::placementScreen() const {
    // An open strip reports its current display; a closed one reports the display it would open
    // on.
    const auto display = isOpen() ? frame_.currentScreen() : frame_.openScreen();
    if (!display) {
        return std::nullopt;
    }
    return frame_.placementScreen(*display);
}

std::optional<double> StripPanelController::stripBandTop(const PlacementScreen& screen) const {
    return frame_.stripBandTop(screen, isOpen(), state_.keepVisible);
}

double StripPanelController::maxWidthForOpenScreen(StripScreenChoice choice,
                                                   StripPosition position) const {
    return frame_.maxWidthForOpenScreen(choice, position);
}

bool StripPanelController::frontAppCoversScreen(
    const std::optional<ScreenDescription>& given) const {
    // A given display is used as it is, otherwise the current one; with no display nothing counts
    // as covering.
    const std::optional<ScreenDescription> display = given ? given : frame_.currentScreen();
    return display && frame_.frontAppCovers(*display);
}

void StripPanelController::setPanelFrame(const Rect& frame) {
    panel_->setFrame(frame_.moveTo(frame));
}

void StripPanelController::writeMaxWidth(const ScreenDescription& display) {
    StripModel& m = *model_;
    const double width = frame_.maxWidth(display);
    const double before = m.stripMaxWidth();
    m.setStripMaxWidth(width);
    // Example: a change from 800 to 800.3 only stores the width, while a change from 800 to 801
    // also rebuilds the row.
    if (std::abs(width - before) > 0.5) {
        m.rebuildRow();
    }
}

bool StripPanelController::footerWanted() const {
    return arranger_->toast.canUndo() || card_->shown();
}

Rect StripPanelController::targetFrame(const ScreenDescription& display) {
    // The view shows what the model published this turn before it is measured.
    view_->refreshIfPending();
    // An empty size hint (under 1 on either side) falls back to the minimum size hint, and both
    // sides are then raised to the strip's minimum size.
    QSize measured = view_->sizeHint();
    if (measured.width() < 1 || measured.height() < 1) {
        measured = view_->minimumSizeHint();
    }
    const double h = std::max<double>(measured.height(), StripGeometry::minimumSize.height);
    double w = std::max<double>(measured.width(), StripGeometry::minimumSize.width);
    double total = h;
    // With a footer the width fits the wider of row and footer, and the heights stack: a row 40
    // high and a footer 30 high give 40 + `footerGap` + 30.
    if (footerWanted()) {
        const QSize toast = footer_->sizeHint();
        container_->setSizes(QSizeF(toast), QSizeF(w, h));
        w = std::max<double>(w, toast.width());
        total = h + footerGap + toast.height();
    } else {
        container_->setSizes(std::nullopt, QSizeF(w, h));
    }
    // The footer height is 0 when no footer is wanted.
    frame_.setFooterHeight(total - h);
    return frame_.place(Size{w, total}, display);
}

void StripPanelController::updateFooter() {
    // Acts only on a change, and a closed strip never wants the footer.
    const bool wanted = isOpen() && footerWanted();
    if (wanted == toastShown_) {
        return;
    }
    toastShown_ = wanted;
    container_->setToastVisible(wanted, reduceMotion());
}

void StripPanelController::scheduleRelayout() {
    // Merges calls: any number of them in one turn give a single relayout on the next.
    if (relayoutScheduled_) {
        return;
    }
    relayoutScheduled_ = true;
    later([this] {
        // Cleared before `relayout` runs, so changes it causes can schedule another one.
        relayoutScheduled_ = false;
        relayout();
    });
}

void StripPanelController::relayout() {
    const double t0 = perfNow();
    updateKeys();
    if (isOpen()) {
        if (const auto display = frame_.currentScreen()) {
            const double measuring = perfNow();
            const Rect frame = targetFrame(*display);
            DropTrace::shared().step("measure", (perfNow() - measuring) * 1000);
            const Rect& current = frame_.frame();
            // When the frame is unchanged, the window and any deferred refit are left as they are.
            if (StripGeometry::needsRelayout(current, frame)) {
                // Each needed refit bumps the generation, so an earlier deferred refit sees a
                // newer one and does nothing.
                ++refitGeneration_;
                const double remaining = model_->rowAnimationEnds() - now();
                const auto refit = StripGeometry::refit(current.size(), frame.size());
                // While the row is still moving and the refit has a later part, the immediate part
                // is applied now and `relayout` runs again 20 ms after the row's motion ends.
                if (remaining > 0 && refit.later) {
                    // Growing now, shrinking once the row has finished its own motion.
                    if (refit.now) {
                        setPanelFrame(frame_.place(*refit.now, *display));
                    }
                    const std::uint64_t generation = refitGeneration_;
                    refitLater_ =
                        services_.loop.schedule(remaining + 0.02, guarded([this, generation] {
                                                    if (generation == refitGeneration_) {
                                                        relayout();
                                                    }
                                                }));
                } else {
                    const double setting = perfNow();
                    setPanelFrame(frame);
                    DropTrace::shared().step("set_frame", (perfNow() - setting) * 1000);
                }
            }
        }
    }
    updateFooter();
    PerfRecorder::shared().recordSince("strip.relayout_main_ms", t0);
    // Ends every relayout, so a settle report can follow any change.
    checkSettled();
}

std::string StripPanelController::Settled::line() const {
    std::ostringstream text;
    // Writes the name, then x, y, width and height. A 300 by 40 window at 10, 20 gives the prefix,
    // "window 10 20 300 40", and then one "; key …" entry per key.
    const auto rect = [&text](const char* name, const QRect& r) {
        text << name << r.x() << ' ' << r.y() << ' ' << r.width() << ' ' << r.height();
    };
    text << linePrefix;
    rect("window ", window);
    for (const QRect& key : keys) {
        rect("; key ", key);
    }
    return text.str();
}

void StripPanelController::checkSettled() {
    // No report is built without a listener.
    if (!onSettled) {
        return;
    }
    if (!isOpen()) {
        // While closed the last report is forgotten, so the next opening reports even frames
        // identical to before.
        lastSettled_.reset();
        return;
    }
    if (presenter_->running() || relayoutScheduled_ || refitLater_.isActive()) {
        return;  // looked at again when that motion or change is over
    }
    // The row's own motion is waited out, plus 20 ms.
    const double moving = model_->rowAnimationEnds() - now();
    if (moving > 0) {
        settleCheck_ = services_.loop.schedule(moving + 0.02, guarded([this] { checkSettled(); }));
        return;
    }
    Settled settled{panel_->geometry(), {}};
    if (StripRow* row = view_->row()) {
        for (StripKey* key : row->keys()) {
            // Only visible, enabled keys that are not static are reported, at their global
            // positions.
            if (key->isVisible() && !key->isStatic() && key->isEnabled()) {
                settled.keys.emplace_back(key->mapToGlobal(QPoint(0, 0)), key->size());
            }
        }
    }
    // An unchanged report is not repeated.
    if (settled == lastSettled_) {
        return;
    }
    lastSettled_ = settled;
    onSettled(settled);
}

void StripPanelController::relocate() {
    const auto display = frame_.resolvedScreen();
    // When no display resolves, an open strip hides unless it is kept visible; a closed one is
    // left alone.
    if (!display) {
        if (isOpen() && !state_.keepVisible) {
            hide();
        }
        return;
    }
    frame_.setScreenID(display->displayId);
    writeMaxWidth(*display);
    // Bumped and cancelled together, so a deferred refit meant for the old display never runs.
    ++refitGeneration_;
    refitLater_.cancel();
    const Rect frame = targetFrame(*display);
    if (StripGeometry::needsRelayout(frame_.frame(), frame)) {
        setPanelFrame(frame);
    }
}

void StripPanelController::screenParametersChanged() {
    // Relocated now and once more after `screenSettleDelay`, each time with the displays forgotten
    // and read again.
    frame_.forgetDisplays();
    relocate();
    screenSettle_ = services_.loop.schedule(screenSettleDelay, guarded([this] {
                                                frame_.forgetDisplays();
                                                relocate();
                                            }));
}

void StripPanelController::spaceChanged() {
    // A space change that leaves an app covering the display is a full-screen hide event; if that
    // hides the strip, no relocation follows.
    if (isOpen() && frontAppCoversScreen(std::nullopt)) {
        if (handleHideEvent(HideController::Event::fullScreen())) {
            return;
        }
    }
    relocate();
}

// ---- The arranger's drags -------------------------------------------------------------------

bool StripPanelController::eventFilter(QObject* watched, QEvent* event) {
    // Events for other objects, and window events not taken here, go on to Qt's default filter.
    if (watched == panel_->windowHandle() && interceptEvent(event)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool StripPanelController::interceptEvent(QEvent* event) {
    const auto type = event->type();
    // Only mouse moves, presses and releases are looked at; other events pass through.
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonRelease) {
        return false;
    }
    auto* mouseEvent = static_cast<QMouseEvent*>(event);
    // The row's keys report their frames as the view draws them.
    view_->refreshIfPending();
    // The point in the strip's window, from its top-left corner (where the row reports its
    // keys' frames).
    const QPoint global = mouseEvent->globalPosition().toPoint();
    const QPoint local = view_->window()->mapFromGlobal(global);
    const Point inView{static_cast<double>(local.x()), static_cast<double>(local.y())};
    if (type == QEvent::MouseMove) {
        // A move is consumed only while the left button is held during a drag.
        if (!(mouseEvent->buttons() & Qt::LeftButton) || !arranger_->isDragging()) {
            return false;
        }
        const QRect viewFrame(view_->mapToGlobal(QPoint(0, 0)), view_->size());
        // The strip's rectangle in home coordinates: its origin is the view's top-left home point
        // lowered by the view's height. The pointer's distance from it goes to the arranger with
        // the move.
        const Point topLeft = frame_.homePoint(viewFrame.topLeft());
        const Rect stripRect{topLeft.x, topLeft.y - viewFrame.height(),
                             static_cast<double>(viewFrame.width()),
                             static_cast<double>(viewFrame.height())};
        arranger_->mouseDragged(inView, RemoveZone::distance(frame_.homePoint(global), stripRect));
        return true;
    }
    // Presses and releases of other buttons pass through.
    if (mouseEvent->button() != Qt::LeftButton) {
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        // A release is consumed only when it ends a drag.
        if (!arranger_->isDragging()) {
            return false;
        }
        arranger_->mouseUp(inView);
        return true;
    }
    StripModel& m = *model_;
    const bool expanded = m.live() != nullptr && m.live()->session()->expanded.has_value();
    // A press starts nothing on a closed strip, without trust, or while the live control is
    // expanded; the arranger's answer decides whether the press is consumed.
    if (!isOpen() || !m.isTrusted().get() || expanded) {
        return false;
    }
    // Ctrl stands for the home platform's Command key.
    return arranger_->mouseDown(inView, mouseEvent->modifiers().testFlag(Qt::ControlModifier));
}

void StripPanelController::takeKeysBack() {
    // Keys and monitors are applied again from the current state.
    hideEvents_->updateKeys();
    hideEvents_->updateMonitors();
}

void StripPanelController::settleForTermination() {
    arranger_->close();
}

}  // namespace vz
