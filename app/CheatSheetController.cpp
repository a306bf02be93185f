/*
 * Drives the keyboard shortcut sheet. Modifier and mouse monitors turn input into events for a
 * trigger state machine, whose outputs schedule hold timers or open or close the sheet. Opening
 * reads the front app's menus asynchronously and presents the sheet only if that app is still in
 * front; closing resets the trigger and ends the state. The shared CheatSheetState holds the
 * snapshot, selection and query, and calls back into run, add and pin through functions the
 * constructor installs. Placement keeps an anchor of top edge and centre x, which refit reuses
 * when the sheet's content size changes.
 */
#include "app/CheatSheetController.hpp"

#include <algorithm>
#include <cmath>

#include "app/KeyPanel.hpp"
#include "app/KeyPanelSession.hpp"
#include "app/PanelPlacement.hpp"
#include "core/base/Text.hpp"
#include "core/cheatsheet/CheatSheetGate.hpp"
#include "core/design/DesignTokens.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/api/Keys.hpp"
#include "ui/cheatsheet/CheatSheetView.hpp"

namespace vz {

namespace {

// The animator's key of the sheet's fade.
constexpr const char* sheetFadeKey = "fade";

}  // namespace

// The state is made first because the view is built from it. The delegating constructor needs the
// view before the KeyPanelController base is built, since the base takes it.
CheatSheetController::Parts CheatSheetController::makeParts() {
    auto state = std::make_unique<CheatSheetState>();
    auto* view = new CheatSheetView(*state);
    return {std::move(state), view};
}

CheatSheetController::CheatSheetController(std::shared_ptr<StripModel> model, Services services)
    : CheatSheetController(std::move(model), services, makeParts()) {}

CheatSheetController::CheatSheetController(std::shared_ptr<StripModel> model,
                                           const Services& services, Parts parts)
    : KeyPanelController(std::move(model), parts.view, CheatSheetView::Layout::cornerRadius,
                         services),
      services_(services),
      state_(std::move(parts.state)),
      view_(parts.view),
      trigger_(model_->prefs()->cheatSheetTrigger) {
    panel().setWindowTitle(QStringLiteral("Keyboard shortcuts"));
    panel().setAccessibleName(QStringLiteral("Keyboard shortcuts"));
    // The default screen is the placement's main screen; an owner may assign another function, and
    // place() uses whichever is set.
    screen = [this] { return placement_->mainScreen(); };
    installFunctions();

    // A changed trigger starts its gesture over and may add or remove the monitors; a change of
    // access and a change of the columns are looked at one turn later.
    subscriptions_.push_back(model_->prefs().subscribe([this](const StripPreferences& prefs) {
        // Only a change of trigger mode acts here; any other preference change returns at once.
        if (prefs.cheatSheetTrigger == trigger_.mode()) {
            return;
        }
        trigger_.setMode(prefs.cheatSheetTrigger);
        // A hold timer pending from the old gesture is cancelled, so its tick never reaches the
        // new mode.
        holdTimer_.cancel();
        refreshMonitors();
    }));
    // trusted_ is primed with the current value, so the subscription below reacts only to a real
    // change.
    trusted_ = model_->isTrusted().get();
    subscriptions_.push_back(model_->isTrusted().subscribe([this](bool trusted) {
        if (trusted == trusted_) {
            return;
        }
        trusted_ = trusted;
        // refreshMonitors is posted to the loop rather than called inside the notification.
        services_.loop.post(guarded([this] { refreshMonitors(); }));
    }));
    subscriptions_.push_back(state_->columns().subscribe(
        [this](const CheatSheet::Columns&) { services_.loop.post(guarded([this] { refit(); })); }));
    connect(view_, &CheatSheetView::preferredSizeChanged, this,
            [this] { services_.loop.post(guarded([this] { refit(); })); });
    refreshMonitors();
}

// lifetime_ is ended first, so the add and pin functions held by the state report noApp from then
// on; subscriptions and monitors go before the panel is released.
CheatSheetController::~CheatSheetController() {
    lifetime_.end();
    subscriptions_.clear();
    if (services_.modifiers && modifierToken_) {
        services_.modifiers->removeMonitor(*modifierToken_);
    }
    if (services_.mouseEvents) {
        for (auto token : mouseTokens_) {
            services_.mouseEvents->removeMonitor(token);
        }
    }
    releasePanel();
}

void CheatSheetController::installFunctions() {
    state_->run = guarded([this](const CheatSheetEntry& entry) { run(entry); });
    auto alive = lifetime_.token();
    // Once the controller is gone, addToStrip answers appPinned with noApp and pin answers pinned
    // with noApp, without touching this.
    state_->addToStrip = [this, alive](const CheatSheetEntry& entry) {
        if (!alive.lock()) {
            return CheatSheet::AddOutcome::appPinned(PinOutcome{PinOutcome::noApp});
        }
        return add(entry);
    };
    state_->pin = [this, alive](const CheatSheetEntry& entry) {
        if (!alive.lock()) {
            return CheatSheet::AddOutcome::pinned(PinOutcome{PinOutcome::noApp});
        }
        return pin(entry);
    };
}

// ---- Monitors -----------------------------------------------------------------------------------

void CheatSheetController::refreshMonitors() {
    // Monitoring is wanted only when the trigger is not off, the model is trusted and a modifier
    // monitor exists; e.g. withdrawn trust removes every monitor and closes an open sheet.
    const bool wanted = trigger_.mode() != CheatSheetTriggerMode::off &&
                        model_->isTrusted().get() && services_.modifiers != nullptr;
    // An unchanged state returns at once, so repeated calls add no second set of monitors.
    if (wanted == monitoring_) {
        return;
    }
    // Old monitors are removed before any new ones are added, so tokens never pile up.
    if (services_.modifiers && modifierToken_) {
        services_.modifiers->removeMonitor(*modifierToken_);
    }
    modifierToken_.reset();
    if (services_.mouseEvents) {
        for (auto token : mouseTokens_) {
            services_.mouseEvents->removeMonitor(token);
        }
    }
    mouseTokens_.clear();
    monitoring_ = wanted;
    if (wanted) {
        modifierToken_ = services_.modifiers->addMonitor(
            guarded([this](const ModifierMonitor::Event& event) { modifierEvent(event); }));
        // The global monitor sees clicks in other apps and the local one sees clicks in this
        // program's windows; only the local one is flagged so mouseDown can spare the sheet's own
        // window.
        if (services_.mouseEvents) {
            mouseTokens_.push_back(services_.mouseEvents->addGlobalMonitor(
                MouseEventMonitor::anyMouseDown(),
                guarded([this](const MouseEventMonitor::MouseEvent& e) { mouseDown(e, false); })));
            mouseTokens_.push_back(services_.mouseEvents->addLocalMonitor(
                MouseEventMonitor::anyMouseDown(),
                guarded([this](const MouseEventMonitor::MouseEvent& e) { mouseDown(e, true); })));
        }
    } else if (isOpen()) {
        close(true);
    }
}

void CheatSheetController::modifierEvent(const ModifierMonitor::Event& event) {
    using Kind = ModifierMonitor::Event::Kind;
    switch (event.kind) {
        case Kind::flagsChanged:
            handle(CheatSheetEvent::flags(CheatSheetModifiers::fromEventFlags(event.flags),
                                          event.time));
            break;
        case Kind::keyDown:
            handle(CheatSheetEvent::keyDown(event.time));
            break;
        case Kind::mouseDown:
            handle(CheatSheetEvent::mouseDown(event.time));
            break;
        case Kind::scrollWheel:
            // Scrolling the open sheet is using it, not leaving it.
            if (!isOpen()) {
                handle(CheatSheetEvent::mouseDown(event.time));
            }
            break;
    }
}

// A click anywhere but on the sheet closes it, leaving the app clicked in front.
void CheatSheetController::mouseDown(const MouseEventMonitor::MouseEvent& event, bool local) {
    if (!isOpen()) {
        return;
    }
    // A local click inside the sheet's own panel leaves it open.
    if (local && event.window == static_cast<MouseEventMonitor::WindowID>(panel().winId())) {
        return;
    }
    close(false);
}

void CheatSheetController::handle(const CheatSheetEvent& event) {
    // An event that aborts a pending open drops the menu read and resets the trigger before the
    // trigger sees that event.
    if (isOpening() && CheatSheet::abortsPendingOpen(event)) {
        giveUpOpening();
        trigger_.sheetClosed();
    }
    const CheatSheetOutput output = trigger_.handle(event);
    switch (output.kind) {
        case CheatSheetOutput::Kind::schedule: {
            // The delay runs on the modifier monitor's clock and is floored at zero; e.g. at 10.3
            // with now 10.0 gives 0.3 s, and a time already past fires at once.
            const double delay = std::max(output.at - services_.modifiers->now(), 0.0);
            holdTimer_ = services_.loop.schedule(
                delay, guarded([this] {
                    // The timer is cleared before the tick is handled, so handle may schedule a
                    // fresh one.
                    holdTimer_ = Timer();
                    handle(CheatSheetEvent::tick(services_.modifiers->now()));
                }));
            break;
        }
        case CheatSheetOutput::Kind::show:
            // A show that the gate refuses resets the trigger, so the gesture has to start over.
            if (gateAllows(services_.modifiers->now())) {
                // The sheet counts as opened by hold only in hold mode, and only then may
                // releasing the command key close it.
                open(trigger_.mode() == CheatSheetTriggerMode::hold);
            } else {
                trigger_.sheetClosed();
            }
            break;
        case CheatSheetOutput::Kind::commandReleased:
            if (isOpening()) {
                giveUpOpening();
            } else if (isOpen() && openedByHold_ &&
                       CheatSheet::closesOnCommandRelease(state_->interacted().get())) {
                close(true);
            }
            break;
        case CheatSheetOutput::Kind::none:
            break;
    }
}

bool CheatSheetController::gateAllows(double now) const {
    const ModifierMonitor& input = *services_.modifiers;
    const CheatSheetGate gate{
        .modifiers = CheatSheetModifiers::fromEventFlags(input.modifierFlags()),
        .pressedMouseButtons = static_cast<int>(input.pressedMouseButtons()),
        .secureInput = services_.secureInput && services_.secureInput->isSecureEventInputEnabled(),
        .secondsSinceOtherInput = input.secondsSinceOtherInput(),
    };
    const auto& start = trigger_.gestureStart();
    // The gesture length is the time since it started minus gestureGrace; e.g. a start of 5.0, now
    // 5.8 and a grace of 0.1 give 0.7. Without a start, unknownGestureLength is passed.
    const double length = start ? now - *start - gestureGrace : unknownGestureLength;
    return gate.allows(trigger_.mode(), length);
}

// ---- Opening and closing ------------------------------------------------------------------------

void CheatSheetController::open(bool byHold) {
    // A refused open resets the trigger only when it came from a hold.
    if (isOpen() || isOpening() || !mayOpen()) {
        if (byHold) {
            trigger_.sheetClosed();
        }
        return;
    }
    // The front app is remembered before the menus are read, and the sheet never opens over this
    // program itself.
    const std::optional<RunningApplication> front = session_->rememberFrontApp();
    if (front && session_->isThisProgram(*front)) {
        trigger_.sheetClosed();
        return;
    }
    openedByHold_ = byHold;
    // The menus arrive later. The sheet is presented only if a snapshot came back for the
    // remembered app's pid and that app is still frontmost; without workspace events the frontmost
    // check is skipped.
    readMenus([this, front](std::optional<SearchSnapshot> snapshot) {
        // The app in front when the gesture ended, and still in front now.
        const bool stillInFront = !services_.workspaceEvents ||
                                  services_.workspaceEvents->frontmostApplication() == front;
        if (snapshot && front && front->processIdentifier == snapshot->pid && stillInFront) {
            state_->begin(std::move(*snapshot));
            present();
        } else {
            trigger_.sheetClosed();
        }
    });
}

void CheatSheetController::present() {
    // Without a pointerLocation function the state records no pointer position.
    state_->pointerAtOpen = pointerLocation ? pointerLocation() : std::nullopt;
    view_->setScreenSpace(placement_->space());
    markOpen();
    // The anchor is cleared so that when place() finds no screen, no anchor remains and refit does
    // nothing.
    anchor_.reset();
    place();
    fadeIn();
    session_->show();
}

// Without a compositor a window cannot fade: the sheet shows at once.
void CheatSheetController::fadeIn() {
    const bool fades = services_.compositor && services_.compositor->isRunning();
    if (!fades) {
        session_->animator().cancel(sheetFadeKey);
        panel().setWindowOpacity(1.0);
        return;
    }
    // Reduced motion selects the fade's duration through DesignTokens.
    const bool reduced = services_.display && services_.display->reduceMotion();
    panel().setWindowOpacity(0.0);
    session_->animator().run(
        sheetFadeKey, DesignTokens::Curve::easeInOut(DesignTokens::Motion::cheatSheetFade(reduced)),
        [this](double opacity) { panel().setWindowOpacity(opacity); });
}

void CheatSheetController::close(bool reactivate) {
    // Each close resets the trigger and stops the fade, even when nothing was shown.
    giveUpOpening();
    trigger_.sheetClosed();
    session_->animator().cancel(sheetFadeKey);
    // When hidePanel returns false the state is not ended and closing is not marked.
    if (!hidePanel()) {
        return;
    }
    // Restores full opacity after a fade cut short by the cancel above.
    panel().setWindowOpacity(1.0);
    state_->end();
    markClosed(reactivate);
}

// ---- Placing ------------------------------------------------------------------------------------

void CheatSheetController::setFrame(const Anchor& anchor) {
    const QSize size = view_->sizeHint();
    // The sheet is centred on midX and rounded; e.g. midX 960 and width 401 give round(759.5) =
    // 760. y is top minus height, e.g. 800 − 300 = 500.
    const double x = std::round(anchor.midX - size.width() / 2.0);
    const double y = std::round(anchor.top - size.height());
    placement_->place(panel(), Rect(x, y, size.width(), size.height()));
}

void CheatSheetController::place() {
    const std::optional<PlacementScreen> on = screen ? screen() : std::nullopt;
    if (!on) {
        return;  // no screen: the sheet opens where it was
    }
    const double height = view_->sizeHint().height();
    const Rect& visible = on->visibleFrame;
    // ScreenPlacement picks the top from the sheet's height, the visible frame and the strip
    // band's top; the centre x is the visible frame's middle, e.g. x 0 and width 1920 give 960.
    const double top = ScreenPlacement::cheatSheetTop(height, visible, stripBandTop(*on));
    anchor_ = Anchor{top, visible.x + visible.width / 2};
    setFrame(*anchor_);
}

// The sheet keeps its top edge while its height changes, unless the strip band now reaches it.
void CheatSheetController::refit() {
    if (!isOpen() || !anchor_) {
        return;
    }
    const std::optional<PlacementScreen> on = screen ? screen() : std::nullopt;
    // Without a screen the old anchor is kept and only the size is applied.
    if (on) {
        const double height = view_->sizeHint().height();
        anchor_->top = ScreenPlacement::cheatSheetKeptTop(anchor_->top, height, on->visibleFrame,
                                                          stripBandTop(*on));
    }
    setFrame(*anchor_);
}

// ---- Keys ---------------------------------------------------------------------------------------

bool CheatSheetController::handleKey(std::uint16_t keyCode, std::uint64_t flags) {
    if (!isOpen()) {
        return false;
    }
    switch (keyCode) {
        case Keys::Code::returnKey:
        case Keys::Code::keypadEnter: {
            const CheatSheetEntry* selected = state_->selectedEntry();
            // Enter with nothing selected is still consumed.
            if (!selected) {
                return true;
            }
            // Copied because running the entry closes the sheet and ends the state that owns the
            // selected entry. Shift pins it everywhere, option adds it, and a plain Enter runs it.
            const CheatSheetEntry entry = *selected;
            if (flags & Keys::EventFlag::shift) {
                state_->pinEverywhere(entry);
            } else if (flags & Keys::EventFlag::option) {
                state_->add(entry);
            } else {
                state_->run(entry);
            }
            return true;
        }
        case Keys::Code::tab:
            state_->focusSearch();
            return true;
        case Keys::Code::escape:
            close(true);
            return true;
        case Keys::Code::leftArrow:
        case Keys::Code::rightArrow:
            // With a filter typed, they move the caret in the field.
            if (!state_->query()->empty()) {
                return false;
            }
            state_->move(keyCode == Keys::Code::leftArrow ? CheatSheet::Move::left
                                                          : CheatSheet::Move::right);
            return true;
        case Keys::Code::downArrow:
            state_->move(CheatSheet::Move::down);
            return true;
        case Keys::Code::upArrow:
            state_->move(CheatSheet::Move::up);
            return true;
        // Unhandled keys return false, leaving them to the caller.
        default:
            return false;
    }
}

// ---- Running, adding, pinning -------------------------------------------------------------------

void CheatSheetController::run(const CheatSheetEntry& entry) {
    // The snapshot is copied before close(true), which ends the state holding it.
    const std::optional<SearchSnapshot> snapshot = state_->snapshot().get();
    if (!snapshot) {
        return;
    }
    close(true);
    // Runs only when trusted, with a non-empty path and a title that is not blank, and when the
    // app is still found or no applications service exists.
    const bool runs =
        model_->isTrusted().get() && !entry.path().empty() &&
        !Text::trimmingWhitespace(entry.title()).empty() &&
        (!services_.applications || services_.applications->application(snapshot->pid));
    if (runs) {
        model_->runMenuCommand({entry.path()}, snapshot->pid, UsageSource::search,
                               snapshot->bundleID, entry.title(), entry.item);
    }
}

CheatSheet::AddOutcome CheatSheetController::add(const CheatSheetEntry& entry) {
    const auto& snapshot = state_->snapshot().get();
    const std::optional<std::string> bundleID = snapshot ? snapshot->bundleID : std::nullopt;
    const CheatSheet::AddOutcome outcome = model_->add(entry.path(), bundleID);
    // Only an entry added to the strip or an app pin that took is recorded; any other outcome is
    // returned unrecorded.
    if (outcome == CheatSheet::AddOutcome::addedToStrip() ||
        outcome == CheatSheet::AddOutcome::appPinned(PinOutcome{PinOutcome::pinned})) {
        recordUse(entry, bundleID);
    }
    return outcome;
}

CheatSheet::AddOutcome CheatSheetController::pin(const CheatSheetEntry& entry) {
    const auto& snapshot = state_->snapshot().get();
    const std::optional<std::string> bundleID = snapshot ? snapshot->bundleID : std::nullopt;
    const PinOutcome result = model_->addPin(entry.path(), PinScope::global, bundleID);
    // A full result is rebuilt with its limit; an entry that was already pinned is returned
    // without being recorded.
    switch (result.kind) {
        case PinOutcome::full:
            return CheatSheet::AddOutcome::pinned(PinOutcome::makeFull(result.limit));
        case PinOutcome::pinned:
            recordUse(entry, bundleID);
            return CheatSheet::AddOutcome::pinned(result);
        case PinOutcome::alreadyPinned:
            return CheatSheet::AddOutcome::pinned(result);
        case PinOutcome::noApp:
            break;
    }
    return CheatSheet::AddOutcome::pinned(PinOutcome{PinOutcome::noApp});
}

// A command added or pinned from the sheet counts as a pin in the usage log.
void CheatSheetController::recordUse(const CheatSheetEntry& entry,
                                     const std::optional<std::string>& bundleID) {
    SuggestionCenter* center = model_->suggest();
    // Use is recorded only when a suggestion center exists and is enabled, and the snapshot gave a
    // bundle ID.
    if (center && center->enabled && bundleID) {
        center->record(entry.item, *bundleID, UsageSource::pin, services_.clock.now());
    }
}

}  // namespace vz
