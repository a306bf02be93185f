// Probing what is selected in the app in front for its context buttons.
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/PerfSignpost.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

// Probing is torn down unless all six conditions hold: context buttons on, strip visible,
// Accessibility trusted, a target app, a target that is not fixed by the reader, and a probe
// callback installed. Otherwise probeGate_ decides whether to probe now, later, or not again.
void StripModel::requestContextProbe() {
    const double t0 = perfNow();
    const bool wanted = prefs_->contextButtons && isVisible_ && isTrusted_.get() && target_.get() &&
                        !reader_->fixedTarget() && contextProbe_;
    if (!wanted) {
        // Bumping probeGeneration_ makes any probe still in flight drop its result, because the
        // callback in startContextProbe compares its captured generation with the current one.
        ++probeGeneration_;
        probeTrailing_.cancel();
        probeGate_.reset();
        pendingContext_.reset();
        // setContext is called only when the context is not already none, so repeated teardowns
        // publish nothing.
        if (!context_->isNone()) {
            setContext(StripContext::none());
        }
    } else {
        const double now = clock_.monotonic();
        const Throttle::Decision decision = probeGate_.request(now);
        switch (decision.kind) {
            case Throttle::Decision::Kind::now:
                startContextProbe();
                break;
            case Throttle::Decision::Kind::at:
                // The trailing probe waits until decision.time, clamped at zero so a time already
                // past runs at once. It reports its run to probeGate_ and detaches its handle
                // before probing, and skips the probe if the strip was hidden meanwhile.
                probeTrailing_ = loop_.schedule(std::max(decision.time - now, 0.0), guarded([this] {
                                                    probeGate_.didRun(clock_.monotonic());
                                                    probeTrailing_.detach();
                                                    if (isVisible_) {
                                                        startContextProbe();
                                                    }
                                                }));
                break;
            case Throttle::Decision::Kind::alreadyScheduled:
                break;
        }
    }
    PerfRecorder::shared().recordSince("context.probe_start_main_ms", t0);
}

void StripModel::startContextProbe() {
    if (!target_.get() || !contextProbe_) {
        return;
    }
    const double t0 = perfNow();
    // Each probe takes a new generation, so when probes overlap only the latest one's result can
    // be applied.
    const std::uint64_t generation = ++probeGeneration_;
    const std::int32_t pid = target_.get()->pid;
    auto interval = PerfSignpost::begin("context.probe");
    contextProbe_(pid, target_.get()->bundleID,
                  guarded([this, generation, pid, t0, interval](StripContext result) {
                      PerfSignpost::end("context.probe", interval);
                      PerfRecorder::shared().recordSince("context.probe_ms", t0);
                      // The result is dropped if a newer probe or a teardown moved the generation
                      // on, the strip is hidden, or the target is now a different process from the
                      // one probed.
                      if (generation != probeGeneration_ || !isVisible_ || !target_.get() ||
                          target_.get()->pid != pid) {
                          return;
                      }
                      const double t1 = perfNow();
                      // While the pointer is inside a non-empty row and the context differs, the
                      // result is held in pendingContext_ and not applied. Otherwise it is applied
                      // at once and any held result is discarded.
                      if (pointerInside_ && !buttons_->empty() && result != context_.get()) {
                          pendingContext_ = result;
                      } else {
                          pendingContext_.reset();
                          setContext(result);
                      }
                      PerfRecorder::shared().recordSince("context.probe_apply_main_ms", t1);
                  }));
}

}  // namespace vz
