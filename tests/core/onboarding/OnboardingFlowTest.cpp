/*
 * Checks the `OnboardingFlow` state machine over four steps: welcome, sample, access and starter.
 * It covers the factory flows, every transition made by next, back, granted and skip, the footer
 * buttons and titles of each step, and the step texts. Transitions are table-driven. Each case
 * copies a starting flow, makes one call and compares the whole flow afterwards, including the
 * afterUpdate, repair, isFinished and finishesOnStrip flags. `next` takes whether access is
 * already trusted, and a trusted next passes over the access step.
 */
#include "core/onboarding/OnboardingFlow.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "core/onboarding/UpdateLaunch.hpp"

namespace vz {
namespace {

using Step = OnboardingStep;
using FooterAction = OnboardingFlow::FooterAction;

// Builds an unfinished flow at a step with the given repair and update flags, leaving every other
// field at its default.
OnboardingFlow flowAt(Step step, bool repair = false, bool afterUpdate = false) {
    return {.step = step, .afterUpdate = afterUpdate, .repair = repair};
}

TEST(OnboardingFlow, EveryStartingFlowAndEveryTransition) {
    // A finished flow is left unchanged by next, back and skip, as the last three cases show.
    const OnboardingFlow finished{.step = Step::sample, .isFinished = true};
    // Only next on the starter step sets finishesOnStrip; skip on the same step finishes without
    // it.
    const OnboardingFlow finishedOnStrip{
        .step = Step::starter, .isFinished = true, .finishesOnStrip = true};
    const OnboardingFlow skippedStarter{.step = Step::starter, .isFinished = true};
    // A default flow is the same as the welcome flow.
    EXPECT_EQ(OnboardingFlow(), flowAt(Step::welcome));
    EXPECT_EQ(OnboardingFlow::welcomeFlow(), flowAt(Step::welcome));
    EXPECT_EQ(OnboardingFlow::accessFlow(), flowAt(Step::access));
    // The after-update flow and the repair flow both start on the access step and differ only in
    // which flag is set.
    EXPECT_EQ(OnboardingFlow::afterUpdateFlow(), flowAt(Step::access, false, true));
    EXPECT_EQ(OnboardingFlow::repairFlow(), flowAt(Step::access, true));

    struct Case {
        const char* name;
        OnboardingFlow before;
        std::function<void(OnboardingFlow&)> call;
        OnboardingFlow after;
    };
    // Wraps next so the table can hold both a trusted and an untrusted next as plain callables.
    const auto next = [](bool trusted) {
        return [trusted](OnboardingFlow& f) { f.next(trusted); };
    };
    const auto back = [](OnboardingFlow& f) { f.back(); };
    const auto granted = [](OnboardingFlow& f) { f.granted(); };
    const auto skip = [](OnboardingFlow& f) { f.skip(); };
    // The sample step's next branches on trust: untrusted goes to access, trusted skips to
    // starter. Granted moves a plain or after-update flow from access to starter, but a repair
    // flow stays on access until next or skip ends it. Back from access keeps the afterUpdate
    // flag.
    const Case cases[] = {
        {"welcome next", flowAt(Step::welcome), next(false), flowAt(Step::sample)},
        {"welcome back", flowAt(Step::welcome), back, flowAt(Step::welcome)},
        {"welcome granted", flowAt(Step::welcome), granted, flowAt(Step::welcome)},
        {"welcome skip", flowAt(Step::welcome), skip, {.step = Step::welcome, .isFinished = true}},
        {"sample next trusted", flowAt(Step::sample), next(true), flowAt(Step::starter)},
        {"sample next untrusted", flowAt(Step::sample), next(false), flowAt(Step::access)},
        {"sample back", flowAt(Step::sample), back, flowAt(Step::welcome)},
        {"sample granted", flowAt(Step::sample), granted, flowAt(Step::sample)},
        {"access next trusted", flowAt(Step::access), next(true), flowAt(Step::starter)},
        {"access next untrusted", flowAt(Step::access), next(false), flowAt(Step::access)},
        {"access back keeps the update flag", flowAt(Step::access, false, true), back,
         flowAt(Step::sample, false, true)},
        {"access granted", flowAt(Step::access, false, true), granted,
         flowAt(Step::starter, false, true)},
        {"repair next trusted", flowAt(Step::access, true), next(true),
         flowAt(Step::starter, true)},
        {"repair next untrusted", flowAt(Step::access, true), next(false),
         flowAt(Step::access, true)},
        {"repair granted stays", flowAt(Step::access, true), granted, flowAt(Step::access, true)},
        {"repair skip",
         flowAt(Step::access, true),
         skip,
         {.step = Step::access, .isFinished = true, .repair = true}},
        {"starter next", flowAt(Step::starter), next(false), finishedOnStrip},
        {"starter back", flowAt(Step::starter), back, flowAt(Step::sample)},
        {"starter granted", flowAt(Step::starter), granted, flowAt(Step::starter)},
        {"starter skip", flowAt(Step::starter), skip, skippedStarter},
        {"finished next", finished, next(true), finished},
        {"finished back", finished, back, finished},
        {"finished skip", finished, skip, finished},
    };
    // Each case works on its own copy, so no case sees another's changes.
    for (const auto& c : cases) {
        OnboardingFlow flow = c.before;
        c.call(flow);
        EXPECT_EQ(flow, c.after) << c.name;
    }
}

TEST(OnboardingFlow, FootersByStepWithTheirTitles) {
    struct Case {
        OnboardingFlow flow;
        bool trusted;
        std::vector<std::pair<FooterAction, std::string>> leading;
        std::vector<std::pair<FooterAction, std::string>> trailing;
    };
    // On the access step, the footer depends on repair and trust. A repair shows only Done. A
    // plain flow shows Continue when trusted and Set Up Later when not. The starter footer is the
    // same whether or not the flow has finished.
    const Case cases[] = {
        {flowAt(Step::welcome),
         false,
         {{FooterAction::skip, "Set Up Later"}},
         {{FooterAction::next, "Try a Sample Strip"}}},
        {flowAt(Step::sample),
         true,
         {{FooterAction::skip, "Set Up Later"}},
         {{FooterAction::back, "Back"}, {FooterAction::next, "Try It in Your Apps"}}},
        {flowAt(Step::access, true), true, {}, {{FooterAction::done, "Done"}}},
        {flowAt(Step::access),
         true,
         {},
         {{FooterAction::back, "Back"}, {FooterAction::next, "Continue"}}},
        {flowAt(Step::access),
         false,
         {},
         {{FooterAction::back, "Back"}, {FooterAction::later, "Set Up Later"}}},
        {flowAt(Step::starter),
         false,
         {},
         {{FooterAction::done, "Done"}, {FooterAction::openStrip, "Open My Strip"}}},
        {{.step = Step::starter, .isFinished = true},
         false,
         {},
         {{FooterAction::done, "Done"}, {FooterAction::openStrip, "Open My Strip"}}},
    };
    for (const auto& c : cases) {
        // The same action can carry different titles on different steps, so titles are asked of
        // the flow. For example, next reads "Try a Sample Strip" on welcome and "Continue" on
        // access.
        const auto footer = c.flow.footerActions(c.trusted);
        std::vector<std::pair<FooterAction, std::string>> leading;
        std::vector<std::pair<FooterAction, std::string>> trailing;
        for (FooterAction a : footer.leading) {
            leading.emplace_back(a, c.flow.title(a));
        }
        for (FooterAction a : footer.trailing) {
            trailing.emplace_back(a, c.flow.title(a));
        }
        // The progress text in the failure message tells which case failed.
        EXPECT_EQ(leading, c.leading) << c.flow.progressText();
        EXPECT_EQ(trailing, c.trailing) << c.flow.progressText();
    }
    // Next is not in the starter footer, yet the flow still gives it the title "Continue".
    EXPECT_EQ(flowAt(Step::starter).title(FooterAction::next), "Continue");
    for (FooterAction a :
         {FooterAction::skip, FooterAction::back, FooterAction::later, FooterAction::done}) {
        // Only next and openStrip are drawn as prominent.
        EXPECT_FALSE(OnboardingFlow::isProminent(a));
    }
    EXPECT_TRUE(OnboardingFlow::isProminent(FooterAction::next));
    EXPECT_TRUE(OnboardingFlow::isProminent(FooterAction::openStrip));

    // The Open Settings button is prominent on the access step when access is missing, and in a
    // repair even when it is trusted. It is not prominent on other steps.
    EXPECT_TRUE(flowAt(Step::access).openSettingsIsProminent(false));
    EXPECT_FALSE(flowAt(Step::access).openSettingsIsProminent(true));
    EXPECT_TRUE(flowAt(Step::access, true).openSettingsIsProminent(true));
    EXPECT_FALSE(flowAt(Step::sample).openSettingsIsProminent(false));
}

TEST(OnboardingFlow, TitlesNotesAndProgress) {
    EXPECT_EQ(flowAt(Step::welcome).stepTitle(), "Your favourite commands.\nA little closer.");
    EXPECT_EQ(flowAt(Step::sample).stepTitle(), "Try a sample strip");
    EXPECT_EQ(flowAt(Step::access).stepTitle(), "Now try it in your apps");
    // A repair changes only the access step's title; on the sample step, a repair flow keeps the
    // usual title.
    EXPECT_EQ(flowAt(Step::access, true).stepTitle(), "Accessibility needs a reset");
    EXPECT_EQ(flowAt(Step::sample, true).stepTitle(), "Try a sample strip");
    EXPECT_EQ(flowAt(Step::starter).stepTitle(), "Your starter strip");

    // A plain access flow carries no note. The update and repair flags each bring their own note.
    EXPECT_EQ(OnboardingFlow::accessFlow().accessNote(), std::nullopt);
    EXPECT_EQ(OnboardingFlow::afterUpdateFlow().accessNote(),
              std::string(UpdateLaunch::accessNote));
    EXPECT_TRUE(OnboardingFlow::repairFlow().accessNote()->starts_with(
        "Accessibility support is on, but your apps aren’t showing"));
    // With both flags set, the repair note is the one shown.
    EXPECT_EQ(flowAt(Step::access, true, true).accessNote(),
              OnboardingFlow::repairFlow().accessNote())
        << "the repair note wins";
    // The note belongs to the access step only, even when afterUpdate is set.
    EXPECT_EQ(flowAt(Step::sample, false, true).accessNote(), std::nullopt);

    // The update note comes back with the access step.
    OnboardingFlow flow = OnboardingFlow::afterUpdateFlow();
    // Back keeps afterUpdate, so an untrusted next returns to access with the update note.
    flow.back();
    flow.next(false);
    EXPECT_EQ(flow.accessNote(), std::string(UpdateLaunch::accessNote));

    // Progress counts all four steps, and access is step 3.
    EXPECT_EQ(flowAt(Step::welcome).progressText(), "Step 1 of 4");
    EXPECT_EQ(flowAt(Step::access).progressText(), "Step 3 of 4");
    OnboardingFlow trusted;
    // Two trusted nexts go from welcome to sample to starter. The progress text still reads 4 of 4
    // even though the access step was passed over.
    trusted.next(true);
    trusted.next(true);
    EXPECT_EQ(trusted.progressText(), "Step 4 of 4") << "the access step passed over";
    EXPECT_TRUE(trusted.isLast());
    EXPECT_TRUE(flowAt(Step::welcome).isFirst());
    EXPECT_TRUE(flowAt(Step::access).asksForAccess());
    // A finished flow no longer asks for access, even on the access step.
    EXPECT_FALSE((OnboardingFlow{.step = Step::access, .isFinished = true}.asksForAccess()));
}

}  // namespace
}  // namespace vz
