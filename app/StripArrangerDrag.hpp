#pragma once

#include <map>
#include <optional>

#include "app/StripArrangerOverlay.hpp"
#include "core/base/Point.hpp"
#include "core/base/Published.hpp"
#include "core/base/Rect.hpp"
#include "core/editing/ArrangeToast.hpp"
#include "core/editing/MotionGeneration.hpp"
#include "core/editing/StripDragSession.hpp"
#include "platform/api/HapticPerformer.hpp"

namespace vz {

class StripModel;

// The pointer's drag gesture over the live row: a press on a movable button (with Ctrl, the home
// platform's Command, or any press in the edit mode) arms it; moving past the threshold lifts
// the button onto the overlay (a new gesture generation); the other faces make room whenever the
// target changes; dragged away from the strip the face shows the removal state and the toast its
// hint; the release ends in a tap, a move, a removal or nothing. Main thread only.
class StripArrangerDrag {
  public:
    // What the gesture asks of the arranger.
    class Host {
      public:
        virtual ~Host() = default;
        virtual bool isEditing() const = 0;
        virtual bool motionReduced() const = 0;
        virtual void haptic(HapticPerformer::Pattern pattern) = 0;
        // Seconds spent on the lift, and on one drag event.
        virtual void lifted(double seconds) = 0;
        virtual void draggedFrame(double seconds) = 0;
    };

    // How the gesture ended, and where a moved face lands (from its rest place).
    struct Release {
        StripDragSession::Outcome outcome;
        double landing = 0;
    };

    // The row's spacing the drag layout assumes.
    static constexpr double spacing = 6;

    // Everything given must outlive the gesture; `overlay` is the arranger's overlay pointer
    // (null: no pictures), `lifting` its published lift.
    StripArrangerDrag(StripModel& model, StripArrangerOverlay*& overlay, ArrangeToast& toast,
                      Published<bool>& lifting, MotionGeneration& generation, Host& host);

    // A left press at a point of the strip window; true when the gesture takes it.
    bool mouseDown(Point point, bool command);
    // `distanceFromStrip`: RemoveZone::distance of the pointer from the strip.
    void mouseDragged(Point point, double distanceFromStrip);
    // The release: how the gesture ended (the session is idle again).
    Release mouseUp();
    // Escape: the gesture ends without a change; true when a lifted face must fly back.
    bool cancel();
    // The gesture and its targets are forgotten.
    void reset();
    // The targets are forgotten (a hand-over ended).
    void forgetTarget() { lastTarget_.reset(); }

    bool isActive() const { return session_.isActive(); }
    bool isDragging() const { return session_.isDragging(); }
    const StripDragSession& session() const { return session_; }
    // The row's keys' frames, as it last reported them.
    const std::map<int, Rect>& frames() const { return frames_; }
    void setFrames(std::map<int, Rect> frames) { frames_ = std::move(frames); }

  private:
    std::vector<double> slotWidths(std::size_t count) const;
    void beginLift(int origin, int count);

    StripModel& model_;
    StripArrangerOverlay*& overlay_;
    ArrangeToast& toast_;
    Published<bool>& lifting_;
    MotionGeneration& generation_;
    Host& host_;
    StripDragSession session_;
    std::map<int, Rect> frames_;
    // None: no target since the lift; some(none): outside the strip; some(n): target n.
    std::optional<std::optional<int>> lastTarget_;
};

}  // namespace vz
