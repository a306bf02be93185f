#pragma once

#include "core/panel/HideController.hpp"

namespace vz {

// What the status menu, the intents and the delegate's strip commands ask of the strip panel.
// The strip panel controller provides it; the delegate reaches the panel through it, so that
// these commands are tested with a stand-in panel. Main thread only.
class StripPanelControl {
  public:
    virtual ~StripPanelControl() = default;

    // Opens the strip for the app in front unless the pause forbids it and the strip is not kept
    // visible; `force` (an explicit opening) makes it hide after the idle time rather than when
    // the pointer leaves.
    virtual void show(bool force) = 0;
    // Hides the strip at once.
    virtual void hide() = 0;
    virtual bool isShown() const = 0;
    virtual bool isHiding() const = 0;
    // The strip stays up whatever its hide rules say (the show-on-launch switch).
    virtual bool keepsVisible() const = 0;
    // Lets the hide rules decide on the event, hiding the strip when they give a reason; true
    // when the strip hid.
    virtual bool handleHideEvent(HideController::Event event) = 0;
    // Starts keyboard edit mode over the live strip's buttons.
    virtual void beginEditing() = 0;
};

}  // namespace vz
