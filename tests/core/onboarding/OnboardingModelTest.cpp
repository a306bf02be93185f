/*
 * Tests `OnboardingModel`, which owns an `OnboardingFlow` and runs a `TrustPoll` on a repeating
 * timer while the flow sits on the access step. It tells its owner of changes through callbacks,
 * and on the sample step it applies presses to the sample note with a brief flash. The `Welcome`
 * fixture supplies services that read a trust switch and count prompts, settings openings and
 * announcements. It also logs the callbacks in the order they fire. Time moves only when the test
 * advances the `ManualLoop`, so every timer firing happens at a known point.
 */
#include "core/onboarding/OnboardingModel.hpp"

#include <gtest/gtest.h>

#include "core/base/ManualLoop.hpp"
#include "core/onboarding/OnboardingSample.hpp"

namespace vz {
namespace {

using Step = OnboardingStep;

// The model over a trust switch, recording what it asks of the desktop and its owner.
struct Welcome {
    // A hand-driven loop: timers fire only inside advance.
    ManualLoop loop;
    bool trusted = false;
    int prompts = 0;
    int settingsOpened = 0;
    std::vector<std::pair<std::string, int>> announced;
    std::vector<std::string> calls;
    std::unique_ptr<OnboardingModel> model;

    // Replaces any earlier model. The callbacks are set after construction, so whatever the
    // constructor does reaches none of them.
    OnboardingModel& make(OnboardingFlow flow) {
        model = std::make_unique<OnboardingModel>(
            OnboardingModel::Services{
                .loop = loop,
                .isTrusted = [this] { return trusted; },
                .prompt = [this] { ++prompts; },
                .openSettings = [this] { ++settingsOpened; },
                .announce = [this](const std::string& text,
                                   int priority) { announced.emplace_back(text, priority); },
            },
            flow);
        model->onFinish = [this] { calls.push_back("finish"); };
        model->onShowStrip = [this] { calls.push_back("showStrip"); };
        model->onGranted = [this] { calls.push_back("granted"); };
        model->onStarter = [this] { calls.push_back("starter"); };
        return *model;
    }
    // Reads the flash phase of the sample button at the given index, looked up by that button's
    // id.
    PressPhase phase(int index) {
        return model->flashes().state(OnboardingSample::buttons()[index].id())->phase();
    }
};

TEST(OnboardingModel, TheAccessStepWaitsForAccessAndMovesOnWithinASecond) {
    Welcome w;
    OnboardingModel& m = w.make(OnboardingFlow());
    EXPECT_FALSE(m.isPolling()) << "no waiting before the access step";
    // Two untrusted nexts go from welcome to sample to access, which starts the wait.
    m.next();
    m.next();
    ASSERT_EQ(m.flow()->step, Step::access);
    EXPECT_TRUE(m.isPolling());
    EXPECT_EQ(m.poll().state, TrustPoll::State::polling);

    // The first check finds no access and the step stays.
    w.loop.advance(OnboardingModel::pollInterval);
    EXPECT_EQ(m.flow()->step, Step::access) << "still waiting";
    w.trusted = true;
    // The next check sees access and moves to starter. Granted fires before starter, and the timer
    // is cancelled.
    w.loop.advance(OnboardingModel::pollInterval);
    EXPECT_EQ(m.flow()->step, Step::starter);
    EXPECT_TRUE(*m.trusted());
    EXPECT_FALSE(m.isPolling());
    EXPECT_EQ(w.loop.activeTimers(), 0u);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"granted", "starter"}));

    // Next on the starter step finishes onto the strip, which asks the owner to show it.
    m.next();
    EXPECT_TRUE(m.flow()->isFinished);
    EXPECT_EQ(w.calls.back(), "showStrip");
}

TEST(OnboardingModel, LeavingTheAccessStepStopsTheWaitAndReturningResumesIt) {
    Welcome w;
    OnboardingModel& m = w.make(OnboardingFlow::afterUpdateFlow());
    ASSERT_TRUE(m.isPolling());
    // Back stops the poll and its timer; the poll state becomes stopped rather than idle.
    m.back();
    EXPECT_EQ(m.flow()->step, Step::sample);
    EXPECT_EQ(m.poll().state, TrustPoll::State::stopped);
    EXPECT_FALSE(m.isPolling());
    // Coming back to access starts the wait again, and the update flag is still set.
    m.next();
    EXPECT_EQ(m.flow()->step, Step::access);
    EXPECT_TRUE(m.isPolling());
    EXPECT_TRUE(m.flow()->afterUpdate);

    // Access given while the page waits, and Continue pressed before the next check: straight
    // to the starter step, without the granted callback.
    w.trusted = true;
    // With the switch on, next goes straight to starter without waiting for a timer check.
    m.next();
    EXPECT_EQ(m.flow()->step, Step::starter);
    EXPECT_TRUE(*m.trusted());
    EXPECT_FALSE(m.isPolling());
    EXPECT_EQ(w.calls, std::vector<std::string>{"starter"});

    const OnboardingFlow before = *m.flow();
    w.calls.clear();
    // Granted on the starter step changes nothing.
    m.granted();
    EXPECT_EQ(*m.flow(), before);
    EXPECT_TRUE(w.calls.empty()) << "an action that changes nothing calls nothing";
    // Skip finishes the flow and reports finish only.
    m.skip();
    EXPECT_EQ(w.calls, std::vector<std::string>{"finish"});
}

TEST(OnboardingModel, AFlowStartingOnTheAccessStepWithAccessMovesOnBeforeItIsSeen) {
    Welcome w;
    w.trusted = true;
    // A plain access flow whose check already passes is moved to starter during construction.
    OnboardingModel& plain = w.make(OnboardingFlow::accessFlow());
    EXPECT_EQ(plain.flow()->step, Step::starter);
    EXPECT_EQ(plain.poll().state, TrustPoll::State::granted);
    EXPECT_FALSE(plain.isPolling());
    EXPECT_TRUE(w.calls.empty()) << "no callback was set yet";

    // A repair flow stays on access with the poll granted and no timer running.
    OnboardingModel& repair = w.make(OnboardingFlow::repairFlow());
    EXPECT_EQ(repair.flow()->step, Step::access) << "a repair stays until the person ends it";
    EXPECT_TRUE(repair.poll().granted());
    EXPECT_FALSE(repair.isPolling());
    // Starting the wait again after a grant reports nothing.
    repair.startTrustPolling();
    EXPECT_TRUE(w.calls.empty()) << "access was already seen: no granted callback";
}

TEST(OnboardingModel, AskingForAccessShowsTheRequestOnceAndTheSettingsEachTime) {
    Welcome w;
    OnboardingModel& m = w.make(OnboardingFlow::welcomeFlow());
    // Off the access step, a request prompts for nothing and opens no settings.
    m.requestAccessibility();
    EXPECT_FALSE(*m.requested()) << "only on the access step";
    EXPECT_EQ(w.settingsOpened, 0);

    m.next(false);
    m.next(false);
    // Two presses on the access step prompt once but open the settings twice, with a single timer
    // between them.
    m.requestAccessibility();
    m.requestAccessibility();
    EXPECT_TRUE(*m.requested());
    EXPECT_EQ(w.prompts, 1);
    EXPECT_EQ(w.settingsOpened, 2);
    EXPECT_EQ(w.loop.activeTimers(), 1u) << "one timer however often it is pressed";

    Welcome trusted;
    // Trust is switched on after construction. The request then skips the prompt, still opens the
    // settings, and its poll grants at once.
    OnboardingModel& r = trusted.make(OnboardingFlow::repairFlow());
    trusted.trusted = true;
    r.requestAccessibility();
    EXPECT_EQ(trusted.prompts, 0);
    EXPECT_FALSE(r.poll().prompted);
    EXPECT_EQ(trusted.settingsOpened, 1);
    EXPECT_TRUE(r.poll().granted()) << "the wait it starts grants at once";
}

TEST(OnboardingModel, SamplePressesEditTheNoteAndFlashOnlyOnTheSampleStep) {
    Welcome w;
    OnboardingModel& m = w.make(OnboardingFlow());
    const auto& buttons = OnboardingSample::buttons();
    // A press on the welcome step leaves the note at its default and sets no status.
    m.pressSample(buttons[2]);
    EXPECT_EQ(*m.note(), SampleNote()) << "not on the welcome step";
    EXPECT_EQ(*m.sampleStatus(), std::nullopt);

    m.next(false);
    // On the sample step, a press applies its command, sets the status, announces it at priority
    // 50 and flashes success.
    m.pressSample(buttons[2]);
    EXPECT_TRUE(m.note()->hasTable);
    EXPECT_EQ(*m.sampleStatus(), "Table added.");
    EXPECT_EQ(w.announced, (std::vector<std::pair<std::string, int>>{{"Table added.", 50}}));
    EXPECT_EQ(w.phase(2), PressPhase::success);

    // A second press within the flash: the first press's reset leaves the second flash alone.
    w.loop.advance(0.3);
    m.pressSample(buttons[1]);
    EXPECT_EQ(w.phase(2), PressPhase::idle);
    EXPECT_EQ(w.phase(1), PressPhase::success);
    w.loop.advance(0.1);
    EXPECT_EQ(w.phase(1), PressPhase::success);
    w.loop.advance(0.3);
    EXPECT_EQ(w.phase(1), PressPhase::idle);
    EXPECT_EQ(m.sampleGeneration(), 2);

    // A button from another menu is not a sample button, so the generation stays at 2.
    StripButton other = buttons[0];
    other.menu = "File";
    m.pressSample(other);
    EXPECT_EQ(m.sampleGeneration(), 2) << "not a sample button";
}

TEST(OnboardingModel, TheTimerDoesNothingOnceTheModelIsGone) {
    Welcome w;
    w.make(OnboardingFlow::accessFlow());
    // The model is destroyed while its access timer is still scheduled. Advancing two seconds with
    // trust on then fires no callback.
    w.model.reset();
    w.trusted = true;
    w.loop.advance(2);
    EXPECT_TRUE(w.calls.empty());
}

}  // namespace
}  // namespace vz
