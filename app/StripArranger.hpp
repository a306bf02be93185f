#pragma once

#include <functional>
#include <map>
#include <optional>

#include "core/base/Clock.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Point.hpp"
#include "core/base/Rect.hpp"
#include "core/editing/ArrangeToast.hpp"
#include "core/editing/ArrangeUndo.hpp"
#include "core/editing/StripEditKey.hpp"
#include "core/panel/StripRowArrange.hpp"

namespace vz {

class StripModel;

// The arranger of the live strip, as far as the strip panel needs it now: it keeps the undo offer
// that the pill under the strip shows (a change offered for undoing for 5 seconds, then
// withdrawn), undoes the offered change, and answers the panel's questions about dragging and the
// keyboard edit mode. Dragging buttons on the strip and the keyboard edit mode are not part of it
// yet: it never arms a drag, never starts edit mode, and passes every press on to the strip.
//
// A main-thread object owned by the strip panel controller; the strip model must outlive it.
class StripArranger {
  public:
    // How long an offer stays (seconds).
    static constexpr double undoExpiry = 5;

    StripArranger(StripModel& model, MainLoop& loop, const Clock& clock);
    ~StripArranger();
    StripArranger(const StripArranger&) = delete;
    StripArranger& operator=(const StripArranger&) = delete;

    ArrangeToast toast;
    // Called after the undo offer, a drag or the edit mode changed.
    std::function<void()> onStateChanged;

    // ---- The undo offer ------------------------------------------------------------------

    // Offers the change for undoing (replacing an older offer) and starts its 5 seconds.
    void offer(const ArrangeUndo& undo);
    // Withdraws the offer.
    void clearUndo();
    // Puts the stores back as they were before the offered change, when nothing else has
    // changed them since; an offer of an added suggestion counts as "Not Now" for it.
    void undo();
    bool undoExpiring() const { return expiry_.isActive(); }

    // ---- Dragging and the keyboard edit mode ---------------------------------------------

    bool isEditing() const { return false; }
    // A drag is armed or running, or a drop is settling.
    bool isDragging() const { return false; }
    // What the row hides, selects and offers while arranging; none outside arranging.
    std::optional<StripRowArrange> rowArrange() const { return std::nullopt; }
    // A press on the strip (a point in the strip view, top left origin): true when it armed a
    // drag (the press is then the arranger's).
    bool mouseDown(Point, bool /*command*/) { return false; }
    void mouseDragged(Point, double /*distanceFromStrip*/) {}
    void mouseUp(Point) {}
    void cancelDrag() {}
    // Keyboard edit mode (which does not run yet: nothing happens).
    void beginEditing() {}
    void endEditing() {}
    // One key of the edit mode (which does not run yet: nothing happens).
    void handle(StripEditKey) {}

    // The strip went away: the offer and the edit state are dropped.
    void reset();

  private:
    void startUndoExpiry();
    void changed();

    StripModel& model_;
    MainLoop& loop_;
    const Clock& clock_;
    Timer expiry_;
};

}  // namespace vz
