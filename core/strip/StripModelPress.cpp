// Pressing a strip button: the run, its feedback, its notices, the usage record and the rescan.
#include "core/accessibility/MenuPicker.hpp"
#include "core/commands/KeystrokeTarget.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "core/panel/HideTiming.hpp"
#include "core/strip/ContextActions.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/PerfSignpost.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

std::string StripModel::notFoundNotice(const std::string& title) {
    return "“" + title + "” is no longer in the menu.";
}

std::string StripModel::disabledNotice(const std::string& title) {
    return "“" + title + "” is not available right now.";
}

std::string StripModel::failedNotice(const std::string& title) {
    return "The app did not answer for “" + title + "”.";
}

// Returns nullopt without a target or an applications service. Otherwise it returns whatever the
// service reports for the target pid.
std::optional<RunningApplication> StripModel::runningTarget() const {
    if (!target_.get() || !applications_) {
        return std::nullopt;
    }
    return applications_->application(target_.get()->pid);
}

// Presses are ignored while a live session is expanded. The index must fall inside the current
// buttons and point at an enabled button, otherwise nothing happens.
void StripModel::pressButton(int index) {
    if (live_ && live_->session()->expanded) {
        return;
    }
    const RowState state = rowState();
    if (state.kind != RowState::Kind::buttons || index < 0 ||
        static_cast<std::size_t>(index) >= state.buttons.size() ||
        !state.buttons[static_cast<std::size_t>(index)].enabled) {
        return;
    }
    press(state.buttons[static_cast<std::size_t>(index)]);
}

// The first button whose id matches is pressed. When no button matches, nothing happens.
void StripModel::pressButton(const std::string& id) {
    if (live_ && live_->session()->expanded) {
        return;
    }
    const RowState state = rowState();
    if (state.kind != RowState::Kind::buttons) {
        return;
    }
    for (const StripButton& button : state.buttons) {
        if (button.id() == id) {
            press(button);
            return;
        }
    }
}

// The button must still be in the shown row. A button held from an older row is dropped here.
void StripModel::press(const StripButton& button) {
    if (!button.enabled ||
        std::find(buttons_->begin(), buttons_->end(), button) == buttons_->end()) {
        return;
    }
    // A custom button runs its action along with the button id. A missing action does nothing.
    if (button.custom) {
        auto found = std::find_if(actions_->begin(), actions_->end(),
                                  [&](const CustomAction& a) { return a.id == *button.custom; });
        if (found != actions_->end()) {
            runCustomAction(*found, button.id());
        }
        return;
    }
    if (button.presetKeys) {
        auto front = workspace_ ? workspace_->frontmostApplication() : std::nullopt;
        // The keystroke pid is resolved from the target, the front app and this process. A blocked
        // resolution shows its text as a notice and stops.
        const auto resolution = KeystrokeTarget::resolve(
            target_.get() ? std::optional(target_.get()->pid) : std::nullopt,
            front ? std::optional(front->processIdentifier) : std::nullopt, ownPid());
        if (resolution.kind == KeystrokeTarget::Resolution::blocked) {
            notice_.set(resolution.text);
            clearNoticeExtras();
            return;
        }
        if (notice_.get()) {
            notice_.set(std::nullopt);
            clearNoticeExtras();
        }
        const std::int64_t token = beginFeedback(button.id());
        inFlightToken_ = token;
        // Cancelling here raises the press generation, so the answer of any press already running
        // is treated as stale.
        cancelPressTask();
        startKeysTask(*button.presetKeys, button.title, resolution.pid, token, false);
        return;
    }
    if (!runningTarget()) {
        return;
    }
    if (notice_.get()) {
        notice_.set(std::nullopt);
        clearNoticeExtras();
    }
    const std::int64_t token = beginFeedback(button.id());
    // The close decision sees both the button title and the last path item. Example: title "Save"
    // with path ["File", "Save…"] gives ["Save", "Save…"].
    std::vector<std::string> titles = {button.title};
    if (!button.path.empty()) {
        titles.push_back(button.path.back());
    }
    inFlightToken_ = token;
    runPress(PressJob{
        .token = token,
        .clickTime = perfNow(),
        .action = button.context,
        .shownContext = context_.get(),
        .probe = contextProbe_,
        .pid = target_.get()->pid,
        .bundleID = target_.get()->bundleID,
        .reader = reader_,
        .path = button.path,
        .flashID = button.id(),
        .items = items_.get(),
        .closesAfterPress = HideTiming::closesAfterPress(titles),
        .notifiesPanel = true,
        .title = button.title,
    });
}

// A live menu item flashes no button, never closes the strip and does not notify the panel.
void StripModel::pressLiveMenuItem(const std::vector<std::string>& path, const std::string& title) {
    if (!runningTarget()) {
        return;
    }
    if (notice_.get()) {
        notice_.set(std::nullopt);
        clearNoticeExtras();
    }
    const std::int64_t token = beginFeedback(std::nullopt);
    inFlightToken_ = token;
    runPress(PressJob{
        .token = token,
        .clickTime = perfNow(),
        .action = std::nullopt,
        .shownContext = context_.get(),
        .probe = contextProbe_,
        .pid = target_.get()->pid,
        .bundleID = target_.get()->bundleID,
        .reader = reader_,
        .path = path,
        .flashID = std::nullopt,
        .items = items_.get(),
        .closesAfterPress = false,
        .notifiesPanel = false,
        .title = title,
    });
}

void StripModel::runPress(PressJob job) {
    // A new press replaces the one running: its answer, when it comes, only records its timing
    // and clears its own in-flight token.
    cancelPressTask();
    // The generation is read after cancelPressTask raised it. A later press raises it again, which
    // marks this job's answer as stale.
    const std::uint64_t generation = pressGeneration_;
    auto interval = PerfSignpost::begin("press.ax");
    // Both branches call this when their answer arrives, so the timing covers the whole round trip
    // from the click.
    auto ended = [interval, clickTime = job.clickTime] {
        PerfSignpost::end("press.ax", interval);
        PerfRecorder::shared().recordSince("press.click_to_ax_returned_ms", clickTime);
    };
    auto reader = job.reader;
    if (!job.action) {
        const std::int32_t pid = job.pid;
        auto path = job.path;
        reader->press(pid, std::move(path),
                      guarded([this, job = std::move(job), generation, ended](PressResult result) {
                          ended();
                          finishPress(job, result, generation);
                      }));
        return;
    }
    // A context button: the selection is checked again, and the press runs only when it is
    // still the one the row was built for.
    auto probe = job.probe;
    const std::int32_t pid = job.pid;
    const auto bundleID = job.bundleID;
    const ContextAction action = *job.action;
    const StripContext shown = job.shownContext;
    ContextActions::pressIfUnchanged(
        shown,
        [probe, pid, bundleID](std::function<void(StripContext)> answer) {
            // Without a probe the current context is answered as none.
            if (probe) {
                probe(pid, bundleID, std::move(answer));
            } else {
                answer(StripContext::none());
            }
        },
        [reader, pid, action](std::function<void(PressResult)> answer) {
            reader->pressContext(pid, action, std::move(answer));
        },
        guarded([this, job = std::move(job), generation, ended](ContextActions::Recheck outcome) {
            ended();
            // Any outcome other than pressed means the selection changed. If this press is still
            // current, its feedback is cancelled, the new context is shown and the menu is
            // rescanned.
            if (outcome.kind == ContextActions::Recheck::Kind::pressed) {
                finishPress(job, outcome.result, generation);
                return;
            }
            if (generation == pressGeneration_) {
                finishFeedback(job.token, std::nullopt);
                pendingContext_.reset();
                setContext(outcome.context);
                cache_.erase(job.pid);
                if (isVisible_) {
                    scan(true);
                }
            }
            // The token is cleared in both branches, even when the job is stale.
            clearInFlight(job.token);
        }));
}

void StripModel::finishPress(const PressJob& job, PressResult result, std::uint64_t generation) {
    // A stale answer only drops its own in-flight token. It changes no feedback, notice or cache.
    if (generation != pressGeneration_) {
        clearInFlight(job.token);
        return;
    }
    switch (result) {
        case PressResult::pressed:
        case PressResult::unconfirmed: {
            finishFeedback(job.token, PressFeedback::outcome(result));
            // Usage is recorded only for presses that flashed a strip button and are not context
            // actions.
            if (job.flashID && !job.action) {
                recordUsage(job.path, job.items, job.bundleID, UsageSource::strip);
            }
            if (job.closesAfterPress) {
                cache_.erase(job.pid);
                // The hide waits for the success flash. pressHideDelay_ is cancelled by
                // cancelPressTask, so a newer press stops the hide.
                pressHideDelay_ = loop_.schedule(PressFeedback::hideDelayAfterSuccess,
                                                 guarded([this, token = job.token] {
                                                     clearInFlight(token);
                                                     if (onPressed) {
                                                         onPressed(true);
                                                     }
                                                 }));
                // The in-flight token stays until the strip is told to hide.
                return;
            }
            if (job.notifiesPanel && onPressed) {
                onPressed(false);
            }
            cache_.erase(job.pid);
            if (isVisible_) {
                scan(true);
            }
            break;
        }
        case PressResult::notFound:
        case PressResult::disabled:
        case PressResult::failed: {
            finishFeedback(job.token, PressFeedback::Outcome::failed);
            // Each failure result gets its own notice text for the job's title.
            notice_.set(result == PressResult::notFound   ? notFoundNotice(job.title)
                        : result == PressResult::disabled ? disabledNotice(job.title)
                                                          : failedNotice(job.title));
            clearNoticeExtras();
            cache_.erase(job.pid);
            if (isVisible_) {
                scan(true);
            }
            break;
        }
    }
    clearInFlight(job.token);
}

// Raising the generation marks every answer still pending as stale. The pending hide and any keys
// task stop as well.
void StripModel::cancelPressTask() {
    ++pressGeneration_;
    pressHideDelay_.cancel();
    if (keysTask_) {
        keysTask_->cancel();
        keysTask_.reset();
    }
}

// The token is cleared only if it matches, so an older job finishing late cannot clear a newer
// press's token.
void StripModel::clearInFlight(std::int64_t token) {
    if (inFlightToken_ == token) {
        inFlightToken_.reset();
    }
}

// ---- Feedback ----------------------------------------------------------------------------------

std::int64_t StripModel::beginFeedback(const std::optional<std::string>& buttonID) {
    // Any pending flash refresh is cancelled before the new feedback starts. A refresh is set for
    // when the held phase may end.
    flashTask_.cancel();
    feedbackButton_ = buttonID;
    const std::int64_t token = feedback_.begin(clock_.monotonic());
    showFlashes();
    scheduleFlashRefresh(feedback_.phaseStarted + PressFeedback::maxHeldDuration);
    return token;
}

// A missing outcome cancels the feedback. Otherwise the feedback finishes, and a refresh is timed
// to end the success or failure phase.
void StripModel::finishFeedback(std::int64_t token, std::optional<PressFeedback::Outcome> outcome) {
    if (!outcome) {
        feedback_.cancel(token);
    } else {
        feedback_.finish(token, *outcome, clock_.monotonic());
    }
    showFlashes();
    if (feedback_.phase == PressPhase::success) {
        scheduleFlashRefresh(feedback_.phaseStarted + PressFeedback::successDuration);
    } else if (feedback_.phase == PressPhase::failure) {
        scheduleFlashRefresh(feedback_.phaseStarted + PressFeedback::failureDuration);
    }
}

void StripModel::showFlashes() {
    flashes_.show(feedback_.visiblePhase(clock_.monotonic()), feedbackButton_);
}

void StripModel::scheduleFlashRefresh(double at) {
    flashTask_.cancel();
    // The delay never goes below zero. Example: at = 10.0 with the clock at 12.0 runs the refresh
    // with no delay.
    flashTask_ = loop_.schedule(std::max(at - clock_.monotonic(), 0.0), guarded([this] {
                                    feedback_.tick(clock_.monotonic());
                                    showFlashes();
                                }));
}

// ---- Usage -------------------------------------------------------------------------------------

bool StripModel::recordUsage(const std::vector<std::string>& path,
                             const std::vector<MenuItemInfo>& items,
                             const std::optional<std::string>& bundleID, UsageSource source) {
    SuggestionCenter* center = suggest();
    // Returns false when suggestions are off or missing, when no bundle is known, or when the path
    // is empty.
    if (!center || !center->enabled || !bundleID || path.empty()) {
        return false;
    }
    const MenuItemInfo* ran = nullptr;
    for (const auto& item : items) {
        if (item.path == path) {
            ran = &item;
            break;
        }
    }
    // When no path is equal, the first item with the same slot on unquoted paths is used.
    if (!ran) {
        const auto wanted = MenuPicker::unquotedPath(path);
        for (const auto& item : items) {
            if (MenuPreset::sameSlot(MenuPicker::unquotedPath(item.path), wanted)) {
                ran = &item;
                break;
            }
        }
    }
    // Recording saves the log through the persistence queue when it changed it.
    return ran && center->record(*ran, *bundleID, source, clock_.now());
}

}  // namespace vz
