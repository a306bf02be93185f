#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "app/StripPanelState.hpp"
#include "core/base/Clock.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/editing/StripEditKey.hpp"
#include "core/panel/HideController.hpp"
#include "platform/api/MouseEventMonitor.hpp"

namespace vz {

class HotKeyCenter;
class StripArranger;
class StripModel;
class StripPanelCard;

// The open strip's keys and monitors, and what they turn into: the digit keys (with their
// badges), Escape, the keyboard edit mode's keys and Return for a card, held exactly while the
// strip wants them; the clicks outside, a press held on the strip and the program's menus, as
// the hide rules' events and busy flags; and the app in front changing. Escape cancels a drag,
// answers a card "Not Now" or is the hide rules' event; the edit keys go to the arranger or
// to the card. Main thread only.
class StripPanelHideEvents {
  public:
    // What the router asks of the strip panel.
    class Host {
      public:
        virtual ~Host() = default;
        // Lets the hide rules decide on an event; true when the strip hid.
        virtual bool handleHideEvent(HideController::Event event) = 0;
        // The strip's window, as the mouse monitors name windows.
        virtual MouseEventMonitor::WindowID stripWindow() const = 0;
    };

    // How long before digit keys another program held are tried again.
    static constexpr double digitRetryDelay = 0.5;

    struct Services {
        MainLoop& loop;
        const Clock& clock;
        HotKeyCenter& hotKeys;
        // None: no click outside, no press held.
        std::shared_ptr<MouseEventMonitor> mouse;
    };

    // Everything given must outlive the router. It watches this program's menus and the mouse
    // from now on.
    StripPanelHideEvents(StripModel& model, StripArranger& arranger, StripPanelCard& card,
                         const HideController& rules, const StripPanelState& state,
                         Services services, Host& host);
    ~StripPanelHideEvents();
    StripPanelHideEvents(const StripPanelHideEvents&) = delete;
    StripPanelHideEvents& operator=(const StripPanelHideEvents&) = delete;

    // What holds the open strip against its hide rules now.
    HideController::Busy busy() const;
    // Whether Escape goes to the strip now (given what holds it).
    bool wantsEscape(HideController::Busy busy) const;

    // Brings the digit keys and their badges in line with the state.
    void updateKeys();
    // Brings Escape, the edit keys, Return for a card and the click-outside monitor in line with
    // the state.
    void updateMonitors();
    // Takes or lets go of Escape when what holds the strip changed its wish (the pointer poll).
    void syncEscape(HideController::Busy busy);
    // The strip hid: nothing is held on it any more.
    void stripHidden();

    // What the keys and monitors report.
    void escapePressed();
    void editKeyPressed(StripEditKey key);
    void clickedOutside();
    void trackMouseHold(const MouseEventMonitor::MouseEvent& event);
    // A menu of this program started (`began`) or stopped tracking.
    void menuTrackingChanged(bool began);
    // Another app came to the front.
    void frontmostChanged();

    bool mouseHeldOnStrip() const { return mouseHeldOnStrip_; }
    bool menuOpen() const { return menuOpen_; }
    bool hasClickOutsideMonitor() const { return clickOutsideMonitor_.has_value(); }

  private:
    class MenuWatcher;

    bool escapeWanted() const;

    StripModel& model_;
    StripArranger& arranger_;
    StripPanelCard& card_;
    const HideController& rules_;
    const StripPanelState& state_;
    Services services_;
    Host& host_;
    std::unique_ptr<MenuWatcher> menuWatcher_;
    std::optional<MouseEventMonitor::Token> mouseMonitor_;
    std::optional<MouseEventMonitor::Token> clickOutsideMonitor_;
    bool mouseHeldOnStrip_ = false;
    bool menuOpen_ = false;
    Timer digitRetry_;
    Lifetime lifetime_;
};

}  // namespace vz
