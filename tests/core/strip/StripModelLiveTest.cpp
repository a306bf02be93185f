// The strip model with the live controls over the simulated music player and audio device.
#include "core/live/LiveModel.hpp"
#include "platform/sim/SimAudioHardware.hpp"
#include "platform/sim/SimMediaScripting.hpp"
#include "tests/core/strip/StripModelFixture.hpp"

namespace vz::test {
namespace {

struct StripLiveTest : StripModelTest {
    // The simulated players get a time source that always returns 0.0.
    std::shared_ptr<SimMediaScripting> players = SimMediaScripting::demo([] { return 0.0; });
    std::shared_ptr<SimAudioHardware> audio = SimAudioHardware::demo();

    StripModel& makeLiveModel() {
        auto deps = dependencies();
        // Live controls are injected through the dependencies; the loop acts as both run loop and
        // clock, so the test decides when work runs.
        deps.live = std::make_unique<LiveModel>(
            LiveModel::Dependencies{.loop = loop,
                                    .clock = loop,
                                    .scripting = players,
                                    .volumeControl = VolumeControl(audio)});
        return make(std::move(deps));
    }

    // Empties the live service queue and the audio queue with empty sync blocks, then runs pending
    // loop work, repeating until a pass runs nothing, because loop work can queue more background
    // work and background work can post to the loop.
    void settle() {
        LiveModel& live = *model->live();
        while (true) {
            live.service().queue().sync([] {});
            live.audioQueue().sync([] {});
            if (loop.runPending() == 0) {
                return;
            }
        }
    }
};

TEST_F(StripLiveTest, TheRowEndsWithTheAvailableControls) {
    StripModel& m = makeLiveModel();
    ASSERT_NE(m.live(), nullptr);
    showWith(editorItems());
    EXPECT_TRUE(m.liveChips()->empty()) << "the check has not answered yet";
    settle();
    EXPECT_EQ(m.liveChips().get(),
              (std::vector<LiveControlKind>{LiveControlKind::nowPlaying, LiveControlKind::volume}));

    // Stopping the music player and refreshing leaves only the volume chip once everything
    // settles.
    players->change("com.apple.Music", [](SimMediaScripting::Player& p) { p.running = false; });
    m.refreshLive();
    settle();
    EXPECT_EQ(m.liveChips().get(), (std::vector<LiveControlKind>{LiveControlKind::volume}));

    StripPreferences prefs = m.prefs().get();
    prefs.liveControls = false;
    // Turning live controls off empties the chips at once, with no settling.
    m.setPrefs(prefs);
    EXPECT_TRUE(m.liveChips()->empty());
}

TEST_F(StripLiveTest, AnExpandedControlHoldsTheNumberKeysAndShowingCollapsesIt) {
    StripModel& m = makeLiveModel();
    showWith(editorItems());
    settle();
    // While a control is expanded, a number press reaches no button; hiding and showing again
    // collapses it.
    m.live()->expand(LiveControlKind::volume);
    m.pressButton(0);
    EXPECT_TRUE(reader->presses.empty()) << "number keys do nothing while a control is open";

    m.setVisible(false);
    m.setVisible(true);
    EXPECT_FALSE(m.live()->session()->expanded);
    m.pressButton(0);
    EXPECT_EQ(reader->presses.size(), 1u);
}

TEST_F(StripLiveTest, AZoomStepIsPressedInTheFrontApp) {
    StripModel& m = makeLiveModel();
    showWith(editorItems());
    // The zoom step carries a menu path, which is pressed in the front app's process and leaves a
    // press in flight.
    m.live()->pressZoom({ZoomStep::zoomIn, "+", {"View", "Zoom In"}, true});
    ASSERT_EQ(reader->presses.size(), 1u);
    EXPECT_EQ(reader->presses[0].pid, editorPid);
    EXPECT_EQ(reader->presses[0].path, (std::vector<std::string>{"View", "Zoom In"}));
    EXPECT_EQ(m.inFlightToken().has_value(), true);
}

TEST_F(StripLiveTest, WithoutLiveControlsNoChipIsShown) {
    // Without live dependencies live() is null, refreshLive adds no chips, and number presses go
    // through as usual.
    StripModel& m = make();
    EXPECT_EQ(m.live(), nullptr);
    showWith(editorItems());
    m.refreshLive();
    EXPECT_TRUE(m.liveChips()->empty());
    m.pressButton(0);
    EXPECT_EQ(reader->presses.size(), 1u);
}

}  // namespace
}  // namespace vz::test
