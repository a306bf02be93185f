#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/base/Clock.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/design/Curve.hpp"
#include "ui/design/DisplayLinkTicker.hpp"

namespace vz {

// The animator of every window: runs motions frame by frame on one display-link ticker. Each
// motion is a function of its time fraction (0 to 1), called once a frame until its duration has
// passed, then once with 1, then its completion; a motion run by a design curve gets the curve's
// eased value instead. A motion started under a key that runs already replaces it, and the
// replaced one's completion never runs. The ticker runs only while a motion does. Times are the
// clock's monotonic seconds, so tests move them with the manual loop. Main thread only.
class FrameAnimator {
  public:
    using Frame = std::function<void(double fraction)>;
    using Done = std::function<void()>;

    FrameAnimator(MainLoop& loop, const Clock& clock);
    ~FrameAnimator();
    FrameAnimator(const FrameAnimator&) = delete;
    FrameAnimator& operator=(const FrameAnimator&) = delete;

    // Starts a motion; a duration that is not positive jumps to its end at once (the frame with
    // 1 and the completion run before this returns).
    void run(const std::string& key, double duration, Frame frame, Done done = {});
    // Starts a motion over the curve's duration; `frame` gets the eased value, exactly 1 at the
    // end. A curve that does not animate jumps to its end at once.
    void run(const std::string& key, const DesignTokens::Curve& curve, Frame frame, Done done = {});
    // Stops a motion where it is, without its last frame or its completion.
    void cancel(const std::string& key);
    // Jumps a motion to its end: its frame with 1 and its completion run now.
    void finish(const std::string& key);
    bool isRunning(const std::string& key) const { return motions_.contains(key); }
    bool isIdle() const { return motions_.empty(); }

    DisplayLinkTicker& ticker() { return ticker_; }
    // What a view that does not own the animator holds to ask whether it still lives.
    std::weak_ptr<const bool> liveness() const { return lifetime_.token(); }

    // The animator of the views that are handed no loop of their own (a strip key's fades, a
    // row's slides): on Qt's event loop and the steady clock, made on first use and let go with
    // the application object. Main thread only.
    static FrameAnimator& forViews();
    // Called after every frame with its perf-clock time (frame sampling).
    std::function<void(double now)> onFrame;

  private:
    struct Motion {
        double started = 0;
        double duration = 0;
        Frame frame;
        Done done;
        std::uint64_t serial = 0;
    };

    void tick(double perfTime);

    const Clock& clock_;
    DisplayLinkTicker ticker_;
    std::map<std::string, Motion> motions_;
    std::uint64_t nextSerial_ = 1;
    Lifetime lifetime_;
};

// A view's hold on an animator it was handed and does not own: the animator while it lives,
// none once it is gone, so a view that outlives its animator (its owner's members ended in
// another order, a window closed after the application's views) never reaches it. Main thread
// only.
class WeakAnimator {
  public:
    WeakAnimator() = default;
    // Not explicit: handed over where a pointer was.
    WeakAnimator(FrameAnimator* animator)
        : animator_(animator),
          alive_(animator ? animator->liveness() : std::weak_ptr<const bool>()) {}

    FrameAnimator* get() const { return alive_.expired() ? nullptr : animator_; }
    FrameAnimator* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    FrameAnimator* animator_ = nullptr;
    std::weak_ptr<const bool> alive_;
};

}  // namespace vz
