/*
 * Turns the open strip's state into held keys and mouse monitors, and turns what they report into
 * hide-rule events or into actions on the arranger and the card. The constructor installs a local
 * mouse monitor and an application-wide menu watcher. Their callbacks go through lifetime_ guards,
 * so once the destructor ends the lifetime they do nothing. busy() gathers the flags the hide
 * rules weigh. updateKeys and updateMonitors sync the hot keys and the click-outside monitor only
 * when called, so callers must call them again after any state they read changes.
 */
#include "app/StripPanelHideEvents.hpp"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <algorithm>
#include <functional>

#include "app/StripArranger.hpp"
#include "app/StripPanelCard.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

using Busy = HideController::Busy;

// Tells when a menu of this program starts and stops tracking (the strip's context menu, the
// status menu): any menu shown or hidden anywhere in the application.
class StripPanelHideEvents::MenuWatcher final : public QObject {
  public:
    explicit MenuWatcher(std::function<void(bool)> changed) : changed_(std::move(changed)) {
        // A filter on qApp sees the events of every object in the application, so menus are caught
        // wherever they are shown.
        qApp->installEventFilter(this);
    }
    ~MenuWatcher() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        // Only QMenu shows and hides count, and open_ counts menus open at once, so submenus nest.
        if ((type == QEvent::Show || type == QEvent::Hide) && qobject_cast<QMenu*>(watched)) {
            const bool began = type == QEvent::Show;
            const int before = open_;
            // Clamped at 0, so a Hide without a counted Show cannot drive the count negative.
            open_ = std::max(0, open_ + (began ? 1 : -1));
            // Only a change between none open and some open is reported: a menu shown (0→1)
            // reports true, its submenu (1→2) reports nothing, and the two hides report nothing
            // and then false.
            if ((before == 0) != (open_ == 0)) {
                changed_(open_ > 0);
            }
        }
        // Returning false lets the menu receive the event as usual.
        return false;
    }

  private:
    std::function<void(bool)> changed_;
    int open_ = 0;
};

StripPanelHideEvents::StripPanelHideEvents(StripModel& model, StripArranger& arranger,
                                           StripPanelCard& card, const HideController& rules,
                                           const StripPanelState& state, Services services,
                                           Host& host)
    : model_(model),
      arranger_(arranger),
      card_(card),
      rules_(rules),
      state_(state),
      services_(std::move(services)),
      host_(host) {
    // Without a mouse service no press is tracked, so pressHeld is never set.
    if (services_.mouse) {
        using Type = MouseEventMonitor::EventType;
        mouseMonitor_ = services_.mouse->addLocalMonitor(
            MouseEventMonitor::maskOf(Type::leftMouseDown) |
                MouseEventMonitor::maskOf(Type::leftMouseUp) |
                MouseEventMonitor::maskOf(Type::rightMouseDown),
            lifetime_.guard(
                [this](const MouseEventMonitor::MouseEvent& event) { trackMouseHold(event); }));
    }
    menuWatcher_ = std::make_unique<MenuWatcher>(
        lifetime_.guard([this](bool began) { menuTrackingChanged(began); }));
}

StripPanelHideEvents::~StripPanelHideEvents() {
    // The lifetime ends first, so no guarded callback from the monitors or the watcher runs while
    // they are torn down below.
    lifetime_.end();
    if (services_.mouse) {
        for (const auto& token : {mouseMonitor_, clickOutsideMonitor_}) {
            if (token) {
                services_.mouse->removeMonitor(*token);
            }
        }
    }
    // Reset here, the watcher removes its event filter while every other member still stands.
    menuWatcher_.reset();
}

Busy StripPanelHideEvents::busy() const {
    Busy busy;
    // Each true condition ORs its flag into the result.
    auto add = [&busy](bool on, Busy flag) {
        if (on) {
            busy = busy | flag;
        }
    };
    add(mouseHeldOnStrip_, Busy::pressHeld);
    add(model_.inFlightToken().has_value(), Busy::pressInFlight);
    // The drag and expanded flags exist only while a live model exists.
    if (LiveModel* live = model_.live()) {
        add(live->session()->dragging, Busy::dragging);
        add(live->session()->expanded.has_value(), Busy::expanded);
    }
    add(state_.searchOpen, Busy::search);
    add(menuOpen_, Busy::contextMenu);
    add(arranger_.isDragging(), Busy::rearranging);
    add(arranger_.isEditing(), Busy::editing);
    add(arranger_.toast.undo.get().has_value(), Busy::undoToast);
    add(card_.shown(), Busy::suggestion);
    return busy;
}

bool StripPanelHideEvents::wantsEscape(Busy busy) const {
    if (rules_.wantsEscapeKey(busy)) {
        return true;
    }
    // Escape cancels a drag.
    return arranger_.isDragging() && !arranger_.isEditing();
}

bool StripPanelHideEvents::escapeWanted() const {
    // These cases hold Escape for nothing, whatever is busy.
    if (!state_.isOpen() || state_.perfForceHide || card_.opened()) {
        return false;
    }
    return card_.takesKeys() || wantsEscape(busy());
}

void StripPanelHideEvents::updateKeys() {
    if (state_.perfForceHide) {
        // A forced hide only clears the badges, and only when some are shown. The number keys are
        // not synced here.
        if (!model_.badges()->empty()) {
            model_.setBadges({});
        }
        return;
    }
    const bool visible = state_.isOpen() && !card_.opened();
    std::vector<bool> enabled;
    const bool expanded =
        model_.live() != nullptr && model_.live()->session()->expanded.has_value();
    const StripModel::RowState row = model_.rowState();
    // Digits get enabled flags only for a row of buttons that is not expanded. Otherwise the list
    // stays empty.
    if (!expanded && row.kind == StripModel::RowState::Kind::buttons) {
        for (const StripButton& button : row.buttons) {
            enabled.push_back(button.enabled);
        }
    }
    HotKeyCenter& keys = services_.hotKeys;
    const std::set<int> badges =
        keys.syncNumberKeys(visible, enabled, state_.searchOpen || arranger_.isEditing());
    // The badges are set only when they differ, so an unchanged sync causes no model update.
    if (badges != model_.badges().get()) {
        model_.setBadges(badges);
    }
    // When the digit keys need a retry, only one retry is pending at a time. It calls updateKeys
    // again after digitRetryDelay and reschedules itself while a retry is still needed.
    if (keys.numberKeysNeedRetry() && !digitRetry_.isActive()) {
        digitRetry_ =
            services_.loop.schedule(digitRetryDelay, lifetime_.guard([this] { updateKeys(); }));
    }
}

void StripPanelHideEvents::updateMonitors() {
    const bool open = state_.isOpen();
    HotKeyCenter& keys = services_.hotKeys;
    keys.setEscapeEnabled(escapeWanted(), lifetime_.guard([this] { escapePressed(); }));

    std::set<StripEditKey> edit = StripEditKey::wanted(
        arranger_.isEditing(), open && !state_.perfForceHide && !card_.opened(), false, false,
        state_.searchOpen);
    // A card that takes keys also wants done and enter, which accept it.
    if (card_.takesKeys()) {
        edit.insert(StripEditKey::done);
        edit.insert(StripEditKey::enter);
    }
    keys.syncEditKeys(edit, lifetime_.guard([this](StripEditKey key) { editKeyPressed(key); }));

    if (services_.mouse) {
        // The click-outside monitor is added or removed only on a change, so at most one token is
        // held.
        const bool wanted = open && !state_.perfForceHide && rules_.wantsClickOutside();
        if (wanted && !clickOutsideMonitor_) {
            clickOutsideMonitor_ = services_.mouse->addGlobalMonitor(
                MouseEventMonitor::anyMouseDown(),
                lifetime_.guard(
                    [this](const MouseEventMonitor::MouseEvent&) { clickedOutside(); }));
        } else if (!wanted && clickOutsideMonitor_) {
            services_.mouse->removeMonitor(*clickOutsideMonitor_);
            clickOutsideMonitor_.reset();
        }
    }
}

// Cheap check for the poll: it computes the wish for Escape as escapeWanted does, but from the
// given busy flags. It runs the full updateMonitors only when that wish differs from whether
// Escape is held now.
void StripPanelHideEvents::syncEscape(Busy busy) {
    if (!state_.isOpen()) {
        return;
    }
    bool escape = false;
    if (!card_.opened() && !state_.perfForceHide) {
        escape = card_.takesKeys() || wantsEscape(busy);
    }
    if (escape != services_.hotKeys.escapeRef().has_value()) {
        updateMonitors();
    }
}

void StripPanelHideEvents::stripHidden() {
    // Cleared so that the next opening does not start out busy.
    mouseHeldOnStrip_ = false;
    menuOpen_ = false;
}

void StripPanelHideEvents::escapePressed() {
    // Order matters: a drag cancel comes before a card's "Not Now", which comes before the hide
    // rules.
    if (arranger_.isDragging()) {
        arranger_.cancelDrag();
    } else if (card_.takesKeys()) {
        card_.notNow();
    } else {
        host_.handleHideEvent(HideController::Event::escape());
    }
}

void StripPanelHideEvents::editKeyPressed(StripEditKey key) {
    // In edit mode, or without a card taking keys, every edit key goes to the arranger. Otherwise
    // only done and enter accept the card, and other keys are dropped.
    if (arranger_.isEditing() || !card_.takesKeys()) {
        arranger_.handle(key);
    } else if (key == StripEditKey::done || key == StripEditKey::enter) {
        card_.accept();
    }
}

void StripPanelHideEvents::clickedOutside() {
    host_.handleHideEvent(HideController::Event::clickOutside());
}

void StripPanelHideEvents::trackMouseHold(const MouseEventMonitor::MouseEvent& event) {
    using Type = MouseEventMonitor::EventType;
    // A left release anywhere ends the hold, even one outside the strip's window.
    if (event.type == Type::leftMouseUp) {
        mouseHeldOnStrip_ = false;
        return;
    }
    // A left press on the strip sets the hold and a right press clears it. Events in other
    // windows, or with window 0, leave it as it is.
    if (event.window != 0 && event.window == host_.stripWindow()) {
        mouseHeldOnStrip_ = event.type == Type::leftMouseDown;
    }
}

void StripPanelHideEvents::menuTrackingChanged(bool began) {
    // A menu opening counts only while the strip is open, but a closing always counts so menuOpen_
    // cannot stay true. For example, a menu opened while the strip is closed sets nothing, and its
    // close still sets false.
    if (state_.isOpen() || !began) {
        menuOpen_ = began;
        updateMonitors();
    }
}

void StripPanelHideEvents::frontmostChanged() {
    // The card hears of the change even when the strip is closed.
    card_.frontmostChanged();
    if (!state_.isOpen()) {
        return;
    }
    arranger_.cancelDrag();
    arranger_.endEditing();
    // The old row's digits go at once.
    services_.hotKeys.syncNumberKeys(false, {}, false);
    // When the pause does not allow now, the full-screen event is tried first. If the strip hid,
    // nothing more happens. The app-switch event comes next, and the keys are updated only if the
    // strip is still shown.
    if (!model_.pauseAllows(services_.clock.now())) {
        if (host_.handleHideEvent(HideController::Event::fullScreen())) {
            return;
        }
    }
    if (host_.handleHideEvent(HideController::Event::appSwitched())) {
        return;
    }
    updateKeys();
}

}  // namespace vz
