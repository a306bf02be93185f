#pragma once

#include <functional>

namespace vz {

// Puts the steps after a drop on the live strip in order, one display frame at a time: commit
// the change, wait (at most 36 frames) until the rebuilt row shows the new order, show the real
// row, take the overlay of button pictures away one frame later, then show the held undo toast.
// It draws and stores nothing itself; each frame says what the caller does next.
class DropHandOver {
  public:
    struct Phase {
        enum class Kind { settling, waitingForRow, unhidden, overlayGone, finished };
        Kind kind = Kind::settling;
        int framesLeft = 0;  // waitingForRow

        static Phase settling() { return {}; }
        static Phase waitingForRow(int framesLeft) { return {Kind::waitingForRow, framesLeft}; }
        static Phase unhidden() { return {Kind::unhidden}; }
        static Phase overlayGone() { return {Kind::overlayGone}; }
        static Phase finished() { return {Kind::finished}; }
        bool operator==(const Phase&) const = default;
    };

    enum class Action { none, commit, unhide, removeOverlay, showToast, finished };

    // The most frames to wait for the rebuilt row once the motion has ended and the change is in.
    static constexpr int rowWaitFrames = 36;

    // `drop`: a change waits to be committed; `duringMotion`: it may be committed while the
    // overlay still moves (a move), else only after the motion (a removal).
    DropHandOver(bool drop, bool duringMotion)
        : needsCommit_(drop), commitsDuringMotion_(duringMotion) {}

    const Phase& phase() const { return phase_; }
    bool needsCommit() const { return needsCommit_; }
    bool commitsDuringMotion() const { return commitsDuringMotion_; }
    bool isFinished() const { return phase_.kind == Phase::Kind::finished; }

    // The caller carried out `commit`; `toast`: an undo toast waits for the end.
    void committed(bool toast) {
        needsCommit_ = false;
        toastHeld_ = toast;
    }
    void motionEnded() { motionDone_ = true; }
    // One display frame. `rowReady` is asked only while waiting for the row, once per frame.
    Action frame(const std::function<bool()>& rowReady);

    bool operator==(const DropHandOver&) const = default;

  private:
    Phase phase_;
    bool needsCommit_;
    bool commitsDuringMotion_;
    bool motionDone_ = false;
    bool toastHeld_ = false;
};

}  // namespace vz
