#include "core/onboarding/OnboardingFlow.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "core/onboarding/UpdateLaunch.hpp"

namespace vz {
namespace {

using Step = OnboardingStep;
using Action = OnboardingFlow::FooterAction;

OnboardingFlow at(Step step, bool repair = false, bool afterUpdate = false) {
    return {.step = step, .afterUpdate = afterUpdate, .repair = repair};
}

TEST(OnboardingFlow, EveryStartingFlowAndEveryTransition) {
    const OnboardingFlow finished{.step = Step::sample, .isFinished = true};
    const OnboardingFlow finishedOnStrip{
        .step = Step::starter, .isFinished = true, .finishesOnStrip = true};
    const OnboardingFlow skippedStarter{.step = Step::starter, .isFinished = true};
    EXPECT_EQ(OnboardingFlow(), at(Step::welcome));
    EXPECT_EQ(OnboardingFlow::welcomeFlow(), at(Step::welcome));
    EXPECT_EQ(OnboardingFlow::accessFlow(), at(Step::access));
    EXPECT_EQ(OnboardingFlow::afterUpdateFlow(), at(Step::access, false, true));
    EXPECT_EQ(OnboardingFlow::repairFlow(), at(Step::access, true));

    struct Case {
        const char* name;
        OnboardingFlow before;
        std::function<void(OnboardingFlow&)> call;
        OnboardingFlow after;
    };
    const auto next = [](bool trusted) {
        return [trusted](OnboardingFlow& f) { f.next(trusted); };
    };
    const auto back = [](OnboardingFlow& f) { f.back(); };
    const auto granted = [](OnboardingFlow& f) { f.granted(); };
    const auto skip = [](OnboardingFlow& f) { f.skip(); };
    const Case cases[] = {
        {"welcome next", at(Step::welcome), next(false), at(Step::sample)},
        {"welcome back", at(Step::welcome), back, at(Step::welcome)},
        {"welcome granted", at(Step::welcome), granted, at(Step::welcome)},
        {"welcome skip", at(Step::welcome), skip, {.step = Step::welcome, .isFinished = true}},
        {"sample next trusted", at(Step::sample), next(true), at(Step::starter)},
        {"sample next untrusted", at(Step::sample), next(false), at(Step::access)},
        {"sample back", at(Step::sample), back, at(Step::welcome)},
        {"sample granted", at(Step::sample), granted, at(Step::sample)},
        {"access next trusted", at(Step::access), next(true), at(Step::starter)},
        {"access next untrusted", at(Step::access), next(false), at(Step::access)},
        {"access back keeps the update flag", at(Step::access, false, true), back,
         at(Step::sample, false, true)},
        {"access granted", at(Step::access, false, true), granted, at(Step::starter, false, true)},
        {"repair next trusted", at(Step::access, true), next(true), at(Step::starter, true)},
        {"repair next untrusted", at(Step::access, true), next(false), at(Step::access, true)},
        {"repair granted stays", at(Step::access, true), granted, at(Step::access, true)},
        {"repair skip",
         at(Step::access, true),
         skip,
         {.step = Step::access, .isFinished = true, .repair = true}},
        {"starter next", at(Step::starter), next(false), finishedOnStrip},
        {"starter back", at(Step::starter), back, at(Step::sample)},
        {"starter granted", at(Step::starter), granted, at(Step::starter)},
        {"starter skip", at(Step::starter), skip, skippedStarter},
        {"finished next", finished, next(true), finished},
        {"finished back", finished, back, finished},
        {"finished skip", finished, skip, finished},
    };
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
        std::vector<std::pair<Action, std::string>> leading;
        std::vector<std::pair<Action, std::string>> trailing;
    };
    const Case cases[] = {
        {at(Step::welcome),
         false,
         {{Action::skip, "Set Up Later"}},
         {{Action::next, "Try a Sample Strip"}}},
        {at(Step::sample),
         true,
         {{Action::skip, "Set Up Later"}},
         {{Action::back, "Back"}, {Action::next, "Try It in Your Apps"}}},
        {at(Step::access, true), true, {}, {{Action::done, "Done"}}},
        {at(Step::access), true, {}, {{Action::back, "Back"}, {Action::next, "Continue"}}},
        {at(Step::access), false, {}, {{Action::back, "Back"}, {Action::later, "Set Up Later"}}},
        {at(Step::starter),
         false,
         {},
         {{Action::done, "Done"}, {Action::openStrip, "Open My Strip"}}},
        {{.step = Step::starter, .isFinished = true},
         false,
         {},
         {{Action::done, "Done"}, {Action::openStrip, "Open My Strip"}}},
    };
    for (const auto& c : cases) {
        const auto footer = c.flow.footerActions(c.trusted);
        std::vector<std::pair<Action, std::string>> leading;
        std::vector<std::pair<Action, std::string>> trailing;
        for (Action a : footer.leading) {
            leading.emplace_back(a, c.flow.title(a));
        }
        for (Action a : footer.trailing) {
            trailing.emplace_back(a, c.flow.title(a));
        }
        EXPECT_EQ(leading, c.leading) << c.flow.progressText();
        EXPECT_EQ(trailing, c.trailing) << c.flow.progressText();
    }
    EXPECT_EQ(at(Step::starter).title(Action::next), "Continue");
    for (Action a : {Action::skip, Action::back, Action::later, Action::done}) {
        EXPECT_FALSE(OnboardingFlow::isProminent(a));
    }
    EXPECT_TRUE(OnboardingFlow::isProminent(Action::next));
    EXPECT_TRUE(OnboardingFlow::isProminent(Action::openStrip));

    EXPECT_TRUE(at(Step::access).openSettingsIsProminent(false));
    EXPECT_FALSE(at(Step::access).openSettingsIsProminent(true));
    EXPECT_TRUE(at(Step::access, true).openSettingsIsProminent(true));
    EXPECT_FALSE(at(Step::sample).openSettingsIsProminent(false));
}

TEST(OnboardingFlow, TitlesNotesAndProgress) {
    EXPECT_EQ(at(Step::welcome).stepTitle(), "Your favourite commands.\nA little closer.");
    EXPECT_EQ(at(Step::sample).stepTitle(), "Try a sample strip");
    EXPECT_EQ(at(Step::access).stepTitle(), "Now try it in your apps");
    EXPECT_EQ(at(Step::access, true).stepTitle(), "Accessibility needs a reset");
    EXPECT_EQ(at(Step::sample, true).stepTitle(), "Try a sample strip");
    EXPECT_EQ(at(Step::starter).stepTitle(), "Your starter strip");

    EXPECT_EQ(OnboardingFlow::accessFlow().accessNote(), std::nullopt);
    EXPECT_EQ(OnboardingFlow::afterUpdateFlow().accessNote(),
              std::string(UpdateLaunch::accessNote));
    EXPECT_TRUE(OnboardingFlow::repairFlow().accessNote()->starts_with(
        "Accessibility support is on, but your apps aren’t showing"));
    EXPECT_EQ(at(Step::access, true, true).accessNote(), OnboardingFlow::repairFlow().accessNote())
        << "the repair note wins";
    EXPECT_EQ(at(Step::sample, false, true).accessNote(), std::nullopt);

    // The update note comes back with the access step.
    OnboardingFlow flow = OnboardingFlow::afterUpdateFlow();
    flow.back();
    flow.next(false);
    EXPECT_EQ(flow.accessNote(), std::string(UpdateLaunch::accessNote));

    EXPECT_EQ(at(Step::welcome).progressText(), "Step 1 of 4");
    EXPECT_EQ(at(Step::access).progressText(), "Step 3 of 4");
    OnboardingFlow trusted;
    trusted.next(true);
    trusted.next(true);
    EXPECT_EQ(trusted.progressText(), "Step 4 of 4") << "the access step passed over";
    EXPECT_TRUE(trusted.isLast());
    EXPECT_TRUE(at(Step::welcome).isFirst());
    EXPECT_TRUE(at(Step::access).asksForAccess());
    EXPECT_FALSE((OnboardingFlow{.step = Step::access, .isFinished = true}.asksForAccess()));
}

}  // namespace
}  // namespace vz
