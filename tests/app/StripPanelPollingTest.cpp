// The pointer watcher alone, over a stand-in strip panel that records what it is asked.
#include "app/StripPanelPolling.hpp"

#include <gtest/gtest.h>

#include "app/StripPanelFrame.hpp"
#include "tests/app/StripPanelFixture.hpp"

namespace vz::test {
namespace {

struct StripPanelPollingTest : StripPanelTest, StripPanelPolling::Host {
    StripPanelState state;
    std::unique_ptr<StripPanelFrame> frame;
    std::unique_ptr<StripPanelPolling> polling;
    std::vector<Point> ticks;
    std::vector<bool> shows;

    void pointerTick(Point pointer) override { ticks.push_back(pointer); }
    void show(bool force) override {
        shows.push_back(force);
        state.shown = true;
    }

    // Rebuilds the model, frame and watcher for each case; the old watcher is reset first because
    // it refers to the model and frame being replaced. The frame is given only the displays and
    // the pointer.
    StripPanelPolling& make() {
        polling.reset();
        shared = std::make_shared<StripModel>(panelDependencies());
        frame = std::make_unique<StripPanelFrame>(
            *shared, StripPanelFrame::Services{.screens = screens, .pointer = pointer});
        polling =
            std::make_unique<StripPanelPolling>(loop, loop, *shared, *frame, state, mouse, *this);
        polling->start();
        polling->updateNotchClickMonitor();
        return *polling;
    }
    ~StripPanelPollingTest() override { polling.reset(); }
};

TEST_F(StripPanelPollingTest, TheCadenceFollowsTheStripThePointerAndTheNotch) {
    struct Case {
        const char* name;
        std::vector<ScreenDescription> displays;
        ScreenPoint at;
        bool open;
        bool hoverToOpen;
        double interval;
    };
    // Closed with hover opening on, the cadence is 0.25 s far from the notch and 0.1 s near it. An
    // open strip polls at 0.1 s; with hover opening off, or with no notch, it drops to 1.0 s.
    const std::vector<Case> cases = {
        {"closed, the notch watched from afar",
         {SimScreens::notchedLaptop()},
         farAway,
         false,
         true,
         0.25},
        {"closed, near the notch", {SimScreens::notchedLaptop()}, {756, 940}, false, true, 0.1},
        {"open", {SimScreens::notchedLaptop()}, farAway, true, true, 0.1},
        {"hover opening off", {SimScreens::notchedLaptop()}, onNotch, false, false, 1.0},
        {"no notch to rest on",
         {SimScreens::plainDisplay(0, 0, 1920, 1080, 2)},
         {960, 1075},
         false,
         true,
         1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screens->setScreens(c.displays);
        pointer->moveTo(c.at);
        state.shown = c.open;
        ticks.clear();
        StripPanelPolling& p = make();
        StripPreferences prefs = m().prefs().get();
        prefs.hoverToOpen = c.hoverToOpen;
        m().setPrefs(prefs);
        // Whatever the preferences, the first tick comes 0.1 s after start; only then does the
        // cadence take the case's value.
        EXPECT_EQ(p.interval(), 0.1) << "fast until the first tick";
        loop.advance(0.1);
        ASSERT_EQ(ticks.size(), 1u) << "each tick hands the pointer to the strip first";
        EXPECT_EQ(ticks[0], (Point{c.at.x, c.at.y}));
        EXPECT_EQ(p.interval(), c.interval);
    }
}

TEST_F(StripPanelPollingTest, ARestOnTheNotchOpensTheStripAndAClickOnItOpensItAtOnce) {
    StripPanelPolling& p = make();
    pointer->moveTo(onNotch);
    loop.advance(0.1);
    ASSERT_TRUE(p.hoverStart());
    // The dwell is timed from the first tick that finds the pointer on the notch, so leaving the
    // notch clears that start.
    pointer->moveTo({756, 900});  // off the notch before the dwell ends: it starts again
    loop.advance(0.1);
    EXPECT_FALSE(p.hoverStart());
    pointer->moveTo(onNotch);
    // Ticks run every 0.1 s near the notch: the first lands 0.1 s in and starts the dwell, and by
    // 0.35 s only 0.25 s of dwell has passed. The next advance brings the tick at 0.4 s, 0.3 s
    // into the dwell, which opens the strip.
    loop.advance(0.35);
    EXPECT_TRUE(shows.empty()) << "0.3 s from the first tick on it";
    loop.advance(0.1);
    EXPECT_EQ(shows, std::vector<bool>{false}) << "a rest opens it unforced";

    // Open: no notch click is watched; closed again, a click on the notch opens it, forced, on
    // the next turn, and a click elsewhere does nothing.
    p.updateNotchClickMonitor();
    EXPECT_FALSE(p.hasNotchClickMonitor());
    // Closed again, with the dwell reset and the pointer away, so no rest reopens the strip before
    // the click is tried.
    state.shown = false;
    p.resetHover();
    pointer->moveTo(farAway);
    p.updateNotchClickMonitor();
    ASSERT_TRUE(p.hasNotchClickMonitor());
    // The click away is ignored, and the click on the notch posts its show to the loop rather than
    // calling it, so shows stays at one entry until runPending.
    mouse->postGlobal(Type::leftMouseDown, farAway);
    mouse->postGlobal(Type::leftMouseDown, onNotch);
    EXPECT_EQ(shows.size(), 1u);
    loop.runPending();
    EXPECT_EQ(shows, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace vz::test
