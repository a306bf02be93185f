#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/StripArrangerOverlay.hpp"
#include "core/base/Clock.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Published.hpp"
#include "core/editing/DropHandOver.hpp"
#include "core/editing/MotionGeneration.hpp"
#include "ui/design/DisplayLinkTicker.hpp"

namespace vz {

class StripModel;

// The frame-paced hand-over of a drop to the live row: the overlay lands the face (or fades it
// away) while a `DropHandOver` on a display-link ticker commits the change (a move at once, a
// removal once the face has faded), waits until the rebuilt row shows the expected order (at most
// 36 frames), shows the real row again, takes the overlay away and finally shows the undo offer
// the commit kept back. Every tick and motion completion carries the gesture's generation, so a
// late one never touches a newer gesture. Main thread only.
class StripArrangerHandOver {
  public:
    // What the hand-over asks of the arranger.
    class Host {
      public:
        virtual ~Host() = default;
        // Commits the drop waiting for the hand-over, keeping its undo offer back; false when
        // there was none or it went stale.
        virtual bool commitPending() = 0;
        // Whether the commit kept an undo offer back, and showing it.
        virtual bool keepsUndo() const = 0;
        virtual void showKeptUndo() = 0;
        // The row's button ids now.
        virtual std::vector<std::string> buttonIDs() const = 0;
        // A step done, with the milliseconds it took on the main thread.
        virtual void handOverStep(const std::string& name, double milliseconds) = 0;
        // The hand-over is over (its ticker stopped).
        virtual void handOverFinished() = 0;
    };

    // How long a committed change's row keeps from animating its change.
    static constexpr double quietRowAfterCommit = 0.5;

    // Everything given must outlive the hand-over; `overlay` is the arranger's overlay pointer
    // and `lifting` its published lift.
    StripArrangerHandOver(StripModel& model, MainLoop& loop, const Clock& clock,
                          StripArrangerOverlay*& overlay, Published<bool>& lifting,
                          const MotionGeneration& generation, Host& host);
    ~StripArrangerHandOver();
    StripArrangerHandOver(const StripArrangerHandOver&) = delete;
    StripArrangerHandOver& operator=(const StripArrangerHandOver&) = delete;

    // Hands a drop over (`drop`: a change waits; `removal`: it removes the lifted button) on an
    // active overlay: the face lands `landing` points from its rest place, or fades away; the
    // frames come at `framesPerSecond`; `expected` is the order the rebuilt row is to show.
    void start(bool drop, bool removal, std::vector<std::string> expected, double landing,
               double framesPerSecond);
    // One display frame.
    void tick();
    // Stops the ticker and drops the hand-over.
    void stop();

    bool isRunning() const { return handOver_.has_value(); }
    const std::optional<DropHandOver>& state() const { return handOver_; }
    const std::vector<std::string>& expected() const { return expected_; }
    bool isTicking() const { return ticker_ && !ticker_->isPaused(); }

  private:
    bool rowIsReady() const;

    StripModel& model_;
    MainLoop& loop_;
    const Clock& clock_;
    StripArrangerOverlay*& overlay_;
    Published<bool>& lifting_;
    const MotionGeneration& generation_;
    Host& host_;
    std::vector<std::string> expected_;
    std::optional<DropHandOver> handOver_;
    std::unique_ptr<DisplayLinkTicker> ticker_;
    Lifetime lifetime_;
};

}  // namespace vz
