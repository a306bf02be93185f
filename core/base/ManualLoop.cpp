/*
 * A test loop with fake time: posted tasks wait in a mutex-guarded deque fed from any thread, and
 * timers sit in a vector of entries whose state they share with their Timer handles. runPending
 * and advance alternate between draining posted tasks and running one due timer, so whatever a
 * timer posts runs before the next timer. Time moves only when advance runs or a timer comes due.
 */
#include "core/base/ManualLoop.hpp"

#include <algorithm>
#include <chrono>

namespace vz {

namespace {
// Floors a repeating interval so that an interval of zero or less still repeats, since an interval
// of 0 marks a one-shot timer, and so that advance's loop eventually passes its target.
constexpr double kMinimumInterval = 1e-6;
}

ManualLoop::ManualLoop(Date wallStart, double monotonicStart)
    : owner_(std::this_thread::get_id()),
      monotonic_(monotonicStart),
      wallOffset_(wallStart.secondsSince1970 - monotonicStart) {}

ManualLoop::~ManualLoop() = default;

void ManualLoop::post(Task task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    // Wakes waitForPosted after the lock is released.
    posted_.notify_all();
}

Timer ManualLoop::schedule(double delay, Task task) {
    return add(delay, 0, std::move(task));
}

Timer ManualLoop::scheduleRepeating(double interval, Task task) {
    return add(interval, std::max(interval, kMinimumInterval), std::move(task));
}

Timer ManualLoop::add(double delay, double interval, Task task) {
    requireMainThread(*this, "ManualLoop::schedule");
    auto state = std::make_shared<Timer::State>();
    // A negative delay is due now; the sequence number breaks ties between timers due at the same
    // moment.
    timers_.push_back(Entry{monotonic_ + std::max(delay, 0.0), nextSequence_++, interval,
                            std::move(task), state});
    return Timer(state);
}

bool ManualLoop::isMainThread() const {
    return std::this_thread::get_id() == owner_;
}

Date ManualLoop::now() const {
    return Date{monotonic_ + wallOffset_};
}

double ManualLoop::monotonic() const {
    return monotonic_;
}

void ManualLoop::setWallClock(Date date) {
    // Only the offset changes, so monotonic time and the due times of timers stay as they were.
    wallOffset_ = date.secondsSince1970 - monotonic_;
}

std::size_t ManualLoop::runPosted() {
    std::size_t count = 0;
    for (;;) {
        Task task;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) {
                return count;
            }
            // The lock is released before the task runs so that it may post; what it posts runs in
            // this same call.
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
        ++count;
    }
}

bool ManualLoop::runOneDueTimer(double limit) {
    // Cancelled timers and fired one-shots are pruned first, so they are never picked.
    std::erase_if(timers_, [](const Entry& e) { return !e.state->active; });
    auto earliest = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->due <= limit && (earliest == timers_.end() || it->due < earliest->due ||
                                 (it->due == earliest->due && it->sequence < earliest->sequence))) {
            earliest = it;
        }
    }
    if (earliest == timers_.end()) {
        return false;
    }
    // The max keeps time from going back when a timer overdue from before runs.
    monotonic_ = std::max(monotonic_, earliest->due);
    Task task = earliest->task;  // the entry may move while the task schedules new timers
    auto state = earliest->state;
    // A repeating timer is moved to its next time before it runs, with a fresh sequence so it goes
    // after timers already due then; interval 2 due at 1000 next comes due at 1002.
    if (earliest->interval > 0) {
        earliest->due += earliest->interval;
        earliest->sequence = nextSequence_++;
    } else {
        // Marked inactive before running, so the task sees it as finished and a cancel from inside
        // it does not call onCancel.
        state->active = false;
    }
    task();
    return true;
}

std::size_t ManualLoop::runPending() {
    requireMainThread(*this, "ManualLoop::runPending");
    std::size_t count = 0;
    for (;;) {
        std::size_t ran = runPosted();
        // One timer per round lets the tasks it posts run before any other timer.
        if (runOneDueTimer(monotonic_)) {
            ++ran;
        }
        if (ran == 0) {
            return count;
        }
        count += ran;
    }
}

void ManualLoop::advance(double seconds) {
    requireMainThread(*this, "ManualLoop::advance");
    // The target is fixed up front, so timers scheduled on the way with a due time up to it also
    // run.
    const double target = monotonic_ + std::max(seconds, 0.0);
    for (;;) {
        runPosted();
        if (!runOneDueTimer(target)) {
            break;
        }
    }
    // Time ends at the target even when the last timer ran earlier, then whatever is due or posted
    // there runs.
    monotonic_ = target;
    runPending();
}

bool ManualLoop::waitForPosted(double giveUpAfter) {
    {
        std::unique_lock lock(mutex_);
        // The predicate returns at once when a task is already queued and ignores spurious
        // wakeups.
        if (!posted_.wait_for(lock, std::chrono::duration<double>(giveUpAfter),
                              [this] { return !queue_.empty(); })) {
            return false;
        }
    }
    runPending();
    return true;
}

std::size_t ManualLoop::activeTimers() const {
    return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(),
                                                  [](const Entry& e) { return e.state->active; }));
}

}  // namespace vz
