/*
 * Wraps an `OnboardingFlow` in observable state and runs the side effects its transitions call
 * for. Every transition goes through `change`, which applies the flow method to a copy, stores it
 * only if it differs, and then `reactTo` starts or stops trust polling and fires the callbacks.
 * Trust polling pairs `poll_` with a repeating timer on the loop, and `lifetime_` guards every
 * scheduled closure so none runs after destruction. Construction must happen on the main thread.
 */
#include "core/onboarding/OnboardingModel.hpp"

#include "core/onboarding/OnboardingSample.hpp"

namespace vz {

// A missing `isTrusted` service counts as untrusted.
OnboardingModel::OnboardingModel(Services services, OnboardingFlow flow, bool requested)
    : services_(std::move(services)),
      flow_(flow),
      poll_([check = services_.isTrusted] { return check && check(); }) {
    requireMainThread(services_.loop, "OnboardingModel");
    trusted_.set(poll_.isTrusted());
    requested_.set(requested);
    // A flow that opens on the access page polls from the start.
    if (flow.step == OnboardingStep::access && !flow.isFinished) {
        startTrustPolling();
    }
}

OnboardingModel::~OnboardingModel() {
    // Ending the lifetime makes the guarded timer and delayed closures no-ops.
    lifetime_.end();
}

void OnboardingModel::next() {
    // Trust is read fresh at the press rather than taken from the last poll.
    const bool now = poll_.isTrusted();
    trusted_.setIfChanged(now);
    next(now);
}

void OnboardingModel::next(bool trusted) {
    change([trusted](OnboardingFlow& flow) { flow.next(trusted); });
}

void OnboardingModel::back() {
    change([](OnboardingFlow& flow) { flow.back(); });
}

void OnboardingModel::skip() {
    change([](OnboardingFlow& flow) { flow.skip(); });
}

void OnboardingModel::granted() {
    change([](OnboardingFlow& flow) { flow.granted(); });
}

void OnboardingModel::change(const std::function<void(OnboardingFlow&)>& operation) {
    const OnboardingFlow old = flow_.get();
    OnboardingFlow changed = old;
    operation(changed);
    // An unchanged flow (`next(false)` on the access page, `back` on the welcome page) stores
    // nothing and fires no callback.
    if (changed == old) {
        return;
    }
    flow_.set(changed);
    reactTo(old);
}

void OnboardingModel::reactTo(const OnboardingFlow& old) {
    const OnboardingFlow now = flow_.get();
    // Polling stops before the finishing callback runs.
    if (now.isFinished) {
        stopTrustPolling();
        call(now.finishesOnStrip ? onShowStrip : onFinish);
        return;
    }
    if (now.step == OnboardingStep::access) {
        startTrustPolling();
    } else {
        stopTrustPolling();
    }
    // `onStarter` fires only on entering the starter page, not on later changes while there.
    if (now.step == OnboardingStep::starter && old.step != OnboardingStep::starter) {
        call(onStarter);
    }
}

// ---- Waiting for access ------------------------------------------------------------------------

void OnboardingModel::requestAccessibility() {
    const OnboardingFlow& flow = flow_.get();
    // Only the access page, while the flow is running, may request access.
    if (flow.isFinished || flow.step != OnboardingStep::access) {
        return;
    }
    requested_.setIfChanged(true);
    // The prompt is shown only when `requestAccess` reports true.
    if (poll_.requestAccess() && services_.prompt) {
        services_.prompt();
    }
    if (services_.openSettings) {
        services_.openSettings();
    }
    startTrustPolling();
}

void OnboardingModel::startTrustPolling() {
    poll_.start();
    // If access is already seen on starting, no timer is scheduled.
    if (poll_.granted()) {
        accessGranted();
        return;
    }
    // Only one repeating timer exists at a time.
    if (!timer_.isActive()) {
        timer_ =
            services_.loop.scheduleRepeating(pollInterval, lifetime_.guard([this] { pollTick(); }));
    }
}

void OnboardingModel::pollTick() {
    if (poll_.tick()) {
        accessGranted();
    }
    // The timer is cancelled as soon as the poll stops wanting ticks.
    if (!poll_.wantsTimer()) {
        timer_.cancel();
    }
}

void OnboardingModel::stopTrustPolling() {
    poll_.stop();
    timer_.cancel();
}

void OnboardingModel::accessGranted() {
    timer_.cancel();
    // `onGranted` fires only when trust first turns true; `granted()` still runs each time and
    // moves only a plain or after-update access step.
    if (!trusted_.get()) {
        trusted_.set(true);
        call(onGranted);
    }
    granted();
}

// ---- The sample strip --------------------------------------------------------------------------

void OnboardingModel::pressSample(const StripButton& button) {
    if (flow_->step != OnboardingStep::sample) {
        return;
    }
    const auto command = OnboardingSample::command(button);
    if (!command) {
        return;
    }
    // Example: press A takes generation 1 and press B takes 2 before A's flash ends; A's delayed
    // closure then sees 2 and leaves B's flash alone.
    const int generation = ++sampleGeneration_;
    // The note is copied, changed, and used for the status text before it is stored back.
    SampleNote note = note_.get();
    note.apply(*command);
    const std::string status = OnboardingSample::pressedText(*command, note);
    note_.set(std::move(note));
    sampleStatus_.set(status);
    if (services_.announce) {
        services_.announce(status, announcementPriority);
    }
    flashes_.show(PressPhase::success, button.id());
    services_.loop.after(flashLength, lifetime_.guard([this, generation] {
        if (sampleGeneration_ == generation) {
            flashes_.show(PressPhase::idle, std::nullopt);
        }
    }));
}

}  // namespace vz
