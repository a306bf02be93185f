#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/StripArrangerDrag.hpp"
#include "app/StripArrangerEditMode.hpp"
#include "app/StripArrangerHandOver.hpp"
#include "app/StripArrangerOverlay.hpp"
#include "app/StripArrangerUndo.hpp"
#include "core/base/Clock.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Point.hpp"
#include "core/base/Published.hpp"
#include "core/base/Rect.hpp"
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
// Its parts: the drag gesture (`StripArrangerDrag`), the hand-over (`StripArrangerHandOver`),
// the undo offer (`StripArrangerUndo`) and the keyboard edit mode (`StripArrangerEditMode`); the
// arranger holds the drop waiting for the hand-over and applies changes to the stores.
//
// A main-thread object owned by the strip panel controller; the strip model must outlive it.
// Every callback it hands out does nothing once it is gone, and every motion completion and
// frame carries the gesture's generation, so a late one never touches a newer gesture.
class StripArranger final : private StripArrangerDrag::Host,
                            private StripArrangerHandOver::Host,
                            private StripArrangerEditMode::Host {
  public:
    using Overlay = StripArrangerOverlay;

    // How long an offer stays (seconds).
    static constexpr double undoExpiry = StripArrangerUndo::expiry;
    // The row's spacing the drag layout assumes.
    static constexpr double spacing = StripArrangerDrag::spacing;
    // How long a committed change's row keeps from animating its change.
    static constexpr double quietRowAfterCommit = StripArrangerHandOver::quietRowAfterCommit;

    using Drop = ReorderDrop<std::string, std::optional<std::string>>;

    StripArranger(StripModel& model, MainLoop& loop, const Clock& clock);
    ~StripArranger() override;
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

    // The perf harness's hooks: seconds spent on each drag event and on a lift, the end of each
    // hand-over, each drop step ("outcome.move", "resolve.stale", "stored", …) and each hand-over
    // step with its milliseconds ("commit", "unhide", "overlay_end", "toast"). Then every change
    // of the state (the strip panel controller's).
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
    void offer(const ArrangeUndo& undo) { undo_.offer(undo); }
    // Withdraws the offer.
    void clearUndo() { undo_.clear(); }
    // Puts the stores back as they were before the offered change, when nothing else has
    // changed them since; an offer of an added suggestion counts as "Not Now" for it.
    void undo() override { undo_.undo(); }
    bool undoExpiring() const { return undo_.expiring(); }

    // ---- The keyboard edit mode ----------------------------------------------------------

    void beginEditing() { editMode_.begin(); }
    void endEditing() { editMode_.end(); }
    void handle(StripEditKey key);

    // The strip went away: a drop not yet committed is committed now (without a toast), and
    // everything else is cleared.
    void reset();
    // The program is ending: a drop not yet committed is committed now, while everything it
    // writes through is still there, and from then on no drop or edit reaches the stores.
    void close();
    bool isClosed() const { return closed_; }

    // ---- What the row and the panel read -------------------------------------------------

    bool isEditing() const override { return editMode_.isOn(); }
    // A drag is armed or running, or a drop is settling.
    bool isDragging() const { return drag_.isActive() || settling_; }
    bool isSettling() const { return settling_; }
    // What the row hides, selects and offers to assistive technology, and where it reports its
    // keys' frames.
    std::optional<StripRowArrange> rowArrange();
    std::vector<std::string> buttonIDs() const override;

    // ---- Inspection ----------------------------------------------------------------------

    const StripDragSession& drag() const { return drag_.session(); }
    const std::map<int, Rect>& frames() const { return drag_.frames(); }
    const std::optional<Drop>& pending() const { return pending_; }
    const std::vector<std::string>& expected() const { return handOver_.expected(); }
    const std::optional<DropHandOver>& handOver() const { return handOver_.state(); }
    const std::optional<ArrangeUndo>& heldUndo() const { return undo_.kept(); }
    const ToastHold& toastHold() const { return undo_.hold(); }
    int generation() const { return generation_.current; }
    bool handOverTicking() const { return handOver_.isTicking(); }

  private:
    void changed();
    void step(const std::string& name);
    std::optional<std::string> currentTarget() const;
    void startHandOver(std::optional<Drop> drop, std::vector<std::string> expected, double landing);

    // The parts' questions.
    bool motionReduced() const override;
    void haptic(HapticPerformer::Pattern pattern) override;
    void lifted(double seconds) override;
    void draggedFrame(double seconds) override;
    bool commitPending() override { return commitPending(true); }
    bool keepsUndo() const override { return undo_.kept().has_value(); }
    void showKeptUndo() override { undo_.showKept(); }
    void handOverStep(const std::string& name, double milliseconds) override;
    void handOverFinished() override;
    void apply(const StripArrangeEdit::Operation& operation) override { apply(operation, false); }
    void editModeChanged() override { changed(); }

    StripModel& model_;
    MainLoop& loop_;
    Lifetime lifetime_;
    MotionGeneration generation_;
    std::optional<Drop> pending_;
    bool settling_ = false;
    bool closed_ = false;
    StripArrangerUndo undo_;
    StripArrangerEditMode editMode_;
    StripArrangerDrag drag_;
    StripArrangerHandOver handOver_;
};

}  // namespace vz
