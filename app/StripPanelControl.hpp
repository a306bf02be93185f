#pragma once

#include <optional>

#include "core/panel/HideController.hpp"
#include "core/panel/HideTiming.hpp"
#include "core/panel/PlacementScreen.hpp"
#include "core/suggestions/Suggestion.hpp"

namespace vz {

// What the rest of the program asks of the strip panel: the status menu, the intents, the hot
// keys, the other panels and the suggestion hooks. The strip panel controller provides it; the
// delegate reaches the panel through it alone, so that its commands are tested with a stand-in
// panel. Main thread only.
class StripPanelControl {
  public:
    virtual ~StripPanelControl() = default;

    // Opens the strip for the app in front unless the pause forbids it and the strip is not kept
    // visible; `force` (an explicit opening) makes it hide after the idle time rather than when
    // the pointer leaves.
    virtual void show(bool force) = 0;
    // Hides the strip at once.
    virtual void hide() = 0;
    // The strip hot key: opens the strip (an explicit opening) while it is closed or closing;
    // while it is open, lets the hide rules decide, unless the strip is kept visible.
    virtual void toggle() = 0;
    // On screen and not closing.
    virtual bool isOpen() const = 0;
    // Lets the hide rules decide on the event, hiding the strip when they give a reason; true
    // when the strip hid.
    virtual bool handleHideEvent(HideController::Event event) = 0;
    // Starts keyboard edit mode over the live strip's buttons.
    virtual void beginEditing() = 0;
    // The menu search panel or the cheat sheet opened or closed: they take the keys meanwhile.
    virtual void setSearchOpen(bool open) = 0;
    // Shows a suggestion after a run: a card under the strip, or with `autoAdd` (the user's
    // preference) a suggestion that replaces nothing is added at once with an undo offer.
    virtual void openSuggestionCard(const Suggestion& suggestion, bool autoAdd) = 0;
    // The hide delays the preferences give.
    virtual void setHideTiming(const HideTiming& timing) = 0;
    // The display the strip is on, or would open on, as the panels place themselves on it.
    virtual std::optional<PlacementScreen> placementScreen() const = 0;
    // The top of a bottom strip's band on a display, when the strip is or would be there.
    virtual std::optional<double> stripBandTop(const PlacementScreen& screen) const = 0;
    // Another window held the keys the strip takes (the welcome window): they are taken again
    // as the strip's state wants them.
    virtual void takeKeysBack() {}
    // The program is ending: a rearrangement the strip still holds is committed now, before the
    // stores are written for the last time, and nothing reaches them from the strip afterwards.
    virtual void settleForTermination() {}
};

}  // namespace vz
