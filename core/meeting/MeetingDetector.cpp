#include "core/meeting/MeetingDetector.hpp"

#include <atomic>
#include <limits>
#include <map>
#include <mutex>
#include <set>

#include "core/accessibility/AXNodeSource.hpp"
#include "core/accessibility/LiveAXSource.hpp"
#include "core/base/Clock.hpp"
#include "core/meeting/BrowserControls.hpp"
#include "core/meeting/BrowserMeetingProbe.hpp"
#include "core/meeting/BrowserMeetingURL.hpp"
#include "core/meeting/ChromeAccessibilityFlag.hpp"
#include "core/meeting/FirstAnswer.hpp"

namespace vz {

namespace {

constexpr double distantFuture = std::numeric_limits<double>::infinity();

using Outcome = MeetingProbe::Outcome;
using Step = ChromeAccessibilityFlag::Step;

// The two kinds of work a process may have claimed at once.
enum class Track : std::uint8_t { probe, press };

// Hands a bounded piece of work's result on at most once: the work's own answer or the time
// limit's fallback, whichever comes first. Both arrive on the main loop; the time limit's timer
// is cancelled with the first answer.
template <class R>
class Once {
  public:
    explicit Once(std::function<void(R)> continuation) : continuation_(std::move(continuation)) {}

    void setTimer(Timer timer) {
        std::lock_guard guard(lock_);
        if (continuation_) {
            timer_ = std::move(timer);
        }
    }

    void resume(R value) {
        std::function<void(R)> continuation;
        Timer timer;
        {
            std::lock_guard guard(lock_);
            continuation = std::exchange(continuation_, nullptr);
            timer = std::move(timer_);
        }
        timer.cancel();
        if (continuation) {
            continuation(std::move(value));
        }
    }

  private:
    std::mutex lock_;
    std::function<void(R)> continuation_;
    Timer timer_;
};

// Everything the work on the queues reaches. The work holds it weakly: once the detector is gone
// (`alive` false) a probe's clock answers the distant future, a press fails, and browser work
// changes nothing.
template <class S>
struct DetectorState {
    using E = typename S::Element;

    DetectorState(S source, MainLoop& loop, double limit, double pressLimit, double browserLimit,
                  std::shared_ptr<ChromeTabURLs> chromeTabs, double chromeWait,
                  MeetingProbe::Now clock)
        : source(std::move(source)),
          loop(loop),
          limit(limit),
          pressLimit(pressLimit),
          browserLimit(browserLimit),
          chromeTabs(std::move(chromeTabs)),
          chromeWait(chromeWait),
          clock(std::move(clock)) {}

    const S source;
    MainLoop& loop;
    const double limit;
    const double pressLimit;
    const double browserLimit;
    const std::shared_ptr<ChromeTabURLs> chromeTabs;
    const double chromeWait;
    const MeetingProbe::Now clock;
    std::atomic<bool> alive{true};
    // Held while `alive` turns false and while a thread of the tab query hands its answer to the
    // loop, so that no answer reaches the loop once the detector is gone.
    std::mutex answerGate;

    // Guards every field below; held only for short reads and writes, never across an
    // accessibility call, a queue hop or a wait.
    mutable std::mutex lock;
    std::set<std::int32_t> probing;
    std::set<std::int32_t> pressing;
    // Claimed for a press that has not started yet.
    std::set<std::int32_t> pressWaiting;
    std::map<std::int32_t, BrowserControls<E>> controls;
    ChromeAccessibilityFlag chromeFlag;
    bool voiceOverRunning = false;
    bool chromeAutomationDenied = false;
    std::int64_t browserGeneration = 0;
    bool chromeQueryInFlight = false;
    bool chromeAutomationKnown = false;
    std::int64_t chromeFailures = 0;
    std::set<std::int32_t> browserCallShown;
};

}  // namespace

struct MeetingDetector::Engine {
    virtual ~Engine() = default;
    virtual double limit() const = 0;
    virtual double pressLimit() const = 0;
    virtual double browserLimit() const = 0;
    virtual double chromeWait() const = 0;
    virtual void poll(const std::vector<RunningApp>& apps, bool browserMeetings, PollDone done) = 0;
    virtual void press(std::int32_t pid, MeetingCommand command, std::optional<MeetingApp> app,
                       PressDone done) = 0;
    virtual bool chromeDenied() const = 0;
    virtual void setVoiceOverRunning(bool running) = 0;
    virtual void browserMeetingsEnabled() = 0;
    virtual void stopBrowserMeetings() = 0;
    virtual SerialQueue& queueFor(std::int32_t pid) = 0;
};

namespace {

template <class S>
class EngineOver final : public MeetingDetector::Engine {
  public:
    using E = typename S::Element;
    using State = DetectorState<S>;
    using Weak = std::weak_ptr<State>;
    using Now = MeetingProbe::Now;
    using PollDone = MeetingDetector::PollDone;
    using PressDone = MeetingDetector::PressDone;

    template <class... Args>
    explicit EngineOver(Args&&... args)
        : state_(std::make_shared<State>(std::forward<Args>(args)...)) {}

    ~EngineOver() override {
        {
            std::lock_guard gate(state_->answerGate);
            state_->alive = false;
        }
        // The queues finish their work (which now sees the detector gone) outside the lock.
        std::map<std::int32_t, std::unique_ptr<SerialQueue>> queues;
        {
            std::lock_guard guard(state_->lock);
            queues = std::move(queues_);
        }
        queues.clear();
    }

    double limit() const override { return state_->limit; }
    double pressLimit() const override { return state_->pressLimit; }
    double browserLimit() const override { return state_->browserLimit; }
    double chromeWait() const override { return state_->chromeWait; }

    void poll(const std::vector<RunningApp>& apps, bool browserMeetings, PollDone done) override {
        requireMainThread(state_->loop, "MeetingDetector::poll");
        const auto targets = MeetingDetector::appsToPoll(apps, browserMeetings);
        if (targets.empty()) {
            state_->loop.post([done = std::move(done)] { done({}); });
            return;
        }
        // The outcomes in the order the probes finish; all of them reach `done` at once.
        struct Collect {
            std::vector<Outcome> outcomes;
            std::size_t expected = 0;
            PollDone done;
        };
        auto collect = std::make_shared<Collect>(Collect{{}, targets.size(), std::move(done)});
        auto child = [collect](Outcome outcome) {
            collect->outcomes.push_back(std::move(outcome));
            if (collect->outcomes.size() == collect->expected && collect->done) {
                auto finish = std::exchange(collect->done, nullptr);
                finish(std::move(collect->outcomes));
            }
        };
        for (const auto& [app, target] : targets) {
            if (const MeetingApp* kind = target.asApp()) {
                bounded<Outcome>(
                    app.pid, Track::probe, state_->limit, Outcome::timedOut(app.pid),
                    [app = app, kind = *kind](const S& source, double deadline, const Now& now) {
                        return MeetingProbe::probe(source, app, kind, deadline, now);
                    },
                    child);
            } else if (const MeetingBrowser* browser = target.asBrowser()) {
                browserPoll(app.pid, *browser, child);
            }
        }
    }

    void press(std::int32_t pid, MeetingCommand command, std::optional<MeetingApp> app,
               PressDone done) override {
        requireMainThread(state_->loop, "MeetingDetector::press");
        Weak weak = state_;
        bounded<PressResult>(
            pid, Track::press, state_->pressLimit, PressResult::failed,
            [weak, pid, command, app](const S& source, double deadline,
                                      const Now& now) -> PressResult {
                auto state = live(weak);
                if (!state) {
                    return PressResult::failed;
                }
                if (!app || !app->isBrowser()) {
                    return MeetingProbe::press(source, pid, command, deadline, now);
                }
                std::optional<BrowserControls<E>> cached;
                {
                    std::lock_guard guard(state->lock);
                    if (auto found = state->controls.find(pid); found != state->controls.end()) {
                        cached = found->second;
                    }
                }
                return BrowserMeetingProbe::press(source, pid, *app->meetingBrowser(), command,
                                                  cached, deadline, now);
            },
            std::move(done));
    }

    bool chromeDenied() const override {
        std::lock_guard guard(state_->lock);
        return state_->chromeAutomationDenied;
    }

    void setVoiceOverRunning(bool running) override {
        std::lock_guard guard(state_->lock);
        state_->voiceOverRunning = running;
    }

    void browserMeetingsEnabled() override {
        std::lock_guard guard(state_->lock);
        state_->chromeAutomationDenied = false;
    }

    void stopBrowserMeetings() override {
        Step step;
        std::optional<std::int32_t> pid;
        {
            std::lock_guard guard(state_->lock);
            ++state_->browserGeneration;
            state_->controls.clear();
            state_->browserCallShown.clear();
            state_->chromeFailures = 0;
            step = state_->chromeFlag.revert(state_->voiceOverRunning);
            pid = state_->chromeFlag.pid;
        }
        if (pid) {
            const S source = state_->source;
            applyChromeStep(*state_, source, step, *pid, 0, true);
        }
    }

    SerialQueue& queueFor(std::int32_t pid) override {
        std::lock_guard guard(state_->lock);
        auto& slot = queues_[pid];
        if (!slot) {
            slot = std::make_unique<SerialQueue>(MeetingDetector::queueLabel(pid), state_->loop);
        }
        return *slot;
    }

  private:
    // The state while the detector lives; none once it is gone.
    static std::shared_ptr<State> live(const Weak& weak) {
        auto state = weak.lock();
        return state && state->alive.load() ? state : nullptr;
    }

    // The clock of a probe: the distant future while a press of its process waits (so the probe
    // stops at its next deadline test and the press goes first) and once the detector is gone.
    Now probeClock(std::int32_t pid) const {
        Weak weak = state_;
        return [weak, pid]() -> double {
            auto state = live(weak);
            if (!state) {
                return distantFuture;
            }
            {
                std::lock_guard guard(state->lock);
                if (state->pressWaiting.contains(pid)) {
                    return distantFuture;
                }
            }
            return state->clock();
        };
    }

    // The one way accessibility work of a process runs: claimed for its track, on the process's
    // queue with its own copy of the source, answered by the work or, after `limit`, by the
    // fallback, whichever comes first. A claim that fails answers the fallback at once; a piece
    // of work that overruns still runs to its end and only then frees the claim.
    template <class R, class Work>
    void bounded(std::int32_t pid, Track track, double limit, R fallback, Work work,
                 std::function<void(R)> done) {
        bool claimed = false;
        {
            std::lock_guard guard(state_->lock);
            if (track == Track::probe) {
                claimed = state_->probing.insert(pid).second;
            } else {
                claimed = state_->pressing.insert(pid).second;
                if (claimed) {
                    state_->pressWaiting.insert(pid);
                }
            }
        }
        if (!claimed) {
            state_->loop.post(
                [done = std::move(done), fallback = std::move(fallback)] { done(fallback); });
            return;
        }
        SerialQueue& queue = queueFor(pid);
        S source = state_->source;
        const double deadline = state_->clock() + limit;
        Now clock = track == Track::press ? state_->clock : probeClock(pid);
        auto once = std::make_shared<Once<R>>(std::move(done));
        Weak weak = state_;
        queue.async(
            [weak, pid, track, work = std::move(work), source = std::move(source), deadline,
             clock = std::move(clock)]() mutable -> R {
                if (track == Track::press) {
                    if (auto state = live(weak)) {
                        std::lock_guard guard(state->lock);
                        state->pressWaiting.erase(pid);
                    }
                }
                R result = work(source, deadline, clock);
                if (auto state = live(weak)) {
                    std::lock_guard guard(state->lock);
                    (track == Track::probe ? state->probing : state->pressing).erase(pid);
                }
                return result;
            },
            [once](R result) { once->resume(std::move(result)); });
        once->setTimer(state_->loop.schedule(
            limit, [once, fallback = std::move(fallback)] { once->resume(fallback); }));
    }

    // One poll of a browser process: Safari's page at once; Chrome's only after its tab query,
    // by what the query answered.
    void browserPoll(std::int32_t pid, MeetingBrowser browser, std::function<void(Outcome)> done) {
        std::int64_t generation = 0;
        bool denied = false;
        {
            std::lock_guard guard(state_->lock);
            generation = state_->browserGeneration;
            denied = state_->chromeAutomationDenied;
        }
        if (browser == MeetingBrowser::safari) {
            bounded<Outcome>(pid, Track::probe, state_->browserLimit, Outcome::timedOut(pid),
                             probeBrowser(generation, Step::none(), pid, browser), std::move(done));
            return;
        }
        if (!state_->chromeTabs || denied) {
            done(Outcome::noCall());
            return;
        }
        Weak weak = state_;
        // Answers arrive on the main loop, where a live state means this engine lives too.
        queryChromeTabs(pid, [this, weak, pid, browser, generation,
                              done = std::move(done)](TabURLOutcome answer) mutable {
            if (!live(weak)) {
                done(Outcome::noCall());
                return;
            }
            afterTabQuery(pid, browser, generation, std::move(answer), std::move(done));
        });
    }

    void afterTabQuery(std::int32_t pid, MeetingBrowser browser, std::int64_t generation,
                       TabURLOutcome answer, std::function<void(Outcome)> done) {
        bool meetingTab = false;
        switch (answer.kind) {
            case TabURLOutcome::Kind::denied:
                done(Outcome::noCall());
                return;
            case TabURLOutcome::Kind::failed: {
                // A call already shown survives a few failed queries in a row as "checking".
                bool keep = false;
                {
                    std::lock_guard guard(state_->lock);
                    if (state_->browserGeneration == generation) {
                        const std::int64_t before = state_->chromeFailures++;
                        if (state_->browserCallShown.contains(pid) &&
                            before < MeetingDetector::toleratedChromeFailures) {
                            keep = true;
                        } else {
                            state_->browserCallShown.erase(pid);
                        }
                    }
                }
                if (keep) {
                    done(Outcome::timedOut(pid));
                    return;
                }
                break;
            }
            case TabURLOutcome::Kind::urls: {
                meetingTab = BrowserMeetingURL::containsMeeting(answer.addresses);
                std::lock_guard guard(state_->lock);
                state_->chromeFailures = 0;
                break;
            }
        }
        const double now = state_->clock();
        Step step;
        bool movedOn = false;
        {
            std::lock_guard guard(state_->lock);
            movedOn = state_->browserGeneration != generation;
            if (!movedOn) {
                step = state_->chromeFlag.gate(pid, meetingTab, now, state_->voiceOverRunning);
            }
        }
        if (movedOn) {
            done(Outcome::noCall());
            return;
        }
        if (meetingTab) {
            bounded<Outcome>(pid, Track::probe, state_->browserLimit, Outcome::timedOut(pid),
                             probeBrowser(generation, std::move(step), pid, browser),
                             std::move(done));
            return;
        }
        {
            std::lock_guard guard(state_->lock);
            state_->controls.erase(pid);
            state_->browserCallShown.erase(pid);
        }
        if (step.kind != Step::Kind::none) {
            Weak weak = state_;
            queueFor(pid).async([weak, source = state_->source, step, pid, generation] {
                if (auto state = live(weak)) {
                    applyChromeStep(*state, source, step, pid, generation, false);
                }
            });
        }
        done(Outcome::noCall());
    }

    // Asks the tab source for Chrome's active tabs, one query at a time, and hands on its answer
    // or, after `chromeWait`, failed; a query that outlasts the wait goes on and its late answer
    // only updates what is known of Chrome's automation.
    void queryChromeTabs(std::int32_t pid, std::function<void(TabURLOutcome)> then) {
        bool busy = false;
        bool known = false;
        {
            std::lock_guard guard(state_->lock);
            busy = state_->chromeQueryInFlight;
            if (!busy) {
                state_->chromeQueryInFlight = true;
            }
            known = state_->chromeAutomationKnown;
        }
        if (busy) {
            then(TabURLOutcome::failed());
            return;
        }
        auto first = std::make_shared<FirstAnswer<TabURLOutcome>>();
        Weak weak = state_;
        const double timeout =
            known ? MeetingDetector::chromeQueryTimeout : MeetingDetector::chromeFirstQueryTimeout;
        state_->chromeTabs->activeTabURLs(timeout, [weak, pid, first](TabURLOutcome answer) {
            auto state = weak.lock();
            if (!state) {
                return;
            }
            if (state->alive) {
                const bool denied = answer.kind == TabURLOutcome::Kind::denied;
                Step revert;
                {
                    std::lock_guard guard(state->lock);
                    state->chromeQueryInFlight = false;
                    if (answer.kind == TabURLOutcome::Kind::urls) {
                        state->chromeAutomationKnown = true;
                    }
                    if (denied) {
                        state->chromeAutomationDenied = true;
                        state->controls.erase(pid);
                        state->browserCallShown.erase(pid);
                        revert = state->chromeFlag.revert(state->voiceOverRunning);
                    }
                }
                if (denied) {
                    const S source = state->source;
                    applyChromeStep(*state, source, revert, pid, 0, true);
                }
            }
            // The answer goes to the loop only while the detector is there to take it.
            std::lock_guard gate(state->answerGate);
            if (state->alive) {
                state->loop.post([first, answer = std::move(answer)] { first->offer(answer); });
            }
        });
        state_->loop.after(state_->chromeWait, [first] { first->offer(TabURLOutcome::failed()); });
        first->value(std::move(then));
    }

    // The work of a browser probe on the browser's queue: carry out the attribute step, read the
    // page, keep its controls for a press and say what to do with the attributes next; nothing
    // once the generation has moved on.
    auto probeBrowser(std::int64_t generation, Step step, std::int32_t pid,
                      MeetingBrowser browser) const {
        Weak weak = state_;
        return [weak, generation, step = std::move(step), pid, browser](
                   const S& source, double deadline, const Now& now) -> Outcome {
            auto state = live(weak);
            if (!state) {
                return Outcome::noCall();
            }
            {
                std::lock_guard guard(state->lock);
                if (state->browserGeneration != generation) {
                    return Outcome::noCall();
                }
            }
            applyChromeStep(*state, source, step, pid, generation, false);
            auto result = BrowserMeetingProbe::probe(source, pid, browser, deadline, now);
            Step next = Step::none();
            {
                std::lock_guard guard(state->lock);
                if (state->browserGeneration != generation) {
                    return Outcome::noCall();
                }
                if (result.controls) {
                    state->controls.insert_or_assign(pid, *result.controls);
                } else if (!result.outcome.timedOutPID()) {
                    state->controls.erase(pid);
                }
                if (result.outcome.asCall()) {
                    state->browserCallShown.insert(pid);
                } else if (result.outcome.isNoCall()) {
                    state->browserCallShown.erase(pid);
                }
                if (browser == MeetingBrowser::chrome) {
                    next = state->chromeFlag.probed(result.foundWebArea);
                }
            }
            applyChromeStep(*state, source, next, pid, generation, false);
            return result.outcome;
        };
    }

    // Writes Chrome's accessibility attributes as the step says, on the calling thread and
    // outside the lock. Turning one on is skipped once the generation has moved on (unless
    // forced), and a write that raced with a stop is taken back when it changed the attribute
    // and VoiceOver does not run.
    static void applyChromeStep(State& state, const S& source, const Step& step, std::int32_t pid,
                                std::int64_t generation, bool force) {
        using Kind = Step::Kind;
        using Mode = ChromeAccessibilityFlag::Mode;
        switch (step.kind) {
            case Kind::none:
                return;
            case Kind::revert: {
                const E app = source.application(pid);
                for (Mode mode : step.modes) {
                    source.setBool(app, ChromeAccessibilityFlag::attribute(mode), false);
                }
                return;
            }
            case Kind::turnOn:
            case Kind::fallback:
                break;
        }
        if (!force) {
            std::lock_guard guard(state.lock);
            if (state.browserGeneration != generation) {
                return;
            }
        }
        const Mode mode = step.kind == Kind::turnOn ? Mode::manual : Mode::enhanced;
        const auto attribute = ChromeAccessibilityFlag::attribute(mode);
        const E app = source.application(pid);
        const std::optional<bool> previous = source.boolean(app, attribute);
        const AXSetOutcome result =
            previous == true ? AXSetOutcome::success : source.setBool(app, attribute, true);
        bool rollBack = false;
        {
            std::lock_guard guard(state.lock);
            if (!force && state.browserGeneration != generation) {
                rollBack =
                    previous == false && result != AXSetOutcome::failed && !state.voiceOverRunning;
            } else if (step.kind == Kind::turnOn) {
                state.chromeFlag.turnedOn(previous, result);
            } else {
                state.chromeFlag.fellBack(previous, result);
            }
        }
        if (rollBack) {
            source.setBool(app, attribute, false);
        }
    }

    std::shared_ptr<State> state_;
    // Guarded by the state's lock; never removed while the detector lives.
    std::map<std::int32_t, std::unique_ptr<SerialQueue>> queues_;
};

}  // namespace

std::string MeetingDetector::queueLabel(std::int32_t pid) {
    return std::string(queuePrefix) + std::to_string(pid);
}

template <class S>
MeetingDetector::MeetingDetector(S source, MainLoop& loop, double limit,
                                 std::optional<double> pressLimit, double browserLimit,
                                 std::shared_ptr<ChromeTabURLs> chromeTabs, double chromeWait,
                                 Now clock)
    : engine_(std::make_unique<EngineOver<S>>(
          std::move(source), loop, limit, pressLimit.value_or(2 * limit), browserLimit,
          std::move(chromeTabs), chromeWait, std::move(clock))) {}

template MeetingDetector::MeetingDetector(LiveAXSource, MainLoop&, double, std::optional<double>,
                                          double, std::shared_ptr<ChromeTabURLs>, double, Now);
template MeetingDetector::MeetingDetector(AXNodeSource, MainLoop&, double, std::optional<double>,
                                          double, std::shared_ptr<ChromeTabURLs>, double, Now);

MeetingDetector::MeetingDetector(std::shared_ptr<Accessibility> accessibility, std::int32_t ownPid,
                                 std::shared_ptr<ChromeTabURLs> chromeTabs, MainLoop& loop)
    : MeetingDetector(LiveAXSource(std::move(accessibility), ownPid, messagingTimeout), loop,
                      standardLimit, standardPressLimit, standardBrowserLimit,
                      std::move(chromeTabs), standardChromeWait,
                      [] { return SystemClock::shared().monotonic(); }) {}

MeetingDetector::~MeetingDetector() = default;

double MeetingDetector::limit() const {
    return engine_->limit();
}
double MeetingDetector::pressLimit() const {
    return engine_->pressLimit();
}
double MeetingDetector::browserLimit() const {
    return engine_->browserLimit();
}
double MeetingDetector::chromeWait() const {
    return engine_->chromeWait();
}

std::vector<MeetingDetector::Target> MeetingDetector::appsToPoll(
    const std::vector<RunningApp>& apps, bool browserMeetings) {
    std::vector<Target> targets;
    for (const RunningApp& app : apps) {
        std::optional<std::string_view> bundleID;
        if (app.bundleID) {
            bundleID = *app.bundleID;
        }
        if (auto target = MeetingPollTarget::target(bundleID, browserMeetings)) {
            targets.emplace_back(app, *target);
        }
    }
    return targets;
}

bool MeetingDetector::shouldPoll(const std::vector<RunningApp>& apps, bool browserMeetings) {
    return !appsToPoll(apps, browserMeetings).empty();
}

void MeetingDetector::poll(const std::vector<RunningApp>& apps, bool browserMeetings,
                           PollDone done) {
    engine_->poll(apps, browserMeetings, std::move(done));
}

void MeetingDetector::press(std::int32_t pid, MeetingCommand command, std::optional<MeetingApp> app,
                            PressDone done) {
    engine_->press(pid, command, app, std::move(done));
}

bool MeetingDetector::chromeDenied() const {
    return engine_->chromeDenied();
}

void MeetingDetector::setVoiceOverRunning(bool running) {
    engine_->setVoiceOverRunning(running);
}

void MeetingDetector::browserMeetingsEnabled() {
    engine_->browserMeetingsEnabled();
}

void MeetingDetector::stopBrowserMeetings() {
    engine_->stopBrowserMeetings();
}

SerialQueue& MeetingDetector::queue(std::int32_t pid) {
    return engine_->queueFor(pid);
}

}  // namespace vz
