/*
 * Hands a drop over to the live row. start records the expected order, asks the overlay to settle
 * or fade the lifted face, and starts a display-link ticker. Each tick asks the DropHandOver for
 * its next action and carries it out against the model, the overlay, the published lift and the
 * host. The motion completion and the tick both capture the generation current at start and do
 * nothing once it has moved on. stop pauses and drops the ticker and the state.
 */
#include "app/StripArrangerHandOver.hpp"

#include <algorithm>

#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

StripArrangerHandOver::StripArrangerHandOver(StripModel& model, MainLoop& loop, const Clock& clock,
                                             StripArrangerOverlay*& overlay,
                                             Published<bool>& lifting,
                                             const MotionGeneration& generation, Host& host)
    : model_(model),
      loop_(loop),
      clock_(clock),
      overlay_(overlay),
      lifting_(lifting),
      generation_(generation),
      host_(host) {}

StripArrangerHandOver::~StripArrangerHandOver() {
    // The lifetime ends first, so guarded callbacks are cut off before the ticker and the state
    // are dropped.
    lifetime_.end();
    stop();
}

void StripArrangerHandOver::start(bool drop, bool removal, std::vector<std::string> expected,
                                  double landing, double framesPerSecond) {
    const int g = generation_.current;
    expected_ = std::move(expected);
    auto completion = lifetime_.guard([this, g] {
        if (generation_.isCurrent(g) && handOver_) {
            handOver_->motionEnded();
        }
    });
    // The hand-over exists before the motion starts, so a motion that ends at once still counts.
    handOver_.emplace(drop, !removal);
    // A gesture with no drop puts every face back at rest, with one zero offset per expected id,
    // and settles the lifted face. A removal fades the face, and a move settles it at `landing`.
    if (!drop) {
        overlay_->reflow(std::vector<double>(expected_.size(), 0));
        overlay_->settle(landing, completion);
    } else if (removal) {
        overlay_->remove(completion);
    } else {
        overlay_->settle(landing, completion);
    }
    // A ticker left from an earlier hand-over is paused before it is replaced.
    if (ticker_) {
        ticker_->pause();
    }
    ticker_ = std::make_unique<DisplayLinkTicker>(loop_, lifetime_.guard([this, g](double) {
        if (generation_.isCurrent(g)) {
            tick();
        }
    }),
                                                  framesPerSecond);
    ticker_->start();
}

bool StripArrangerHandOver::rowIsReady() const {
    const auto slots = model_.arrangementSlots();
    // The four-iterator `std::equal` also demands equal lengths: slots a, b, c against expected a,
    // c is not ready.
    return std::equal(
        slots.begin(), slots.end(), expected_.begin(), expected_.end(),
        [](const ArrangeSlot& slot, const std::string& id) { return slot.buttonID == id; });
}

void StripArrangerHandOver::tick() {
    if (!handOver_) {
        return;
    }
    const DropHandOver::Action action = handOver_->frame([this] { return rowIsReady(); });
    const double t = perfNow();
    auto record = [&](const char* name) { host_.handOverStep(name, (perfNow() - t) * 1000); };
    switch (action) {
        case DropHandOver::Action::none:
            break;
        case DropHandOver::Action::commit:
            // The row stays quiet for 0.5 s after the commit. When no commit was pending, the
            // expected order becomes the row's current ids, so the readiness check matches the row
            // as it already is.
            model_.rowAnimationAllowedAfter = clock_.monotonic() + quietRowAfterCommit;
            if (!host_.commitPending()) {
                expected_ = host_.buttonIDs();
            }
            // Checked again after the host calls, before the hand-over is told of the commit.
            if (handOver_) {
                handOver_->committed(host_.keepsUndo());
            }
            record("commit");
            break;
        case DropHandOver::Action::unhide:
            lifting_.set(false);
            record("unhide");
            break;
        case DropHandOver::Action::removeOverlay:
            if (overlay_ != nullptr) {
                overlay_->finish();
            }
            record("overlay_end");
            break;
        case DropHandOver::Action::showToast:
            host_.showKeptUndo();
            record("toast");
            // `stop` runs before `handOverFinished`, so the host already sees `isRunning()` false.
            stop();
            host_.handOverFinished();
            break;
        case DropHandOver::Action::finished:
            stop();
            host_.handOverFinished();
            break;
    }
}

void StripArrangerHandOver::stop() {
    if (ticker_) {
        ticker_->pause();
        ticker_.reset();
    }
    handOver_.reset();
}

}  // namespace vz
