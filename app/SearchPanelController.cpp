#include "app/SearchPanelController.hpp"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <cmath>

#include "app/LanguageModelAssist.hpp"
#include "app/PanelAppearance.hpp"
#include "app/PanelFollower.hpp"
#include "app/PanelKeyMonitor.hpp"
#include "app/SearchPanel.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/api/Keys.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/search/MenuSearchView.hpp"

namespace vz {

SearchPanelController::SearchPanelController(std::shared_ptr<StripModel> model, Services services)
    : model_(std::move(model)), services_(std::move(services)) {
    state_ = std::make_unique<MenuSearchState>(services_.loop);
    panel_ = std::make_unique<SearchPanel>(MenuSearchView::Layout::cornerRadius);
    view_ = new MenuSearchView(*state_);
    panel_->setContent(view_);
    keyMonitor_ = std::make_unique<PanelKeyMonitor>(
        panel_.get(),
        [this](std::uint16_t keyCode, std::uint64_t flags) { return handleKey(keyCode, flags); });

    pointerLocation = [this]() -> std::optional<Point> {
        const QPoint at = QCursor::pos();
        return Point{static_cast<double>(at.x()), mainScreenHeight() - at.y()};
    };
    beep = [] { QApplication::beep(); };
    applicationIsActive = [] {
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    };

    // The panel follows the strip's theme and the system's appearance.
    appearance_ = std::make_unique<PanelFollower>(
        *model_, services_.display,
        guarded([this](const DesignTokens::Glass::Environment& environment) {
            applyAppearance(environment);
        }));

    panel_->onCancel = guarded([this] { closeSearchPanel(true); });
    panel_->onResignKey = guarded([this] {
        // Qt knows whether the application is still active one turn later.
        services_.loop.post(guarded([this] { panelResignedKey(); }));
    });
    view_->onPreferredSizeChanged = guarded([this] { followPreferredSize(); });
    installFunctions();
}

SearchPanelController::~SearchPanelController() {
    lifetime_.end();
    if (monitoring_) {
        qApp->removeEventFilter(keyMonitor_.get());
    }
    appearance_.reset();
}

void SearchPanelController::installFunctions() {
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
    if (auto model = services_.languageModel) {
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
    const std::optional<std::string> bundleID = snapshot ? snapshot->bundleID : std::nullopt;
    const PinOutcome outcome = model_->addPin(result.path(), scope, bundleID);
    if (outcome.kind == PinOutcome::pinned && bundleID) {
        if (SuggestionCenter* center = model_->suggest(); center && center->enabled) {
            center->record(result.item, *bundleID, UsageSource::pin, services_.clock.now());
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
    if (isOpen_ || opening_) {
        return;
    }
    previousApp_.reset();
    if (services_.workspaceEvents) {
        auto front = services_.workspaceEvents->frontmostApplication();
        const std::int32_t own =
            services_.applications ? services_.applications->currentProcessIdentifier() : 0;
        if (front && front->processIdentifier != own) {
            previousApp_ = std::move(front);
        }
    }
    opening_ = true;
    const std::uint64_t generation = ++openGeneration_;
    model_->menuCandidates(guarded([this, generation](std::optional<SearchSnapshot> snapshot) {
        if (generation != openGeneration_ || !opening_) {
            return;  // cancelled while the menus were read
        }
        opening_ = false;
        if (!snapshot) {
            beep();
            return;
        }
        present(std::move(*snapshot));
    }));
}

void SearchPanelController::present(SearchSnapshot snapshot) {
    state_->begin(std::move(snapshot));
    isOpen_ = true;
    if (onOpenChanged) {
        onOpenChanged(true);
    }
    position();
    panel_->setWindowOpacity(1.0);
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
    view_->field()->setFocus(Qt::OtherFocusReason);
    if (!monitoring_) {
        qApp->installEventFilter(keyMonitor_.get());
        monitoring_ = true;
    }
    observingResign_ = true;
}

void SearchPanelController::closeSearchPanel(bool reactivate) {
    ++openGeneration_;
    opening_ = false;
    if (!isOpen_) {
        return;
    }
    isOpen_ = false;
    if (monitoring_) {
        qApp->removeEventFilter(keyMonitor_.get());
        monitoring_ = false;
    }
    observingResign_ = false;
    panel_->hide();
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

bool SearchPanelController::handleKey(std::uint16_t keyCode, std::uint64_t flags) {
    if (!isOpen_) {
        return false;
    }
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

void SearchPanelController::panelResignedKey() {
    if (isOpen_ && observingResign_ && !panel_->isActiveWindow() && !applicationIsActive()) {
        closeSearchPanel(false);
    }
}

double SearchPanelController::mainScreenHeight() const {
    return PanelFollower::mainScreenHeight(services_.screens.get());
}

void SearchPanelController::position() {
    if (!services_.screens) {
        return;
    }
    const auto screens = PlacementScreen::snapshot(services_.screens->screens());
    std::optional<ScreenPlacement::Index> index;
    if (auto pointer = pointerLocation ? pointerLocation() : std::nullopt) {
        index = ScreenPlacement::mouseIndex(screens, *pointer);
    }
    if (!index) {
        index = ScreenPlacement::mainIndex(screens);
    }
    if (!index) {
        return;  // no screen: the panel opens where it was
    }
    const QSize fitting = view_->sizeHint();
    const Rect frame = ScreenPlacement::searchPanelFrame(
        Size{static_cast<double>(fitting.width()), static_cast<double>(fitting.height())},
        screens[*index].visibleFrame, stripBandTop(screens[*index]));
    const double mainHeight = screens[ScreenPlacement::mainIndex(screens).value_or(0)].frame.height;
    panel_->setGeometry(static_cast<int>(std::lround(frame.x)),
                        static_cast<int>(std::lround(mainHeight - frame.y - frame.height)),
                        static_cast<int>(std::lround(frame.width)),
                        static_cast<int>(std::lround(frame.height)));
    panel_->update();
}

// The view asked for another height: the panel keeps its top edge and grows or shrinks below.
void SearchPanelController::followPreferredSize() {
    const QSize wanted = view_->sizeHint();
    if (panel_->size() != wanted) {
        panel_->resize(wanted);
    }
}

DesignTokens::Glass::Environment SearchPanelController::environment() const {
    return PanelAppearance::environment(model_->shownPrefs()->theme, services_.display.get());
}

void SearchPanelController::applyAppearance(const DesignTokens::Glass::Environment& environment) {
    view_->setAppearance(environment);
    panel_->setBackdrop(QtColors::color(view_->stripPalette().chrome));
}

}  // namespace vz
