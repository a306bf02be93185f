/*
 * Implements the performance tooling: a steady clock in seconds, summary statistics over sample
 * series, a recorder of named series that keeps nothing until enabled, signposts that reach an
 * installed log only while it is enabled, and the main-thread watchdog. The recorder and the
 * watchdog guard their state with a mutex, so any thread may record or read. The watchdog's thread
 * and each ping it posts hold its state block through a shared_ptr. A ping that runs or is dropped
 * after the watchdog is gone therefore still has somewhere to answer.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "core/base/Json.hpp"
#include "core/strip/MainThreadWatchdog.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/PerfSignpost.hpp"
#include "core/strip/PerfStats.hpp"
#include "core/strip/PerfSummary.hpp"

#include <pthread.h>

namespace vz {

double perfNow() {
    using namespace std::chrono;
    // Seconds since steady_clock's epoch: only differences between readings mean anything, and
    // later readings are never smaller.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// ---- PerfSummary -------------------------------------------------------------------------------

nlohmann::json PerfSummary::toJson() const {
    return nlohmann::json{{"max", max}, {"n", n}, {"p50", p50}, {"p95", p95}};
}

std::optional<PerfSummary> PerfSummary::fromJson(const nlohmann::json& json) {
    auto p50 = Json::number(json, "p50");
    auto p95 = Json::number(json, "p95");
    auto max = Json::number(json, "max");
    auto n = Json::integer(json, "n");
    // If any of the four fields cannot be read, no summary is returned at all rather than a
    // partial one.
    if (!p50 || !p95 || !max || !n) {
        return std::nullopt;
    }
    return PerfSummary{*p50, *p95, *max, static_cast<int>(*n)};
}

// ---- PerfStats ---------------------------------------------------------------------------------

std::optional<double> PerfStats::percentile(const std::vector<double>& values, double p) {
    if (values.empty()) {
        return std::nullopt;
    }
    // Sorts a copy, so the caller's series keeps its order.
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const double count = static_cast<double>(sorted.size());
    // Nearest rank, clamped to 1…count. With 10 values, p=95 gives ceil(9.5)=10, the largest; p=50
    // gives 5, the fifth smallest; p=0 gives 0, clamped to 1, the smallest.
    const double rank = std::ceil((p / 100.0) * count);
    double index = rank < 2 ? 1 : std::min(count, rank);
    return sorted[static_cast<std::size_t>(index) - 1];
}

std::optional<PerfSummary> PerfStats::summary(const std::vector<double>& values) {
    if (values.empty()) {
        return std::nullopt;
    }
    // The dereferences cannot fail: the series was checked to be non-empty.
    return PerfSummary{*percentile(values, 50), *percentile(values, 95),
                       *std::max_element(values.begin(), values.end()),
                       static_cast<int>(values.size())};
}

std::vector<double> PerfStats::intervals(const std::vector<double>& timestamps) {
    std::vector<double> gaps;
    // n timestamps in seconds give n−1 gaps in milliseconds. For example 0.0, 0.016, 0.050 gives
    // 16 and 34; fewer than two timestamps give none.
    for (std::size_t i = 1; i < timestamps.size(); ++i) {
        gaps.push_back((timestamps[i] - timestamps[i - 1]) * 1000.0);
    }
    return gaps;
}

int PerfStats::droppedFrames(const std::vector<double>& intervals, double refreshMs) {
    // The negated comparison also returns 0 for a NaN refresh, which `refreshMs <= 0` would let
    // through.
    if (!(refreshMs > 0)) {
        return 0;
    }
    int dropped = 0;
    for (double interval : intervals) {
        // Frames missed inside one gap: with refresh 16.67 ms, a 50 ms gap rounds to 3 periods and
        // counts 2. A 20 ms gap rounds to 1 and counts 0; a 5 ms gap rounds to 0 and is clamped to
        // 0.
        dropped += static_cast<int>(std::max(std::round(interval / refreshMs) - 1.0, 0.0));
    }
    return dropped;
}

std::optional<double> PerfStats::ratePerSecond(const std::vector<double>& timestamps) {
    if (timestamps.size() < 2) {
        return std::nullopt;
    }
    // Uses min and max rather than first and last, so unsorted timestamps work. For 0, 0.5, 1.0
    // the rate is 2/1.0 = 2 per second.
    auto [low, high] = std::minmax_element(timestamps.begin(), timestamps.end());
    const double span = *high - *low;
    // Equal timestamps make the span zero, which would divide by zero; a NaN span is rejected too.
    if (!(span > 0)) {
        return std::nullopt;
    }
    return static_cast<double>(timestamps.size() - 1) / span;
}

// ---- PerfRecorder ------------------------------------------------------------------------------

PerfRecorder::PerfRecorder(bool enabled) : enabled_(enabled) {}

PerfRecorder& PerfRecorder::shared() {
    // One process-wide recorder that starts disabled, so `record` stores nothing until
    // `setEnabled(true)`.
    static PerfRecorder recorder(false);
    return recorder;
}

bool PerfRecorder::isEnabled() const {
    std::lock_guard lock(lock_);
    return enabled_;
}

void PerfRecorder::setEnabled(bool enabled) {
    std::lock_guard lock(lock_);
    enabled_ = enabled;
}

void PerfRecorder::record(const std::string& name, double value) {
    std::lock_guard lock(lock_);
    // Disabling drops new samples but keeps those already stored; only `reset` clears them.
    if (!enabled_) {
        return;
    }
    samples_[name].push_back(value);
}

void PerfRecorder::recordSince(const std::string& name, double start) {
    // `start` must be a `perfNow()` reading; the elapsed time is stored in milliseconds.
    record(name, (perfNow() - start) * 1000.0);
}

std::vector<double> PerfRecorder::values(const std::string& name) const {
    std::lock_guard lock(lock_);
    auto found = samples_.find(name);
    return found == samples_.end() ? std::vector<double>{} : found->second;
}

void PerfRecorder::reset() {
    std::lock_guard lock(lock_);
    samples_.clear();
}

std::map<std::string, PerfSummary> PerfRecorder::summaries() const {
    std::map<std::string, std::vector<double>, std::less<>> copy;
    {
        std::lock_guard lock(lock_);
        // Copies under the lock and sorts outside it, so recording threads are not held up while
        // percentiles are computed.
        copy = samples_;
    }
    std::map<std::string, PerfSummary> result;
    for (const auto& [name, series] : copy) {
        if (auto summary = PerfStats::summary(series)) {
            result.emplace(name, *summary);
        }
    }
    return result;
}

Expected<Data, std::string> PerfRecorder::json(
    const std::map<std::string, PerfSummary>& summaries) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, summary] : summaries) {
        for (double value : {summary.p50, summary.p95, summary.max}) {
            // JSON has no NaN or infinity, so one such value fails the whole output, naming the
            // series. The integer `n` needs no check.
            if (!std::isfinite(value)) {
                return unexpected(std::string("The summary of “") + name +
                                  "” holds a value that is not a finite number.");
            }
        }
        object[name] = summary.toJson();
    }
    return dataFromString(Json::dumpPretty(object));
}

// ---- PerfSignpost ------------------------------------------------------------------------------

namespace {

std::atomic<Signposts*>& installedLog() {
    // Null until `install`; atomic so any thread may read it while another installs.
    static std::atomic<Signposts*> log{nullptr};
    return log;
}

std::atomic<std::uint64_t>& nextSignpostID() {
    // Ids start at 1 because id 0 marks an interval that was never begun.
    static std::atomic<std::uint64_t> next{1};
    return next;
}

}  // namespace

void PerfSignpost::install(Signposts* log) {
    // Release pairs with the acquire loads below: a thread that sees the pointer also sees the log
    // as it was set up before install. The log is not owned here.
    installedLog().store(log, std::memory_order_release);
}

PerfSignpost::IntervalState PerfSignpost::begin(const char* name) {
    Signposts* log = installedLog().load(std::memory_order_acquire);
    if (!log || !log->isEnabled()) {
        // Id 0 makes the matching `end` a no-op, even if logging was turned on in between, so no
        // end is sent without its begin.
        return IntervalState{0, name};
    }
    // Relaxed order is enough: only uniqueness of the id matters.
    IntervalState state{nextSignpostID().fetch_add(1, std::memory_order_relaxed), name};
    log->beginInterval(name, state.id);
    return state;
}

void PerfSignpost::end(const char* name, IntervalState state) {
    Signposts* log = installedLog().load(std::memory_order_acquire);
    if (!log || state.id == 0 || !log->isEnabled()) {
        return;
    }
    log->endInterval(name, state.id);
}

void PerfSignpost::event(const char* name) {
    Signposts* log = installedLog().load(std::memory_order_acquire);
    if (log && log->isEnabled()) {
        log->event(name);
    }
}

// ---- MainThreadWatchdog ------------------------------------------------------------------------

struct MainThreadWatchdog::Shared {
    // A constructor of its own: the clang that builds the fuzz targets cannot make an aggregate
    // from parentheses (make_shared).
    Shared(PerfRecorder& recorder, MainLoop& loop, double tick, Timing timing)
        : recorder(recorder), loop(loop), tick(tick), timing(std::move(timing)) {}

    PerfRecorder& recorder;
    MainLoop& loop;
    double tick;
    Timing timing;
    mutable std::mutex lock;
    // Wakes the thread when a ping is answered and when it is stopped.
    std::condition_variable wake;
    // Cleared by `stop`; the thread checks it after every wait.
    bool running = false;
    // Pings are numbered from 1, so an answered count of 0 means none has been answered yet.
    std::uint64_t pingsSent = 0;
    std::uint64_t pingsAnswered = 0;
    std::string phase = "idle";

    void answer(std::uint64_t ping) {
        {
            std::lock_guard guard(lock);
            // A ping is answered twice, by its task and by its destructor; taking the max makes
            // the second answer harmless and keeps the count from going back.
            pingsAnswered = std::max(pingsAnswered, ping);
        }
        wake.notify_all();
    }
};

MainThreadWatchdog::MainThreadWatchdog(PerfRecorder& recorder, MainLoop& loop, double tick)
    : MainThreadWatchdog(recorder, loop, tick, Timing{}) {}

MainThreadWatchdog::MainThreadWatchdog(PerfRecorder& recorder, MainLoop& loop, double tick,
                                       Timing timing)
    : tick_(tick) {
    if (!timing.now) {
        // An empty `sleep` is left empty on purpose: `run` then pauses on the condition variable,
        // which `stop` cuts short.
        timing.now = perfNow;
    }
    shared_ = std::make_shared<Shared>(recorder, loop, tick, std::move(timing));
}

MainThreadWatchdog::~MainThreadWatchdog() {
    // `stop` wakes the thread out of either wait, so the join below cannot hang on an unanswered
    // ping.
    stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void MainThreadWatchdog::start() {
    {
        std::lock_guard lock(shared_->lock);
        // A second `start` while running does nothing.
        if (shared_->running) {
            return;
        }
        shared_->running = true;
    }
    // A thread stopped earlier ends at its next wake-up, which stop() brought about.
    if (thread_.joinable()) {
        thread_.join();
    }
    // Assigning to a still-joinable std::thread would call std::terminate; the join above prevents
    // that.
    thread_ = std::thread(run, shared_);
}

void MainThreadWatchdog::stop() {
    {
        std::lock_guard lock(shared_->lock);
        shared_->running = false;
    }
    // Notifies after releasing the lock; this wakes both the wait for an answer and the pause
    // between pings.
    shared_->wake.notify_all();
}

bool MainThreadWatchdog::isRunning() const {
    std::lock_guard lock(shared_->lock);
    return shared_->running;
}

std::string MainThreadWatchdog::phase() const {
    std::lock_guard lock(shared_->lock);
    return shared_->phase;
}

void MainThreadWatchdog::setPhase(std::string phase) {
    std::lock_guard lock(shared_->lock);
    shared_->phase = std::move(phase);
}

void MainThreadWatchdog::run(std::shared_ptr<Shared> shared) {
    // Linux thread names hold at most 15 characters plus the terminator, so longer names are cut.
    pthread_setname_np(pthread_self(), std::string(threadName).substr(0, 15).c_str());
    // Answers its ping when the posted task runs, and also when a loop that goes away drops the
    // task unrun.
    struct Ping {
        Ping(std::shared_ptr<Shared> s, std::uint64_t n) : shared(std::move(s)), number(n) {}
        Ping(const Ping&) = delete;
        Ping& operator=(const Ping&) = delete;
        ~Ping() { shared->answer(number); }
        std::shared_ptr<Shared> shared;
        std::uint64_t number;
    };
    std::unique_lock lock(shared->lock);
    while (shared->running) {
        const std::uint64_t ping = ++shared->pingsSent;
        // Unlocked before posting: the loop may run the task at once, and its answer takes this
        // lock.
        lock.unlock();
        const double t0 = shared->timing.now();
        // The Ping lives as long as the task does; if the loop drops the task unrun, the
        // destructor still answers and ends the wait.
        shared->loop.post([answer = std::make_shared<Ping>(shared, ping)] {
            answer->shared->answer(answer->number);
        });
        lock.lock();
        // Stopping ends the wait: the owner may be waiting for this thread on the loop's thread.
        shared->wake.wait(lock, [&] { return shared->pingsAnswered >= ping || !shared->running; });
        // A stop during the wait leaves at once, without recording a wait that was cut short.
        if (!shared->running) {
            break;
        }
        // The phase is read when the answer comes, so a stall is filed under the phase at its end.
        const std::string phase = shared->phase;
        lock.unlock();
        const double t1 = shared->timing.now();
        // With a threshold of 0.016 s, t0=1.000 and t1=1.030 record 30 ms under both names; a 10
        // ms wait records nothing.
        if (t1 - t0 > threshold) {
            const double ms = (t1 - t0) * 1000.0;
            shared->recorder.record("main.stall_ms", ms);
            shared->recorder.record("main.stall_ms." + phase, ms);
        }
        if (shared->timing.sleep) {
            // A custom sleep is not cut short by `stop`; the loop condition sees the stop once the
            // sleep returns.
            shared->timing.sleep(shared->tick);
            lock.lock();
        } else {
            lock.lock();
            // Returns early on stop; the predicate also absorbs spurious wake-ups.
            shared->wake.wait_for(lock, std::chrono::duration<double>(shared->tick),
                                  [&] { return !shared->running; });
        }
    }
}

}  // namespace vz
