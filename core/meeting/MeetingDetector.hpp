#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/accessibility/PressResult.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/SerialQueue.hpp"
#include "core/meeting/ChromeTabURLs.hpp"
#include "core/meeting/MeetingApp.hpp"
#include "core/meeting/MeetingCommand.hpp"
#include "core/meeting/MeetingPollTarget.hpp"
#include "core/meeting/MeetingProbe.hpp"
#include "core/meeting/RunningApp.hpp"
#include "platform/api/Accessibility.hpp"

namespace vz {

// Decides which running apps to probe for a call and runs every probe and every press of a
// process on that process's own serial queue ("vuviduzo.meeting." and the pid), each bounded by
// a time limit, so that a meeting app that does not answer never holds up the main thread or the
// other probes. A process keeps at most one probe and one press at a time: a probe asked for
// while one still runs answers "timed out" at once, a second press answers failed at once. A
// press that waits behind a probe of its process makes that probe stop at its next deadline
// test, so the press starts as soon as it can.
//
// Browsers are probed by their pages: Safari at once, Chrome only while one of its windows shows
// a meeting tab (asked of the tab source, one query at a time and waited for at most
// `chromeWait`), turning Chrome's accessibility support on while it is needed and off again a
// minute after the last meeting tab. Every browser step belongs to a generation that
// `stopBrowserMeetings()` ends, so that work still running after a stop changes nothing.
//
// Main-thread object: `poll` and `press` are called on the main loop's thread and answer there.
// Times are monotonic seconds of `clock`; the time limits run on the main loop's timers. The
// detector works over any accessibility source whose copies may be used on other threads (it
// is defined for the desktop's and the in-memory source).
class MeetingDetector {
  public:
    using Outcome = MeetingProbe::Outcome;
    using Now = MeetingProbe::Now;
    using Target = std::pair<RunningApp, MeetingPollTarget>;
    using PollDone = std::function<void(std::vector<Outcome>)>;
    using PressDone = std::function<void(PressResult)>;

    // The standard settings, in seconds: the messaging time limit of one accessibility call to a
    // meeting app, and the time limits of a probe, a press, a browser probe and the wait for a
    // Chrome tab query.
    static constexpr float messagingTimeout = 0.2f;
    static constexpr double standardLimit = 0.5;
    static constexpr double standardPressLimit = 1.0;
    static constexpr double standardBrowserLimit = 0.5;
    static constexpr double standardChromeWait = 1.0;
    // The time a tab query may take once Chrome has answered one, and before (room for the user
    // to answer the system's question whether this program may control Chrome).
    static constexpr double chromeQueryTimeout = 1.0;
    static constexpr double chromeFirstQueryTimeout = 30.0;
    // A shown browser call survives this many failed tab queries in a row.
    static constexpr std::int64_t toleratedChromeFailures = 2;

    static constexpr std::string_view queuePrefix = "vuviduzo.meeting.";
    // The label of a process's queue: vuviduzo.meeting.812 for pid 812.
    static std::string queueLabel(std::int32_t pid);

    // A detector over `source` (copied for every piece of work). Without a press limit a press
    // may take twice `limit`. Without a tab source Chrome is never probed.
    template <class S>
    MeetingDetector(S source, MainLoop& loop, double limit, std::optional<double> pressLimit,
                    double browserLimit, std::shared_ptr<ChromeTabURLs> chromeTabs,
                    double chromeWait, Now clock);
    // The detector over the desktop's accessibility interface with the standard settings and the
    // machine's monotonic clock. `chromeTabs` is the query of Chrome's tabs (the script runner's
    // where the system has one).
    MeetingDetector(std::shared_ptr<Accessibility> accessibility, std::int32_t ownPid,
                    std::shared_ptr<ChromeTabURLs> chromeTabs, MainLoop& loop);
    // Lets the work on the queues end (a probe stops at its next deadline test, a press that has
    // not started fails) and waits for it.
    ~MeetingDetector();
    MeetingDetector(const MeetingDetector&) = delete;
    MeetingDetector& operator=(const MeetingDetector&) = delete;

    double limit() const;
    double pressLimit() const;
    double browserLimit() const;
    double chromeWait() const;

    // The apps worth probing, in the order given, with what to do with each.
    static std::vector<Target> appsToPoll(const std::vector<RunningApp>& apps,
                                          bool browserMeetings);
    static bool shouldPoll(const std::vector<RunningApp>& apps, bool browserMeetings);

    // Probes every app worth probing, in parallel; `done` gets one outcome per app, in the order
    // in which the probes finished (none when there is nothing to probe), on the main loop.
    void poll(const std::vector<RunningApp>& apps, bool browserMeetings, PollDone done);
    // Carries out a meeting command in the process: through its menus for a desktop app (or an
    // unknown one), through the page's controls for a web meeting. `done` runs on the main loop.
    void press(std::int32_t pid, MeetingCommand command, std::optional<MeetingApp> app,
               PressDone done);

    // The user refused this program the control of Chrome.
    bool chromeDenied() const;
    // While VoiceOver runs, Chrome's accessibility support is never turned off.
    void setVoiceOverRunning(bool running);
    // Browser meetings were turned on: Chrome is asked again even after a refusal.
    void browserMeetingsEnabled();
    // Ends the current browser generation, forgets the browsers' controls and shown calls, and
    // turns off (on the calling thread) what the detector turned on of Chrome's accessibility
    // support. Called when browser meetings are turned off and when the program ends; any
    // thread.
    void stopBrowserMeetings();

    // The serial queue of a process, made on first use and kept while the detector lives.
    SerialQueue& queue(std::int32_t pid);

    struct Engine;

  private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace vz
