// Runs of preset key sequences and custom commands: their feedback, notices and bookkeeping.
#include "core/commands/CustomActionPerformer.hpp"
#include "core/commands/KeystrokeTarget.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

using PerformerOutcome = CustomActionPerformer::Outcome;

// Creates the performer on first need from makePerformer_, so with no factory this returns null
// and every caller treats that as having no runner. The hook installed here hands each
// approval-keeping report to approvalsKept_.setIfChanged.
CustomActionPerformer* StripModel::performer() {
    if (!performer_ && makePerformer_) {
        performer_ = makePerformer_();
        // The performer belongs to the model and tells nothing once it is gone.
        performer_->onApprovalKeeping = [this](bool kept) { approvalsKept_.setIfChanged(kept); };
    }
    return performer_.get();
}

// Does nothing when no performer can be made.
void StripModel::learnApprovalKeeping() {
    if (CustomActionPerformer* runner = performer()) {
        runner->learnApprovalKeeping();
    }
}

void StripModel::showForNotice() {
    // The strip comes up before the notice is set: opening it follows the app in front, which
    // clears the notice of another app.
    if (!isVisible_ && onShowOnScreen) {
        // The show is requested only while the strip is hidden and a handler is installed.
        onShowOnScreen();
    }
}

// The target process is the strip's current target, or none. For keystroke commands,
// KeystrokeTarget::resolve weighs it against the frontmost app and this app's own pid, and it may
// refuse the run with a notice text.
void StripModel::runCustomAction(const CustomAction& action, const std::string& buttonID) {
    std::optional<std::int32_t> pid =
        target_.get() ? std::optional(target_.get()->pid) : std::optional<std::int32_t>{};
    if (action.kind == CustomActionKind::keystroke) {
        auto front = workspace_ ? workspace_->frontmostApplication() : std::nullopt;
        const auto resolution = KeystrokeTarget::resolve(
            pid, front ? std::optional(front->processIdentifier) : std::nullopt, ownPid());
        // A blocked keystroke ends here, before any in-flight bookkeeping, so nothing has to be
        // undone.
        if (resolution.kind == KeystrokeTarget::Resolution::blocked) {
            notice_.set(resolution.text);
            clearNoticeExtras();
            return;
        }
        pid = resolution.pid;
    }
    // actionsInFlight_.begin refuses an action id that is already running. The refusal only shows
    // a busy notice and leaves the running one and its feedback untouched.
    if (!actionsInFlight_.begin(action.id)) {
        notice_.set(ActionInFlight::busyMessage(action.name));
        clearNoticeExtras();
        return;
    }
    // An earlier notice is cleared only when one is up, so a new run starts with no stale message.
    if (notice_.get()) {
        notice_.set(std::nullopt);
        clearNoticeExtras();
    }
    // The token ties every later finishFeedback and clearInFlight call to this press, and
    // inFlightToken_ records it as the current one.
    const std::int64_t token = beginFeedback(buttonID);
    inFlightToken_ = token;
    // Runs beside a menu press: the press task is left alone.
    startCustomTask(action, pid, token, false);
}

// Runs a preset's key steps in the target process and reports through the feedback token. With no
// performer, the feedback ends without an outcome and the in-flight mark is cleared at once.
void StripModel::startKeysTask(const PresetKeys& keys, const std::string& title, std::int32_t pid,
                               std::int64_t token, bool staysOpen) {
    CustomActionPerformer* runner = performer();
    if (!runner) {
        finishFeedback(token, std::nullopt);
        clearInFlight(token);
        return;
    }
    // The task is cancelled when a newer press takes the press task.
    const std::uint64_t generation = pressGeneration_;
    keysTask_ = runner->performKeys(
        keys.steps, title, pid, reservedHotKeys(),
        guarded([this, token, staysOpen, generation](const PerformerOutcome& outcome) {
            switch (outcome.kind) {
                case PerformerOutcome::done:
                    finishFeedback(token, PressFeedback::Outcome::done);
                    if (staysOpen) {
                        clearInFlight(token);
                    } else if (generation == pressGeneration_) {
                        // On success of a press that closes the strip, clearing the in-flight mark
                        // and calling onPressed(true) wait for the success delay so the done
                        // feedback is seen. If a newer press has taken over, the generation
                        // differs and this is skipped.
                        pressHideDelay_ = loop_.schedule(PressFeedback::hideDelayAfterSuccess,
                                                         guarded([this, token] {
                                                             clearInFlight(token);
                                                             if (onPressed) {
                                                                 onPressed(true);
                                                             }
                                                         }));
                    }
                    break;
                case PerformerOutcome::stopped:
                    finishFeedback(token, std::nullopt);
                    clearInFlight(token);
                    break;
                case PerformerOutcome::text:
                    finishFeedback(token, PressFeedback::Outcome::failed);
                    // A strip that stays open is shown before the notice is set, so the showing
                    // does not clear the failure text.
                    if (staysOpen) {
                        showForNotice();
                    }
                    notice_.set(outcome.message);
                    clearNoticeExtras();
                    clearInFlight(token);
                    break;
            }
            // Only the newest press drops its task. An older task finishing must not reset
            // keysTask_, which by then holds the newer press's task.
            if (generation == pressGeneration_) {
                keysTask_.reset();
            }
        }));
}

// Works like the key task, but the bookkeeping is kept per action id in customTasks_. Every
// outcome path ends in endCustomRun, which clears the token, the busy mark and the entry.
void StripModel::startCustomTask(const CustomAction& action, std::optional<std::int32_t> pid,
                                 std::int64_t token, bool staysOpen) {
    const UUID id = action.id;
    CustomActionPerformer* runner = performer();
    if (!runner) {
        finishFeedback(token, std::nullopt);
        endCustomRun(token, id);
        return;
    }
    auto done = guarded([this, token, id, staysOpen](const PerformerOutcome& outcome) {
        switch (outcome.kind) {
            case PerformerOutcome::done: {
                finishFeedback(token, PressFeedback::Outcome::done);
                clearInFlight(token);
                auto run = customTasks_.find(id);
                // With staysOpen, or once the entry is already gone, the run ends right away with
                // no delayed hide.
                if (staysOpen || run == customTasks_.end()) {
                    endCustomRun(token, id);
                    return;
                }
                // The command still counts as running until the panel was told.
                run->second.hideDelay =
                    loop_.schedule(PressFeedback::hideDelayAfterSuccess,
                                   guarded([this, token, id, handle = run->second.handle] {
                                       // If cancelCustomRun cancelled the handle during the delay,
                                       // onPressed is not called, but the run's bookkeeping is
                                       // still ended.
                                       if (!handle->isCancelled() && onPressed) {
                                           onPressed(true);
                                       }
                                       endCustomRun(token, id);
                                   }));
                return;
            }
            case PerformerOutcome::stopped:
                finishFeedback(token, std::nullopt);
                endCustomRun(token, id);
                return;
            case PerformerOutcome::text:
                finishFeedback(token, PressFeedback::Outcome::failed);
                if (staysOpen) {
                    showForNotice();
                }
                notice_.set(outcome.message);
                clearNoticeExtras();
                // The failing action's id is kept beside the notice.
                noticeEditAction_.set(id);
                endCustomRun(token, id);
                return;
        }
    });
    // Answers always arrive later on the main loop, so the entry exists before they do.
    customTasks_[id].handle =
        runner->perform(action, pid, buttonHotKeys_->hotKey(ButtonTarget::action(id)),
                        reservedHotKeys(), std::move(done));
}

// Ends a run in three steps: clearing the press token, releasing the id for a new start, and
// dropping the entry with its handle and pending hide delay.
void StripModel::endCustomRun(std::int64_t token, const UUID& actionID) {
    clearInFlight(token);
    actionsInFlight_.end(actionID);
    customTasks_.erase(actionID);
}

// Only asks the running handle to cancel. The entry stays until endCustomRun is reached from one
// of the completion paths.
void StripModel::cancelCustomRun(const UUID& id) {
    auto run = customTasks_.find(id);
    if (run != customTasks_.end() && run->second.handle) {
        run->second.handle->cancel();
    }
}

}  // namespace vz
