// Hide events, the busy flags that hold the strip, and the keys and monitors of the open strip.
#include <QMouseEvent>
#include <QWidget>

#include "app/StripArranger.hpp"
#include "app/StripPanel.hpp"
#include "app/StripPanelController.hpp"
#include "core/editing/RemoveZone.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/strip/StripView.hpp"

namespace vz {

using Busy = HideController::Busy;

bool StripPanelController::handleHideEvent(HideController::Event event) {
    requireMainThread(services_.loop, "StripPanelController::handleHideEvent");
    if (!shown_ || isHiding_) {
        return false;
    }
    using Kind = HideController::Event::Kind;
    if (arranger_->isEditing() && !arranger_->isDragging() &&
        (event.kind == Kind::hotKey || event.kind == Kind::clickOutside ||
         event.kind == Kind::appSwitched || event.kind == Kind::fullScreen)) {
        arranger_->endEditing();
    }
    if (hideRules.handle(event, now(), busyFlags())) {
        hide();
        return true;
    }
    return false;
}

HideController::Busy StripPanelController::busyFlags() const {
    StripModel& m = *model_;
    Busy busy;
    auto add = [&busy](bool on, Busy flag) {
        if (on) {
            busy = busy | flag;
        }
    };
    add(mouseHeldOnStrip_, Busy::pressHeld);
    add(m.inFlightToken().has_value(), Busy::pressInFlight);
    if (LiveModel* live = m.live()) {
        add(live->session()->dragging, Busy::dragging);
        add(live->session()->expanded.has_value(), Busy::expanded);
    }
    add(searchOpen, Busy::search);
    add(menuOpen_, Busy::contextMenu);
    add(arranger_->isDragging(), Busy::rearranging);
    add(arranger_->isEditing(), Busy::editing);
    add(arranger_->toast.undo.get().has_value(), Busy::undoToast);
    SuggestionCenter* suggest = m.suggest();
    add(suggest != nullptr && suggest->card.get().has_value(), Busy::suggestion);
    return busy;
}

bool StripPanelController::wantsEscape(HideController::Busy busy) const {
    if (hideRules.wantsEscapeKey(busy)) {
        return true;
    }
    // Escape cancels a drag.
    return arranger_->isDragging() && !arranger_->isEditing();
}

bool StripPanelController::cardTakesKeys() const {
    SuggestionCenter* suggest = model_->suggest();
    return isOpen() && !perfForceHide && !cardOpened_ && suggest != nullptr &&
           suggest->card.get().has_value() && !arranger_->toast.canUndo() &&
           !arranger_->isEditing() && !arranger_->isDragging() && !searchOpen;
}

void StripPanelController::updateKeyMonitors() {
    StripModel& m = *model_;
    if (perfForceHide) {
        if (!m.badges()->empty()) {
            m.setBadges({});
        }
        return;
    }
    const bool visible = isOpen() && !cardOpened_;
    std::vector<bool> enabled;
    const bool expanded = m.live() != nullptr && m.live()->session()->expanded.has_value();
    const StripModel::RowState state = m.rowState();
    if (!expanded && state.kind == StripModel::RowState::Kind::buttons) {
        for (const StripButton& button : state.buttons) {
            enabled.push_back(button.enabled);
        }
    }
    HotKeyCenter& keys = services_.hotKeys;
    const std::set<int> badges =
        keys.syncNumberKeys(visible, enabled, searchOpen || arranger_->isEditing());
    if (badges != m.badges().get()) {
        m.setBadges(badges);
    }
    if (keys.numberKeysNeedRetry() && !digitRetry_.isActive()) {
        digitRetry_ =
            services_.loop.schedule(digitRetryDelay, guarded([this] { updateKeyMonitors(); }));
    }
}

void StripPanelController::updateClickOutsideMonitor() {
    const bool open = isOpen();
    HotKeyCenter& keys = services_.hotKeys;
    bool escape = false;
    if (open && !perfForceHide && !cardOpened_) {
        escape = cardTakesKeys() || wantsEscape(busyFlags());
    }
    keys.setEscapeEnabled(escape, guarded([this] { escapePressed(); }));

    std::set<StripEditKey> edit = StripEditKey::wanted(
        arranger_->isEditing(), open && !perfForceHide && !cardOpened_, false, false, searchOpen);
    if (cardTakesKeys()) {
        edit.insert(StripEditKey::done);
        edit.insert(StripEditKey::enter);
    }
    keys.syncEditKeys(edit, guarded([this](StripEditKey key) { editKeyPressed(key); }));

    if (services_.mouse) {
        const bool wanted = open && !perfForceHide && hideRules.wantsClickOutside();
        if (wanted && !clickOutsideMonitor_) {
            clickOutsideMonitor_ = services_.mouse->addGlobalMonitor(
                MouseEventMonitor::anyMouseDown(),
                guarded([this](const MouseEventMonitor::MouseEvent&) { clickedOutside(); }));
        } else if (!wanted && clickOutsideMonitor_) {
            services_.mouse->removeMonitor(*clickOutsideMonitor_);
            clickOutsideMonitor_.reset();
        }
    }
    updateNotchClickMonitor();
}

void StripPanelController::escapePressed() {
    if (arranger_->isDragging()) {
        arranger_->cancelDrag();
    } else if (cardTakesKeys()) {
        if (SuggestionCenter* suggest = model_->suggest()) {
            suggest->notNow(services_.clock.now());
        }
    } else {
        handleHideEvent(HideController::Event::escape());
    }
}

void StripPanelController::beginEditing() {
    arranger_->beginEditing();
    updateKeyMonitors();
}

void StripPanelController::editKeyPressed(StripEditKey key) {
    if (arranger_->isEditing() || !cardTakesKeys()) {
        arranger_->handle(key);
    } else if (key == StripEditKey::done || key == StripEditKey::enter) {
        acceptCard();
    }
}

void StripPanelController::clickedOutside() {
    handleHideEvent(HideController::Event::clickOutside());
}

void StripPanelController::trackMouseHold(const MouseEventMonitor::MouseEvent& event) {
    using Type = MouseEventMonitor::EventType;
    if (event.type == Type::leftMouseUp) {
        mouseHeldOnStrip_ = false;
        return;
    }
    if (event.window != 0 &&
        event.window == static_cast<MouseEventMonitor::WindowID>(panel_->winId())) {
        mouseHeldOnStrip_ = event.type == Type::leftMouseDown;
    }
}

void StripPanelController::menuTrackingChanged(bool began) {
    if (isOpen() || !began) {
        menuOpen_ = began;
        updateClickOutsideMonitor();
    }
}

void StripPanelController::frontmostChanged() {
    StripModel& m = *model_;
    if (SuggestionCenter* suggest = m.suggest()) {
        if (const auto& card = suggest->card.get()) {
            const auto& target = m.target().get();
            const std::optional<std::string> bundleID =
                target ? target->bundleID : std::optional<std::string>();
            if (!bundleID || *bundleID != card->key.bundleID) {
                suggest->dismiss();
            }
        }
    }
    if (!isOpen()) {
        return;
    }
    arranger_->cancelDrag();
    arranger_->endEditing();
    // The old row's digits go at once.
    services_.hotKeys.syncNumberKeys(false, {}, false);
    if (!m.pauseAllows(services_.clock.now())) {
        if (handleHideEvent(HideController::Event::fullScreen())) {
            return;
        }
    }
    if (handleHideEvent(HideController::Event::appSwitched())) {
        return;
    }
    updateKeyMonitors();
}

void StripPanelController::arrangerStateChanged() {
    if ((arranger_->isEditing() || arranger_->isDragging()) && cardOpened_) {
        clearCardOpened();
    }
    updateClickOutsideMonitor();
    updateKeyMonitors();
    scheduleRelayout();
}

bool StripPanelController::interceptEvent(QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonRelease) {
        return false;
    }
    auto* mouseEvent = static_cast<QMouseEvent*>(event);
    // The point in the strip's window, from its top-left corner (where the row reports its
    // keys' frames).
    const QPoint global = mouseEvent->globalPosition().toPoint();
    const QPoint local = view_->window()->mapFromGlobal(global);
    const Point inView{static_cast<double>(local.x()), static_cast<double>(local.y())};
    if (type == QEvent::MouseMove) {
        if (!(mouseEvent->buttons() & Qt::LeftButton) || !arranger_->isDragging()) {
            return false;
        }
        const QRect viewFrame(view_->mapToGlobal(QPoint(0, 0)), view_->size());
        const Point topLeft = homePoint(viewFrame.topLeft());
        const Rect stripRect{topLeft.x, topLeft.y - viewFrame.height(),
                             static_cast<double>(viewFrame.width()),
                             static_cast<double>(viewFrame.height())};
        arranger_->mouseDragged(inView, RemoveZone::distance(homePoint(global), stripRect));
        return true;
    }
    if (mouseEvent->button() != Qt::LeftButton) {
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        if (!arranger_->isDragging()) {
            return false;
        }
        arranger_->mouseUp(inView);
        return true;
    }
    StripModel& m = *model_;
    const bool expanded = m.live() != nullptr && m.live()->session()->expanded.has_value();
    if (!isOpen() || !m.isTrusted().get() || expanded) {
        return false;
    }
    // Ctrl stands for the home platform's Command key.
    return arranger_->mouseDown(inView, mouseEvent->modifiers().testFlag(Qt::ControlModifier));
}

}  // namespace vz
