/*
 * Holds the text and transitions of the welcome pages as plain values. `OnboardingStep` gives each
 * page its title, while `OnboardingFlow` derives the title, note, progress text and footer buttons
 * from the step and its `repair` and `afterUpdate` flags. `next`, `back`, `granted` and `skip`
 * move the step or end the flow, and once `isFinished` is set no transition changes it.
 */
#include "core/onboarding/OnboardingFlow.hpp"

#include "core/onboarding/OnboardingSample.hpp"
#include "core/onboarding/UpdateLaunch.hpp"

namespace vz {

std::string OnboardingStep::title() const {
    switch (value_) {
        case welcome:
            return "Your favourite commands.\nA little closer.";
        case sample:
            return "Try a sample strip";
        case access:
            return "Now try it in your apps";
        case starter:
            return "Your starter strip";
    }
    // Reached only with a value outside the enum.
    return {};
}

std::string OnboardingFlow::stepTitle() const {
    // A repair changes only the access page's title.
    if (step == OnboardingStep::access && repair) {
        return "Accessibility needs a reset";
    }
    return step.title();
}

std::optional<std::string> OnboardingFlow::accessNote() const {
    if (step != OnboardingStep::access) {
        return std::nullopt;
    }
    // Repair is checked first, so a flow with both flags shows the repair note.
    if (repair) {
        return std::string(OnboardingSample::repairNote);
    }
    if (afterUpdate) {
        return std::string(UpdateLaunch::accessNote);
    }
    return std::nullopt;
}

std::string OnboardingFlow::progressText() const {
    // `rawValue` counts from 0, so the access page reads "Step 3 of 4", and the starter page reads
    // "Step 4 of 4" even when access was passed over.
    return "Step " + std::to_string(step.rawValue() + 1) + " of " + std::to_string(stepCount);
}

void OnboardingFlow::next(bool trusted) {
    if (isFinished) {
        return;
    }
    switch (step) {
        case OnboardingStep::welcome:
            step = OnboardingStep::sample;
            break;
        case OnboardingStep::sample:
            // Access already granted on the sample page skips the access page entirely.
            step = trusted ? OnboardingStep::starter : OnboardingStep::access;
            break;
        case OnboardingStep::access:
            // Without access, `next` leaves the flow unchanged, which `OnboardingModel::change`
            // treats as no transition.
            if (trusted) {
                step = OnboardingStep::starter;
            }
            break;
        case OnboardingStep::starter:
            // Only this path sets `finishesOnStrip`; `skip` ends the flow with it false.
            isFinished = true;
            finishesOnStrip = true;
            break;
    }
}

void OnboardingFlow::back() {
    // A finished flow and the first page have nowhere to go back to.
    if (isFinished || step == OnboardingStep::welcome) {
        return;
    }
    // The starter page goes back to the sample, also when the access step came between.
    step = step == OnboardingStep::sample ? OnboardingStep::welcome : OnboardingStep::sample;
}

void OnboardingFlow::granted() {
    // A repair's access step stays put when access is seen, because access was already granted
    // when the repair began.
    if (!isFinished && step == OnboardingStep::access && !repair) {
        step = OnboardingStep::starter;
    }
}

void OnboardingFlow::skip() {
    // The step is left as it was, so the title and footer remain those of the last page shown.
    isFinished = true;
}

OnboardingFlow::Footer OnboardingFlow::footerActions(bool trusted) const {
    using enum FooterAction;
    switch (step) {
        case OnboardingStep::welcome:
            return {{skip}, {next}};
        case OnboardingStep::sample:
            return {{skip}, {back, next}};
        case OnboardingStep::access:
            if (repair) {
                // A repair's access page offers only Done: no Back and no Set Up Later.
                return {{}, {done}};
            }
            // Without access the right-hand button becomes `later` ("Set Up Later") instead of
            // `next`.
            return {{}, {back, trusted ? next : later}};
        case OnboardingStep::starter:
            return {{}, {done, openStrip}};
    }
    return {};
}

std::string OnboardingFlow::title(FooterAction action) const {
    switch (action) {
        case FooterAction::skip:
        case FooterAction::later:
            return "Set Up Later";
        case FooterAction::back:
            return "Back";
        case FooterAction::next:
            // The title of `next` depends on the page; on the access and starter pages it reads
            // "Continue".
            switch (step) {
                case OnboardingStep::welcome:
                    return "Try a Sample Strip";
                case OnboardingStep::sample:
                    return "Try It in Your Apps";
                case OnboardingStep::access:
                case OnboardingStep::starter:
                    return "Continue";
            }
            return {};
        case FooterAction::done:
            return "Done";
        case FooterAction::openStrip:
            return "Open My Strip";
    }
    return {};
}

}  // namespace vz
