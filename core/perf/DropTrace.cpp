/*
 * Times main-loop turns during a reorder drop and sums the named steps reported within each turn.
 * start installs a loop watcher whose handler reaches the trace only through a weak pointer to
 * self_, so a handler firing after the trace is gone does nothing. afterWaiting opens a turn and
 * discards earlier steps, and beforeWaiting closes it. A closed turn that has steps or runs longer
 * than shortTurnMs is recorded and appended to lines_, and long turns also record the time their
 * steps leave unexplained.
 */
#include "core/perf/DropTrace.hpp"

#include <cstdio>

#include "core/strip/PerfRecorder.hpp"

namespace vz {

namespace {

// A figure with one decimal, as the lines show it.
std::string oneDecimal(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

}  // namespace

DropTrace::DropTrace(PerfRecorder& recorder, std::function<double()> now)
    : recorder_(recorder), now_(std::move(now)), self_(std::make_shared<DropTrace*>(this)) {}

DropTrace& DropTrace::shared() {
    static DropTrace trace(PerfRecorder::shared(), perfNow);
    return trace;
}

void DropTrace::start() {
    // Already watching: the handler and state of the current watch are kept.
    if (observer_) {
        return;
    }
    isOn_ = true;
    // Forgets any half-seen turn, so the first beforeWaiting after start is skipped until an
    // afterWaiting opens a turn.
    turnStart_.reset();
    if (watch_) {
        std::weak_ptr<DropTrace*> weak = self_;
        observer_ = watch_([weak](Activity activity) {
            if (auto self = weak.lock()) {
                (*self)->observe(activity);
            }
        });
    }
}

void DropTrace::stop() {
    observer_.reset();
    isOn_ = false;
    turnStart_.reset();
}

void DropTrace::step(const std::string& name, double ms) {
    if (!isOn_) {
        return;
    }
    // A step counts toward the turn open when it arrives; one reported before an afterWaiting is
    // discarded when that turn opens.
    steps_.emplace_back(name, ms);
    recorder_.record("reorder.drop." + name + "_ms", ms);
}

void DropTrace::observe(Activity activity) {
    const double now = now_();
    if (activity == Activity::afterWaiting) {
        turnStart_ = now;
        steps_.clear();
        return;
    }
    if (!turnStart_) {
        return;
    }
    // The perf clock is in seconds: 0.0123 s apart becomes 12.3 ms.
    const double turn = (now - *turnStart_) * 1000.0;
    turnStart_.reset();
    // A 5 ms turn with no steps leaves nothing; a 5 ms turn with a step is still recorded and gets
    // a line.
    if (steps_.empty() && turn <= shortTurnMs) {
        return;
    }
    recorder_.record("reorder.drop.turn_ms", turn);
    double named = 0;
    std::string joined;
    for (const auto& [name, ms] : steps_) {
        named += ms;
        if (!joined.empty()) {
            joined += ", ";
        }
        joined += name + " " + oneDecimal(ms);
    }
    // Unnamed is the turn minus the summed steps: a 12.3 ms turn with one 7.8 ms step leaves 4.5
    // ms.
    if (turn > shortTurnMs) {
        recorder_.record("reorder.drop.long_turn_ms", turn);
        recorder_.record("reorder.drop.long_turn_unnamed_ms", turn - named);
    }
    lines_.push_back("turn " + oneDecimal(turn) + " ms (unnamed " + oneDecimal(turn - named) +
                     "): " + joined);
}

}  // namespace vz
