/*
 * Holds what keyboard-taking panels over the strip share. A session owns the panel window and
 * routes its keys to the subclass's handleKey, a placement answers the pointer, and a follower
 * restyles the view when the strip's theme or the display changes. Opening takes two steps.
 * readMenus starts an asynchronous menu read tagged with a generation; markOpen, hidePanel and
 * markClosed then track the open state, and markClosed hands the keyboard back.
 */
#include "app/KeyPanelController.hpp"

#include "app/KeyPanel.hpp"
#include "app/KeyPanelSession.hpp"
#include "app/PanelFollower.hpp"
#include "app/PanelPlacement.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/design/PanelView.hpp"
#include "ui/design/QtColors.hpp"

namespace vz {

KeyPanelController::KeyPanelController(std::shared_ptr<StripModel> model, PanelView* view,
                                       double cornerRadius, const PanelServices& services)
    : model_(std::move(model)), loop_(services.loop), clock_(services.clock), view_(view) {
    session_ = std::make_unique<KeyPanelSession>(
        view_, cornerRadius, services,
        [this](std::uint16_t keyCode, std::uint64_t flags) { return handleKey(keyCode, flags); });
    placement_ = std::make_unique<PanelPlacement>(services.screens, services.primaryOrigin);
    pointerLocation = [this]() -> std::optional<Point> { return placement_->pointer(); };

    // The panel follows the strip's theme and the system's appearance.
    appearance_ = std::make_unique<PanelFollower>(*model_, services.display);
    connect(appearance_.get(), &PanelFollower::changed, this, &KeyPanelController::applyAppearance);
    // Applied once now, so the view and the backdrop match before the first change signal arrives.
    applyAppearance(appearance_->environment());

    connect(session_.get(), &KeyPanelSession::cancelled, this, [this] { dismiss(true); });
    connect(session_.get(), &KeyPanelSession::keyboardLost, this, [this] { dismiss(false); });
}

KeyPanelController::~KeyPanelController() {
    // Ending the lifetime first turns every guarded callback, such as a pending menu read, into a
    // no-op before the members go.
    lifetime_.end();
    releasePanel();
}

void KeyPanelController::releasePanel() {
    // The follower goes before the session, because applyAppearance reaches the panel through the
    // session.
    appearance_.reset();
    session_.reset();
}

KeyPanel& KeyPanelController::panel() const {
    return session_->panel();
}

const std::optional<RunningApplication>& KeyPanelController::previousApp() const {
    return session_->previousApp();
}

DesignTokens::Glass::Environment KeyPanelController::environment() const {
    return appearance_->environment();
}

void KeyPanelController::readMenus(std::function<void(std::optional<SearchSnapshot>)> then) {
    opening_ = true;
    const std::uint64_t generation = ++openGeneration_;
    model_->menuCandidates(
        guarded([this, generation, then = std::move(then)](std::optional<SearchSnapshot> snapshot) {
            // Both tests matter. giveUpOpening bumps the generation, and a later readMenus bumps
            // it again, so a reply to an earlier read is dropped even while a newer opening is
            // still reading.
            if (generation != openGeneration_ || !opening_) {
                return;  // given up while the menus were read
            }
            opening_ = false;
            then(std::move(snapshot));
        }));
}

void KeyPanelController::giveUpOpening() {
    ++openGeneration_;
    opening_ = false;
}

void KeyPanelController::markOpen() {
    isOpen_ = true;
    Q_EMIT openChanged(true);
}

bool KeyPanelController::hidePanel() {
    if (!isOpen_) {
        return false;
    }
    isOpen_ = false;
    session_->hide();
    return true;
}

void KeyPanelController::markClosed(bool reactivate) {
    Q_EMIT openChanged(false);
    session_->giveBackKeyboard(reactivate);
}

void KeyPanelController::applyAppearance(const DesignTokens::Glass::Environment& environment) {
    view_->setAppearance(environment);
    // The backdrop is the palette's chrome colour, read after setAppearance so that it reflects
    // the new environment.
    panel().setBackdrop(QtColors::color(view_->stripPalette().chrome));
}

}  // namespace vz
