#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Clock.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Point.hpp"
#include "core/base/Published.hpp"
#include "core/base/Rect.hpp"
#include "core/editing/ArrangeSlot.hpp"
#include "core/editing/ArrangeToast.hpp"
#include "core/editing/ArrangeUndo.hpp"
#include "core/editing/DropHandOver.hpp"
#include "core/editing/MotionGeneration.hpp"
#include "core/editing/ReorderDrop.hpp"
#include "core/editing/StripArrangeEdit.hpp"
#include "core/editing/StripDragSession.hpp"
#include "core/editing/StripEditKey.hpp"
#include "core/editing/StripEditSession.hpp"
#include "core/editing/ToastHold.hpp"
#include "core/panel/StripRowArrange.hpp"
#include "platform/api/HapticPerformer.hpp"
#include "ui/design/DisplayLinkTicker.hpp"

namespace vz {

class StripModel;

// Rearranging the live strip where it stands. With Ctrl held (the home platform's Command) or on
// any button in the keyboard edit mode, a press on a button and a drag along the row moves it
// within its list; dragging it away from the strip removes it. The drag works on pictures: the
// overlay shows one face per button and lifts the pressed one while the real row is hidden. On
// release the overlay lands or fades the face while a frame-paced hand-over commits the change,
// waits (at most 36 frames) until the rebuilt row shows the new order, shows the row again, takes
// the overlay away and then offers the change for undoing on the toast for 5 seconds (held while
// the toast is hovered or focused). It also carries out the keyboard edit mode.
//
// A main-thread object owned by the strip panel controller; the strip model must outlive it.
// Every callback it hands out does nothing once it is gone, and every motion completion and
// frame carries the gesture's generation, so a late one never touches a newer gesture.
class StripArranger {
  public:
    // The layer of button pictures laid over the strip (frames in the strip window's
    // coordinates, origin top left).
    class Overlay {
      public:
        virtual ~Overlay() = default;
        // Snapshots the strip, shows one face per frame and lifts face `origin`; false when it
        // cannot (nothing is shown then).
        virtual bool begin(const std::vector<Rect>& frames, int origin, bool reduceMotion) = 0;
        virtual void moveLifted(double offset) = 0;
        virtual void setOutside(bool outside) = 0;
        // One horizontal offset per face; another count is ignored.
        virtual void reflow(const std::vector<double>& offsets) = 0;
        // Fades the lifted face away, then calls the completion (unless finished before).
        virtual void remove(std::function<void()> completion) = 0;
        // Lands the lifted face at the offset from its rest place, then calls the completion.
        virtual void settle(double landing, std::function<void()> completion) = 0;
        // Clears every face and hides; a pending completion never runs.
        virtual void finish() = 0;
        virtual bool isActive() const = 0;
    };

    // How long an offer stays (seconds).
    static constexpr double undoExpiry = 5;
    // The row's spacing the drag layout assumes.
    static constexpr double spacing = 6;
    // How long a committed change's row keeps from animating its change.
    static constexpr double quietRowAfterCommit = 0.5;

    using Drop = ReorderDrop<std::string, std::optional<std::string>>;

    StripArranger(StripModel& model, MainLoop& loop, const Clock& clock);
    ~StripArranger();
    StripArranger(const StripArranger&) = delete;
    StripArranger& operator=(const StripArranger&) = delete;

    ArrangeToast toast;
    // True from a successful lift until the hand-over shows the row again: the row hides.
    Published<bool> lifting{false};
    Published<StripEditSession> edit;

    // Set by the owner: the overlay (not owned; it must outlive the arranger or be cleared),
    // whether motion is reduced, the haptic performer (none: silent), the frame rate.
    Overlay* overlay = nullptr;
    std::function<bool()> reduceMotion = [] { return false; };
    std::shared_ptr<HapticPerformer> haptics;
    std::function<double()> framesPerSecond = [] { return 60.0; };

    // Hooks: seconds spent on each drag event and on a lift, the end of each hand-over, each
    // drop step ("outcome.move", "resolve.stale", "stored", …), each hand-over step with its
    // milliseconds ("commit", "unhide", "overlay_end", "toast"), and every change of the state.
    std::function<void(double)> onDragFrame;
    std::function<void(double)> onLift;
    std::function<void()> onHandOver;
    std::function<void(const std::string&)> onDropStep;
    std::function<void(const std::string&, double)> onHandOverStep;
    std::function<void()> onStateChanged;

    // ---- The pointer ---------------------------------------------------------------------

    // A left press at a point of the strip window (origin top left); true when the arranger takes
    // it (the button is then not pressed).
    bool mouseDown(Point point, bool command);
    // `distanceFromStrip`: RemoveZone::distance of the pointer from the strip.
    void mouseDragged(Point point, double distanceFromStrip);
    void mouseUp(Point point);
    // Escape during a drag: the face flies back without any change.
    void cancelDrag();

    // ---- Changes and the undo offer ------------------------------------------------------

    // Commits the drop waiting for the hand-over; false when there was none or it went stale.
    bool commitPending(bool holdToast);
    // Applies one move or removal to the stores and offers it for undoing.
    void apply(const StripArrangeEdit::Operation& operation, bool holdToast);
    // Offers the change for undoing (replacing an older offer) and starts its 5 seconds.
    void offer(const ArrangeUndo& undo);
    void showHeldToast();
    void startUndoExpiry();
    // Withdraws the offer.
    void clearUndo();
    // The toast's views report what holds it: the countdown stops while anything does.
    void toastHoldChanged(ToastHold::Reason reason, bool on);
    // Puts the stores back as they were before the offered change, when nothing else has
    // changed them since; an offer of an added suggestion counts as "Not Now" for it.
    void undo();
    bool undoExpiring() const { return undoTask_.isActive(); }

    // ---- The keyboard edit mode ----------------------------------------------------------

    void beginEditing();
    void endEditing();
    void handle(StripEditKey key);

    // The strip went away: a drop not yet committed is committed now (without a toast), and
    // everything else is cleared.
    void reset();

    // ---- What the row and the panel read -------------------------------------------------

    bool isEditing() const { return edit.get().isOn; }
    // A drag is armed or running, or a drop is settling.
    bool isDragging() const { return drag_.isActive() || settling_; }
    bool isSettling() const { return settling_; }
    // What the row hides, selects and offers to assistive technology, and where it reports its
    // keys' frames.
    std::optional<StripRowArrange> rowArrange();
    std::vector<std::string> buttonIDs() const;

    // ---- Inspection ----------------------------------------------------------------------

    const StripDragSession& drag() const { return drag_; }
    const std::map<int, Rect>& frames() const { return frames_; }
    const std::optional<Drop>& pending() const { return pending_; }
    const std::vector<std::string>& expected() const { return expected_; }
    const std::optional<DropHandOver>& handOver() const { return handOver_; }
    const std::optional<ArrangeUndo>& heldUndo() const { return heldUndo_; }
    const ToastHold& toastHold() const { return toastHold_; }
    int generation() const { return generation_.current; }
    bool handOverTicking() const { return handOverTicker_ && !handOverTicker_->isPaused(); }

  private:
    void changed();
    void step(const std::string& name);
    void haptic(HapticPerformer::Pattern pattern);
    std::optional<std::string> currentTarget() const;
    std::vector<double> slotWidths(std::size_t count) const;
    void beginLift(int origin, int count);
    void startHandOver(std::optional<Drop> drop, std::vector<std::string> expected, double landing);
    void handOverTick();
    bool rowIsReady() const;
    void finishHandOver();
    void stopTicker();

    StripModel& model_;
    MainLoop& loop_;
    const Clock& clock_;
    Lifetime lifetime_;

    StripDragSession drag_;
    std::map<int, Rect> frames_;
    Timer undoTask_;
    bool settling_ = false;
    // None: no target since the lift; some(none): outside the strip; some(n): target n.
    std::optional<std::optional<int>> lastTarget_;
    std::optional<Drop> pending_;
    MotionGeneration generation_;
    std::vector<std::string> expected_;
    std::optional<DropHandOver> handOver_;
    std::unique_ptr<DisplayLinkTicker> handOverTicker_;
    std::optional<ArrangeUndo> heldUndo_;
    ToastHold toastHold_;
};

}  // namespace vz
