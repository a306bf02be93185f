/*
 * Keeps the shown meeting call up to date and carries out the user's meeting presses, all on the
 * main loop's thread. App launches and terminations and changes to the browser setting go through
 * `refreshPolling`, which waits a throttle interval, lists the running apps on `queue_` and turns
 * the repeating poll on or off. Each poll lists the apps again, hands them to the detector and
 * merges the outcomes into `call`. Checks, polls and presses each carry a `Task` whose cancelled
 * flag makes a superseded callback do nothing, and `weak()` makes callbacks that run after the
 * model is gone do nothing. A press shows the call as being checked, and a poll follows a short
 * delay after the press answers.
 */
#include "core/meeting/MeetingModel.hpp"

#include <utility>

#include "core/meeting/MeetingNotice.hpp"
#include "core/panel/Throttle.hpp"

namespace vz {

MeetingModel::MeetingModel(Dependencies dependencies)
    : loop_(dependencies.loop),
      clock_(dependencies.clock),
      workspace_(std::move(dependencies.workspace)),
      voiceOver_(std::move(dependencies.voiceOver)),
      detector_(std::move(dependencies.detector)),
      queue_(std::string(queueLabel), dependencies.loop) {
    requireMainThread(loop_, "MeetingModel");
    // Connected first, so the model reacts to a new call before anyone else sees it.
    callReaction_ =
        call.subscribe([this](const std::optional<MeetingCall>& now) { callChanged(now); });
    // Both a launch and a termination can change whether any app is worth polling, so each one
    // runs the check again.
    if (workspace_) {
        for (auto event : {WorkspaceEvents::Event::launched, WorkspaceEvents::Event::terminated}) {
            observers_.push_back(
                workspace_->addObserver(event, [this, weak = weak()](const RunningApplication&) {
                    if (weak.lock()) {
                        refreshPolling();
                    }
                }));
        }
    }
    // The detector learns VoiceOver's current state before the observer reports any change, so
    // Chrome's accessibility support is not turned off while VoiceOver is already running.
    if (voiceOver_) {
        detector_->setVoiceOverRunning(voiceOver_->isRunning());
        voiceOverObservation_ = voiceOver_->addObserver([this, weak = weak()](bool running) {
            if (weak.lock()) {
                detector_->setVoiceOverRunning(running);
            }
        });
    }
    // This first check decides whether polling starts at all.
    refreshPolling();
}

MeetingModel::~MeetingModel() {
    // `life_` is reset before the observers are removed, so a callback still in flight finds its
    // weak reference expired and does nothing.
    life_.reset();
    if (workspace_) {
        for (auto id : observers_) {
            workspace_->removeObserver(id);
        }
    }
    if (voiceOver_ && voiceOverObservation_) {
        voiceOver_->removeObserver(*voiceOverObservation_);
    }
}

void MeetingModel::refreshPolling() {
    requireMainThread(loop_, "MeetingModel::refreshPolling");
    // Each call replaces any pending check: its task is cancelled and its timer stopped, so only
    // the latest check decides.
    if (checkTask_) {
        checkTask_->cancel();
        checkTask_.reset();
    }
    checkTimer_.cancel();
    if (!enabled) {
        setPolling(false);
        return;
    }
    // The setting is captured now, so a check uses the setting that was in force when it was
    // scheduled.
    const bool browserMeetings = browserMeetings_;
    const Task task{nextTask_++};
    checkTask_ = task;
    // Waiting the throttle's recheck interval merges a burst of launches and terminations into a
    // single app listing.
    checkTimer_ = loop_.schedule(Throttle::recheck().interval, [this, task, browserMeetings] {
        if (*task.cancelled) {
            return;
        }
        runningApps([this, task, browserMeetings](std::vector<RunningApp> apps) {
            // A second cancellation test covers a refresh that arrived while the apps were being
            // listed on the queue.
            if (*task.cancelled) {
                return;
            }
            checkTask_.reset();
            setPolling(MeetingDetector::shouldPoll(apps, browserMeetings));
        });
    });
}

void MeetingModel::setPolling(bool on) {
    // Turning polling on while the timer is already active does nothing; otherwise the first poll
    // runs at once instead of one interval later.
    if (on) {
        if (pollTimer_.isActive()) {
            return;
        }
        pollTimer_ = loop_.scheduleRepeating(pollInterval, [this] { pollNow(); });
        pollNow();
        return;
    }
    pollTimer_.cancel();
    // Cancelling the running poll's task means its answer neither frees the slot of a newer poll
    // nor sets the call.
    if (pollTask_) {
        pollTask_->cancel();
        pollTask_.reset();
    }
    if (call.get()) {
        call.set(std::nullopt);
    }
}

void MeetingModel::pollNow() {
    requireMainThread(loop_, "MeetingModel::pollNow");
    if (pollTask_) {
        return;  // polls never overlap
    }
    const Task task{nextTask_++};
    pollTask_ = task;
    const bool browserMeetings = browserMeetings_;
    runningApps([this, task, browserMeetings](std::vector<RunningApp> apps) {
        // A cancelled poll still goes through `applyPoll` with no outcomes, so it frees its own
        // slot and refreshes `chromeDenied`, but it leaves `call` untouched.
        if (*task.cancelled) {
            applyPoll(task, {});
            return;
        }
        detector_->poll(apps, browserMeetings,
                        [this, weak = weak(), task](std::vector<MeetingProbe::Outcome> outcomes) {
                            if (weak.lock()) {
                                applyPoll(task, std::move(outcomes));
                            }
                        });
    });
}

void MeetingModel::applyPoll(const Task& poll, std::vector<MeetingProbe::Outcome> outcomes) {
    // Only the poll that is still the running one frees the slot: a poll cancelled by switching
    // polling off and on may end while its successor runs.
    if (pollTask_ && pollTask_->id == poll.id) {
        pollTask_.reset();
    }
    // The refusal is mirrored even for a cancelled poll, since the detector may have learned it
    // during that poll.
    const bool denied = detector_->chromeDenied();
    if (denied != chromeDenied.get()) {
        chromeDenied.set(denied);
    }
    if (*poll.cancelled) {
        return;
    }
    // Suppose a previous call at pid 812 and this poll's outcome is "timed out" for 812: `merge`
    // keeps the call in its checking form instead of dropping it. The call is set only on a
    // change, so subscribers are not told of an unchanged call.
    auto merged = MeetingProbe::merge(outcomes, call.get());
    if (merged != call.get()) {
        call.set(std::move(merged));
    }
}

void MeetingModel::setBrowserMeetings(bool on) {
    requireMainThread(loop_, "MeetingModel::setBrowserMeetings");
    // `std::exchange` stores the new setting and returns the old one; equal values mean there is
    // no change, so repeating a call does nothing.
    if (std::exchange(browserMeetings_, on) == on) {
        return;
    }
    if (on) {
        detector_->browserMeetingsEnabled();
        // The detector asks Chrome again after a refusal, so the shown refusal is cleared at once.
        chromeDenied.setIfChanged(false);
    } else {
        stopBrowserMeetingsInBackground();
    }
    refreshPolling();
}

void MeetingModel::stopBrowserMeetingsInBackground() {
    // Turning Chrome's accessibility support off messages Chrome: not on the main thread.
    queue_.async([detector = detector_.get()] { detector->stopBrowserMeetings(); });
}

void MeetingModel::press(MeetingCommand command) {
    requireMainThread(loop_, "MeetingModel::press");
    // `current` refers to the value inside `call`, so the pid and the app are copied before
    // `call.set` replaces that value.
    const std::optional<MeetingCall>& current = call.get();
    if (!current || !current->hasControls) {
        return;
    }
    if (command == MeetingCommand::leave) {
        if (!current->canLeave) {
            return;
        }
        // When the guard refuses a leave press, leave is armed and shown as armed until
        // `LeaveGuard::window` passes. A press the guard accepts disarms it and goes through.
        if (!guardState_.press(clock_.monotonic())) {
            leaveArmed.setIfChanged(true);
            scheduleDisarm();
            return;
        }
        disarmLeave();
    }
    const std::int32_t pid = current->pid;
    const MeetingApp app = current->app;
    // Shown as being read again until the poll after the press.
    MeetingCall checking = current->checking();
    checking.hasControls = true;
    call.set(checking);

    // A new press cancels the earlier press's task and its pending repoll, so only the latest
    // press schedules a poll.
    if (pressTask_) {
        pressTask_->cancel();
    }
    pressRepoll_.cancel();
    const Task task{nextTask_++};
    pressTask_ = task;
    detector_->press(
        pid, command, app, [this, weak = weak(), task, command, app](PressResult result) {
            if (!weak.lock()) {
                return;
            }
            // A notice is shown even for a press that was replaced, because it reports what
            // happened to that press.
            if (auto text =
                    MeetingNotice::text(result, command, app.displayName(), app.isBrowser())) {
                if (auto notice = onNotice) {
                    notice(*text);
                }
            }
            if (*task.cancelled) {
                return;  // a later press replaced this one and polls after its own answer
            }
            // `pressTask_` is cleared only when its own repoll fires; that poll then replaces the
            // checking form with what the app shows.
            pressRepoll_ = loop_.schedule(pressRepollDelay, [this, task] {
                if (*task.cancelled) {
                    return;
                }
                pressTask_.reset();
                pollNow();
            });
        });
}

void MeetingModel::scheduleDisarm() {
    disarmTask_ = loop_.schedule(LeaveGuard::window, [this] { disarmLeave(); });
}

void MeetingModel::disarmLeave() {
    // Cancelling the disarm timer here stops an earlier pending disarm from firing after a new
    // arming.
    guardState_.disarm();
    disarmTask_.cancel();
    leaveArmed.setIfChanged(false);
}

void MeetingModel::callChanged(const std::optional<MeetingCall>& now) {
    const std::optional<MeetingCall> old = std::exchange(shownCall_, now);
    const bool began = !old && now;
    const bool ended = old && !now;
    // An armed leave belongs to one call. If the shown call begins, ends, or moves from pid 812 to
    // pid 900, leave is disarmed. A change that keeps the pid, such as the checking form, keeps it
    // armed but still fires `onCallChanged`.
    const bool moved = old && now && old->pid != now->pid;
    if (began || ended || moved) {
        disarmLeave();
    }
    if (old != now) {
        if (auto changed = onCallChanged) {
            changed();
        }
    }
}

void MeetingModel::runningApps(std::function<void(std::vector<RunningApp>)> done) {
    // The workspace is listed on `queue_`. Without a workspace the list is empty, so `shouldPoll`
    // sees no apps. The answer reaches `done` only while the model lives.
    queue_.async(
        [workspace = workspace_] {
            std::vector<RunningApp> apps;
            if (workspace) {
                for (const RunningApplication& app : workspace->runningApplications()) {
                    apps.push_back(RunningApp{app.processIdentifier, app.bundleIdentifier});
                }
            }
            return apps;
        },
        [weak = weak(), done = std::move(done)](std::vector<RunningApp> apps) {
            if (weak.lock()) {
                done(std::move(apps));
            }
        });
}

}  // namespace vz
