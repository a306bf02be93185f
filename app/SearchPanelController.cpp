/*
 * Builds the search state and view, wires the state's pin, pinned-query and language-model
 * functions, and opens, fills, positions and closes the panel through the KeyPanelController base.
 * Opening reads the front app's menus. An answer that arrives during readMenus fills the panel
 * before it is presented. A slower answer finds the panel already presented and reading, and fills
 * it while keeping the typed query. Pins go to the strip model with the bundle ID of the snapshot
 * being searched.
 */
#include "app/SearchPanelController.hpp"

#include <QApplication>
#include <QLineEdit>
#include <memory>

#include "app/KeyPanel.hpp"
#include "app/KeyPanelSession.hpp"
#include "app/LanguageModelAssist.hpp"
#include "app/PanelPlacement.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/api/Keys.hpp"
#include "ui/search/MenuSearchView.hpp"

namespace vz {

SearchPanelController::Parts SearchPanelController::makeParts(MainLoop& loop) {
    // The state is made first because the view is built on it. The private constructor receives
    // both, so the view exists before the base class builds the panel around it.
    auto state = std::make_unique<MenuSearchState>(loop);
    auto* view = new MenuSearchView(*state);
    return {std::move(state), view};
}

SearchPanelController::SearchPanelController(std::shared_ptr<StripModel> model, Services services)
    : SearchPanelController(std::move(model), services, makeParts(services.loop)) {}

SearchPanelController::SearchPanelController(std::shared_ptr<StripModel> model,
                                             const Services& services, Parts parts)
    : KeyPanelController(std::move(model), parts.view, MenuSearchView::Layout::cornerRadius,
                         services),
      languageModel_(services.languageModel),
      state_(std::move(parts.state)),
      view_(parts.view) {
    // Qt's beep is the default.
    beep = [] { QApplication::beep(); };
    connect(view_, &MenuSearchView::preferredSizeChanged, this,
            &SearchPanelController::followPreferredSize);
    installFunctions();
}

SearchPanelController::~SearchPanelController() {
    // The lifetime token is ended before the panel is released, so the functions handed out become
    // no-ops first.
    lifetime_.end();
    releasePanel();
}

void SearchPanelController::installFunctions() {
    // Each function holds a weak token. Once the controller is gone, addPin answers noApp and
    // isPinned answers false.
    auto alive = lifetime_.token();
    state_->addPin = [this, alive](const SearchResult& result, PinScope scope) {
        if (!alive.lock()) {
            return PinOutcome{PinOutcome::noApp};
        }
        return pin(result, scope);
    };
    state_->isPinned = [this, alive](const SearchResult& result, PinScope scope) {
        return alive.lock() && isPinned(result, scope);
    };
    // The ask functions exist only when a language model was given. They capture the shared model
    // rather than this, so they need no lifetime check.
    if (auto model = languageModel_) {
        state_->ask = [model](const std::string& request, const MenuAsk::Titles& titles,
                              std::stop_token stop, MenuAsk::Deliver deliver) {
            askLanguageModel(*model, request, titles, std::move(stop), std::move(deliver));
        };
        state_->askAvailable = [model] {
            return model->availability() == LanguageModel::Availability::available;
        };
    }
}

PinOutcome SearchPanelController::pin(const SearchResult& result, PinScope scope) {
    const auto& snapshot = state_->snapshot().get();
    // Without a snapshot the pin carries no bundle ID. A usage record needs a pinned outcome, a
    // bundle ID and an enabled suggestion center.
    const std::optional<std::string> bundleID = snapshot ? snapshot->bundleID : std::nullopt;
    const PinOutcome outcome = model_->addPin(result.path(), scope, bundleID);
    if (outcome.kind == PinOutcome::pinned && bundleID) {
        if (SuggestionCenter* center = model_->suggest(); center && center->enabled) {
            center->record(result.item, *bundleID, UsageSource::pin, clock_.now());
        }
    }
    return outcome;
}

bool SearchPanelController::isPinned(const SearchResult& result, PinScope scope) const {
    const auto& snapshot = state_->snapshot().get();
    return model_->pins()->isPinned(result.path(), scope,
                                    snapshot ? snapshot->bundleID : std::nullopt);
}

void SearchPanelController::showSearchPanel() {
    if (isOpen() || isOpening()) {
        return;
    }
    session_->rememberFrontApp();
    // The shared flag tells an answer given inside readMenus (flag still false) apart from a later
    // one (flag set true below).
    auto answered = std::make_shared<bool>(false);
    readMenus([this, answered](std::optional<SearchSnapshot> snapshot) {
        if (!*answered) {
            // Answered at once: fresh menus of the cache, or none to read.
            *answered = true;
            if (!snapshot) {
                beep();
                return;
            }
            state_->begin(std::move(*snapshot));
            present();
            return;
        }
        // The panel has been open, reading, since the keys: the menus fill it whole.
        if (!snapshot) {
            closeSearchPanel(true);
            beep();
            return;
        }
        // If the panel was closed in the meantime, the late snapshot is dropped.
        if (isOpen()) {
            // What was typed while the menus were read is kept, and ranked over them.
            std::string typed = state_->query().get();
            state_->begin(std::move(*snapshot));
            state_->setQuery(std::move(typed));
        }
    });
    if (!*answered) {
        // The menus take a while to read: the panel opens at once and takes the keyboard, so
        // that what is typed meanwhile goes to its field, never to the app; it shows that it
        // reads until the whole scan is in (results never rank part of a read).
        *answered = true;
        state_->end();
        present();
    }
}

void SearchPanelController::present() {
    // The panel is marked open before it is positioned and shown. Focus goes to the field so
    // typing lands there.
    markOpen();
    position();
    session_->show();
    view_->field()->setFocus(Qt::OtherFocusReason);
}

void SearchPanelController::closeSearchPanel(bool reactivate) {
    giveUpOpening();
    // When hidePanel reports false, the state is left alone and the base is not marked closed.
    if (!hidePanel()) {
        return;
    }
    state_->end();
    markClosed(reactivate);
}

bool SearchPanelController::handleKey(std::uint16_t keyCode, std::uint64_t flags) {
    if (!isOpen()) {
        return false;
    }
    // With the Command bit set, Return pins for every app. Only the five listed codes are
    // consumed.
    const bool command = (flags & Keys::EventFlag::command) != 0;
    switch (keyCode) {
        case Keys::Code::returnKey:
        case Keys::Code::keypadEnter:
            state_->pinSelection(command ? PinScope::global : PinScope::app);
            return true;
        case Keys::Code::escape:
            closeSearchPanel(true);
            return true;
        case Keys::Code::downArrow:
            state_->move(1);
            return true;
        case Keys::Code::upArrow:
            state_->move(-1);
            return true;
        default:
            return false;
    }
}

void SearchPanelController::position() {
    // The screen under the pointer is used, or the placement's choice when no pointer function is
    // set.
    const auto screen = placement_->screenAt(pointerLocation ? pointerLocation() : std::nullopt);
    if (!screen) {
        return;  // no screen: the panel opens where it was
    }
    const QSize fitting = view_->sizeHint();
    // The frame size comes from the view's sizeHint, placed beside the strip band of that screen.
    const Rect frame = ScreenPlacement::searchPanelFrame(
        Size{static_cast<double>(fitting.width()), static_cast<double>(fitting.height())},
        screen->visibleFrame, stripBandTop(*screen));
    placement_->place(panel(), frame);
}

// The view asked for another height: the panel keeps its top edge and grows or shrinks below.
void SearchPanelController::followPreferredSize() {
    const QSize wanted = view_->sizeHint();
    if (panel().size() != wanted) {
        panel().resize(wanted);
    }
}

}  // namespace vz
