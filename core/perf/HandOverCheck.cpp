/*
 * Records the outcome of one released reorder gesture exactly once, whichever of handedOver and
 * timedOut runs first. decided_ is the latch they share: once it is set, each method returns false
 * without recording. A move records its timing and PerfScript's commit check on the new ids. A
 * removal records its timing and PerfScript's checks against the first original id.
 */
#include "core/perf/HandOverCheck.hpp"

#include "core/perf/PerfScript.hpp"
#include "core/strip/PerfRecorder.hpp"

namespace vz {

HandOverCheck::HandOverCheck(PerfRecorder& recorder, Gesture gesture,
                             std::vector<std::string> before, double armedAt)
    : recorder_(recorder), gesture_(gesture), before_(std::move(before)), armedAt_(armedAt) {}

bool HandOverCheck::handedOver(const Row& after, double now) {
    if (decided_) {
        return false;
    }
    // Decided before anything is recorded, so nothing else records a result for this gesture.
    decided_ = true;
    // Seconds since release in milliseconds: armed at 2.0, handed over at 2.35, gives 350.
    const double ms = (now - armedAt_) * 1000.0;
    if (gesture_ == Gesture::move) {
        recorder_.record("reorder.commit_handover_ms", ms);
        recorder_.record("reorder.committed", PerfScript::committed(before_, after.ids) ? 1 : 0);
        recorder_.record("reorder.handover_row_shown", after.lifting ? 0 : 1);
        return true;
    }
    std::optional<std::string> pulled;
    // An empty before leaves pulled unset when PerfScript::removed is asked.
    if (!before_.empty()) {
        pulled = before_.front();
    }
    recorder_.record("reorder.remove_handover_ms", ms);
    recorder_.record("reorder.removed", PerfScript::removed(pulled, after.ids) ? 1 : 0);
    recorder_.record("reorder.remove_refilled", PerfScript::refilled(before_, after.ids) ? 1 : 0);
    recorder_.record("reorder.remove_committed", after.offersUndo ? 1 : 0);
    return true;
}

bool HandOverCheck::timedOut() {
    if (decided_) {
        return false;
    }
    decided_ = true;
    // Only the result metric is recorded as 0; no timing is recorded for a timed-out gesture.
    recorder_.record(gesture_ == Gesture::move ? "reorder.committed" : "reorder.removed", 0);
    return true;
}

}  // namespace vz
