#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Clock.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Published.hpp"
#include "core/base/SerialQueue.hpp"
#include "core/base/Subscription.hpp"
#include "core/meeting/LeaveGuard.hpp"
#include "core/meeting/MeetingCall.hpp"
#include "core/meeting/MeetingCommand.hpp"
#include "core/meeting/MeetingDetector.hpp"
#include "core/meeting/RunningApp.hpp"
#include "platform/api/ScreenReader.hpp"
#include "platform/api/WorkspaceEvents.hpp"

namespace vz {

// The meeting controls of the strip: decides when meeting apps and browser meetings are polled
// (every two seconds while one runs), publishes the call in progress, runs the user's mute,
// camera and leave presses (leave only on a second press within two seconds) and tells its owner
// when the call changes and when there is something to tell the user. The strip model owns one,
// sets `enabled` and the browser-meetings setting from the preferences and installs the
// callbacks; the strip view shows `call` and `leaveArmed` in the meeting cluster and sends its
// presses here.
//
// Main-thread object. The running applications are listed on the model's own queue and the
// detector works on its queues; their answers come back on the main loop, and none of them
// reaches a model that is gone. Stores nothing.
class MeetingModel {
  public:
    struct Dependencies {
        MainLoop& loop;
        // Monotonic time for the leave guard.
        const Clock& clock;
        // The running applications and their launch and termination notices.
        std::shared_ptr<WorkspaceEvents> workspace;
        std::shared_ptr<ScreenReader> voiceOver;
        // Owned by the model from now on.
        std::unique_ptr<MeetingDetector> detector;
    };

    // Seconds between two polls.
    static constexpr double pollInterval = 2.0;
    // Seconds from a press's answer to the poll that reads the call's real state.
    static constexpr double pressRepollDelay = 0.3;
    static constexpr std::string_view queueLabel = "vuviduzo.meeting.apps";

    // Starts observing the workspace and VoiceOver and checks at once whether to poll.
    explicit MeetingModel(Dependencies dependencies);
    // Stops polling and every pending step; nothing the queues still answer reaches the model.
    ~MeetingModel();
    MeetingModel(const MeetingModel&) = delete;
    MeetingModel& operator=(const MeetingModel&) = delete;

    // The call in progress; none without one. Every change of it runs the model's own reaction
    // first (the leave guard disarms when a call begins, ends or moves to another process) and
    // then `onCallChanged` when the value differs.
    Published<std::optional<MeetingCall>> call;
    // Leave was pressed once and waits for its confirming press.
    Published<bool> leaveArmed{false};
    // Chrome refused this program its automation; turning browser meetings on again clears it.
    Published<bool> chromeDenied{false};
    // Meeting controls are on (the meeting-mode preference); apply with `refreshPolling()`.
    bool enabled = true;
    std::function<void()> onCallChanged;
    // A notice for the user (a press that did not go through).
    std::function<void(const std::string&)> onNotice;

    // Decides, after a short pause that lets a burst of workspace notices collapse into one
    // check, whether anything is worth polling; with meeting controls off, stops polling at
    // once.
    void refreshPolling();
    // Applies the browser-meetings setting: turned off, the detector stops browser meetings off
    // the main thread; turned on, Chrome is asked again after a refusal.
    void setBrowserMeetings(bool on);
    // Has the detector stop watching browser meetings on the model's queue (meeting controls
    // were turned off).
    void stopBrowserMeetingsInBackground();
    // A press of a button of the meeting cluster.
    void press(MeetingCommand command);
    // Drops an armed leave (the strip hid).
    void disarmLeave();
    // Starts a poll now unless one is running.
    void pollNow();

    // Polling is on (the two-second timer runs).
    bool isPolling() const { return pollTimer_.isActive(); }
    // A poll is under way.
    bool isPollRunning() const { return pollTask_.has_value(); }
    bool browserMeetings() const { return browserMeetings_; }
    MeetingDetector& detector() { return *detector_; }

  private:
    // A running piece of asynchronous work: its number and whether it was cancelled. Answers
    // that arrive for it compare the number with the current one.
    struct Task {
        std::uint64_t id = 0;
        std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
        void cancel() const { *cancelled = true; }
    };
    struct Life {};

    void setPolling(bool on);
    void applyPoll(const Task& poll, std::vector<MeetingProbe::Outcome> outcomes);
    void scheduleDisarm();
    void callChanged(const std::optional<MeetingCall>& now);
    // Lists the running applications (not yet ended) on the model's queue and hands them to
    // `done` on the main loop while the model lives.
    void runningApps(std::function<void(std::vector<RunningApp>)> done);
    std::weak_ptr<Life> weak() const { return life_; }

    MainLoop& loop_;
    const Clock& clock_;
    std::shared_ptr<WorkspaceEvents> workspace_;
    std::shared_ptr<ScreenReader> voiceOver_;
    std::unique_ptr<MeetingDetector> detector_;
    bool browserMeetings_ = false;
    LeaveGuard guardState_;
    std::optional<MeetingCall> shownCall_;
    Subscription callReaction_;
    std::vector<WorkspaceEvents::ObserverId> observers_;
    std::optional<ScreenReader::ObserverId> voiceOverObservation_;
    Timer pollTimer_;
    std::uint64_t nextTask_ = 1;
    std::optional<Task> pollTask_;
    Timer disarmTask_;
    std::optional<Task> pressTask_;
    Timer pressRepoll_;
    std::optional<Task> checkTask_;
    Timer checkTimer_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    // Last: stopped (its queued work finished) before the detector and the rest go.
    SerialQueue queue_;
};

}  // namespace vz
