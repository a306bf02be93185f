#include "app/CheatSheetController.hpp"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "app/PanelAppearance.hpp"
#include "app/PanelFollower.hpp"
#include "app/PanelKeyMonitor.hpp"
#include "app/SearchPanel.hpp"
#include "core/base/Text.hpp"
#include "core/cheatsheet/CheatSheetGate.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/api/Keys.hpp"
#include "ui/cheatsheet/CheatSheetView.hpp"
#include "ui/design/QtColors.hpp"

namespace vz {

namespace {

// Ease in and out, over 0 to 1.
double easeInOut(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

constexpr double frameInterval = 1.0 / 60;

}  // namespace

CheatSheetController::CheatSheetController(std::shared_ptr<StripModel> model, Services services)
    : model_(std::move(model)),
      services_(std::move(services)),
      trigger_(model_->prefs()->cheatSheetTrigger) {
    state_ = std::make_unique<CheatSheetState>();
    view_ = new CheatSheetView(*state_);
    panel_ = std::make_unique<SearchPanel>(CheatSheetView::Layout::cornerRadius);
    panel_->setWindowTitle(QStringLiteral("Keyboard shortcuts"));
    panel_->setAccessibleName(QStringLiteral("Keyboard shortcuts"));
    panel_->setContent(view_);
    keyMonitor_ = std::make_unique<PanelKeyMonitor>(
        panel_.get(),
        [this](std::uint16_t keyCode, std::uint64_t flags) { return handleKey(keyCode, flags); });

    screen = [this]() -> std::optional<PlacementScreen> {
        if (!services_.screens) {
            return std::nullopt;
        }
        const auto screens = PlacementScreen::snapshot(services_.screens->screens());
        const auto main = ScreenPlacement::mainIndex(screens);
        return main ? std::optional(screens[*main]) : std::nullopt;
    };
    pointerLocation = [this]() -> std::optional<Point> {
        const QPointF at = QCursor::pos();
        return view_->screenLocation(at);
    };
    applicationIsActive = [] {
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    };

    // The sheet follows the strip's theme and the system's appearance.
    appearance_ = std::make_unique<PanelFollower>(
        *model_, services_.display,
        guarded([this](const DesignTokens::Glass::Environment& environment) {
            applyAppearance(environment);
        }));

    panel_->onCancel = guarded([this] { close(true); });
    panel_->onResignKey = guarded([this] {
        // Qt knows whether the application is still active one turn later.
        services_.loop.post(guarded([this] { panelResignedKey(); }));
    });
    installFunctions();

    // A changed trigger starts its gesture over and may add or remove the monitors; a change of
    // access and a change of the columns are looked at one turn later.
    subscriptions_.push_back(model_->prefs().subscribe([this](const StripPreferences& prefs) {
        if (prefs.cheatSheetTrigger == trigger_.mode()) {
            return;
        }
        trigger_.setMode(prefs.cheatSheetTrigger);
        holdTimer_.cancel();
        refreshMonitors();
    }));
    trusted_ = model_->isTrusted().get();
    subscriptions_.push_back(model_->isTrusted().subscribe([this](bool trusted) {
        if (trusted == trusted_) {
            return;
        }
        trusted_ = trusted;
        services_.loop.post(guarded([this] { refreshMonitors(); }));
    }));
    subscriptions_.push_back(state_->columns().subscribe(
        [this](const CheatSheet::Columns&) { services_.loop.post(guarded([this] { refit(); })); }));
    view_->onPreferredSizeChanged =
        guarded([this] { services_.loop.post(guarded([this] { refit(); })); });
    refreshMonitors();
}

CheatSheetController::~CheatSheetController() {
    lifetime_.end();
    subscriptions_.clear();
    if (keysMonitored_) {
        qApp->removeEventFilter(keyMonitor_.get());
    }
    if (services_.modifiers && modifierToken_) {
        services_.modifiers->removeMonitor(*modifierToken_);
    }
    if (services_.mouseEvents) {
        for (auto token : mouseTokens_) {
            services_.mouseEvents->removeMonitor(token);
        }
    }
    appearance_.reset();
}

void CheatSheetController::installFunctions() {
    state_->run = guarded([this](const CheatSheetEntry& entry) { run(entry); });
    auto alive = lifetime_.token();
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

// ---- Monitors
// ------------------------------------------------------------------------------------

void CheatSheetController::refreshMonitors() {
    const bool wanted = trigger_.mode() != CheatSheetTriggerMode::off &&
                        model_->isTrusted().get() && services_.modifiers != nullptr;
    if (wanted == monitoring_) {
        return;
    }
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
        if (services_.mouseEvents) {
            mouseTokens_.push_back(services_.mouseEvents->addGlobalMonitor(
                MouseEventMonitor::anyMouseDown(),
                guarded([this](const MouseEventMonitor::MouseEvent& e) { mouseDown(e, false); })));
            mouseTokens_.push_back(services_.mouseEvents->addLocalMonitor(
                MouseEventMonitor::anyMouseDown(),
                guarded([this](const MouseEventMonitor::MouseEvent& e) { mouseDown(e, true); })));
        }
    } else if (isOpen_) {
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
            if (!isOpen_) {
                handle(CheatSheetEvent::mouseDown(event.time));
            }
            break;
    }
}

// A click anywhere but on the sheet closes it, leaving the app clicked in front.
void CheatSheetController::mouseDown(const MouseEventMonitor::MouseEvent& event, bool local) {
    if (!isOpen_) {
        return;
    }
    if (local && event.window == static_cast<MouseEventMonitor::WindowID>(panel_->winId())) {
        return;
    }
    close(false);
}

void CheatSheetController::cancelOpening() {
    ++openGeneration_;
    opening_ = false;
}

void CheatSheetController::handle(const CheatSheetEvent& event) {
    if (opening_ && CheatSheet::abortsPendingOpen(event)) {
        cancelOpening();
        trigger_.sheetClosed();
    }
    const CheatSheetOutput output = trigger_.handle(event);
    switch (output.kind) {
        case CheatSheetOutput::Kind::schedule: {
            const double delay = std::max(output.at - services_.modifiers->now(), 0.0);
            holdTimer_ = services_.loop.schedule(
                delay, guarded([this] {
                    holdTimer_ = Timer();
                    handle(CheatSheetEvent::tick(services_.modifiers->now()));
                }));
            break;
        }
        case CheatSheetOutput::Kind::show:
            if (gateAllows(services_.modifiers->now())) {
                open(trigger_.mode() == CheatSheetTriggerMode::hold);
            } else {
                trigger_.sheetClosed();
            }
            break;
        case CheatSheetOutput::Kind::commandReleased:
            if (opening_) {
                cancelOpening();
            } else if (isOpen_ && openedByHold_ &&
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
    const double length = start ? now - *start - gestureGrace : unknownGestureLength;
    return gate.allows(trigger_.mode(), length);
}

// ---- Opening and closing
// -------------------------------------------------------------------------

void CheatSheetController::open(bool byHold) {
    if (isOpen_ || opening_ || !mayOpen()) {
        if (byHold) {
            trigger_.sheetClosed();
        }
        return;
    }
    std::optional<RunningApplication> front;
    if (services_.workspaceEvents) {
        front = services_.workspaceEvents->frontmostApplication();
    }
    const std::int32_t own =
        services_.applications ? services_.applications->currentProcessIdentifier() : 0;
    if (front && front->processIdentifier == own) {
        trigger_.sheetClosed();
        return;
    }
    previousApp_ = front;
    openedByHold_ = byHold;
    opening_ = true;
    const std::uint64_t generation = ++openGeneration_;
    model_->menuCandidates(
        guarded([this, generation, front](std::optional<SearchSnapshot> snapshot) {
            if (generation != openGeneration_ || !opening_) {
                return;  // given up while the menus were read
            }
            opening_ = false;
            // The app in front when the gesture ended, and still in front now.
            const bool stillInFront = !services_.workspaceEvents ||
                                      services_.workspaceEvents->frontmostApplication() == front;
            if (snapshot && front && front->processIdentifier == snapshot->pid && stillInFront) {
                state_->begin(std::move(*snapshot));
                present();
            } else {
                trigger_.sheetClosed();
            }
        }));
}

void CheatSheetController::present() {
    state_->pointerAtOpen = pointerLocation ? pointerLocation() : std::nullopt;
    isOpen_ = true;
    if (onOpenChanged) {
        onOpenChanged(true);
    }
    anchor_.reset();
    place();
    fadeIn();
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
    if (!keysMonitored_) {
        qApp->installEventFilter(keyMonitor_.get());
        keysMonitored_ = true;
    }
    observingResign_ = true;
}

void CheatSheetController::fadeIn() {
    fade_.cancel();
    const bool fades = services_.compositor && services_.compositor->isRunning();
    if (!fades) {
        panel_->setWindowOpacity(1.0);
        return;
    }
    const bool reduced = services_.display && services_.display->reduceMotion();
    const double duration = reduced ? reducedFadeDuration : fadeDuration;
    const double start = services_.clock.monotonic();
    panel_->setWindowOpacity(0.0);
    fade_ = services_.loop.scheduleRepeating(
        frameInterval, guarded([this, start, duration] {
            const double progress = (services_.clock.monotonic() - start) / duration;
            panel_->setWindowOpacity(easeInOut(progress));
            if (progress >= 1) {
                fade_.cancel();
            }
        }));
}

void CheatSheetController::close(bool reactivate) {
    cancelOpening();
    trigger_.sheetClosed();
    if (!isOpen_) {
        return;
    }
    isOpen_ = false;
    if (keysMonitored_) {
        qApp->removeEventFilter(keyMonitor_.get());
        keysMonitored_ = false;
    }
    observingResign_ = false;
    fade_.cancel();
    panel_->hide();
    panel_->setWindowOpacity(1.0);
    state_->end();
    if (onOpenChanged) {
        onOpenChanged(false);
    }
    if (reactivate && previousApp_ && services_.workspace &&
        (!services_.applications ||
         services_.applications->application(previousApp_->processIdentifier))) {
        services_.workspace->activate(previousApp_->processIdentifier);
    }
    previousApp_.reset();
}

void CheatSheetController::panelResignedKey() {
    if (isOpen_ && observingResign_ && !applicationIsActive()) {
        close(false);
    }
}

// ---- Placing
// -------------------------------------------------------------------------------------

double CheatSheetController::mainScreenHeight() const {
    return PanelFollower::mainScreenHeight(services_.screens.get());
}

void CheatSheetController::setFrame(const Anchor& anchor) {
    const QSize size = view_->sizeHint();
    const double x = std::round(anchor.midX - size.width() / 2.0);
    const double y = std::round(anchor.top - size.height());
    panel_->setGeometry(static_cast<int>(x),
                        static_cast<int>(std::lround(mainScreenHeight() - y - size.height())),
                        size.width(), size.height());
    panel_->update();
}

void CheatSheetController::place() {
    const std::optional<PlacementScreen> on = screen ? screen() : std::nullopt;
    if (!on) {
        return;  // no screen: the sheet opens where it was
    }
    const double height = view_->sizeHint().height();
    const Rect& visible = on->visibleFrame;
    const double top = ScreenPlacement::cheatSheetTop(height, visible, stripBandTop(*on));
    anchor_ = Anchor{top, visible.x + visible.width / 2};
    setFrame(*anchor_);
}

// The sheet keeps its top edge while its height changes, unless the strip band now reaches it.
void CheatSheetController::refit() {
    if (!isOpen_ || !anchor_) {
        return;
    }
    const std::optional<PlacementScreen> on = screen ? screen() : std::nullopt;
    if (on) {
        const double height = view_->sizeHint().height();
        anchor_->top = ScreenPlacement::cheatSheetKeptTop(anchor_->top, height, on->visibleFrame,
                                                          stripBandTop(*on));
    }
    setFrame(*anchor_);
}

// ---- Keys
// ----------------------------------------------------------------------------------------

bool CheatSheetController::handleKey(std::uint16_t keyCode, std::uint64_t flags) {
    if (!isOpen_) {
        return false;
    }
    switch (keyCode) {
        case Keys::Code::returnKey:
        case Keys::Code::keypadEnter: {
            const CheatSheetEntry* selected = state_->selectedEntry();
            if (!selected) {
                return true;
            }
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
        default:
            return false;
    }
}

// ---- Running, adding, pinning
// --------------------------------------------------------------------

void CheatSheetController::run(const CheatSheetEntry& entry) {
    const std::optional<SearchSnapshot> snapshot = state_->snapshot().get();
    if (!snapshot) {
        return;
    }
    close(true);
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
    if (center && center->enabled && bundleID) {
        center->record(entry.item, *bundleID, UsageSource::pin, services_.clock.now());
    }
}

// ---- Appearance
// ----------------------------------------------------------------------------------

DesignTokens::Glass::Environment CheatSheetController::environment() const {
    return PanelAppearance::environment(model_->shownPrefs()->theme, services_.display.get());
}

void CheatSheetController::applyAppearance(const DesignTokens::Glass::Environment& environment) {
    view_->setAppearance(environment);
    panel_->setBackdrop(QtColors::color(view_->stripPalette().chrome));
}

}  // namespace vz
