// The strip's opening and closing motions on a real window (Qt's offscreen platform), paced by
// the manual loop.
#include "app/StripPanelAnimation.hpp"

#include <gtest/gtest.h>

#include "app/StripPanel.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "support/QtTestApp.hpp"

namespace vz {
namespace {

// Builds one strip panel with compositing on and a presenter whose two loop arguments are the same
// manual loop, so advancing that loop alone paces every frame; opened and closed count how often
// each motion's completion ran.
struct StripPanelAnimationTest : ::testing::Test {
    ManualLoop loop;
    std::unique_ptr<StripPanel> panel;
    std::unique_ptr<StripPanelAnimation> presenter;
    int opened = 0;
    int closed = 0;

    StripPanelAnimationTest() {
        // The Qt application must exist before the panel widget is built.
        testing::qtApp();
        panel = std::make_unique<StripPanel>(true);
        panel->setCompositing(true);
        presenter = std::make_unique<StripPanelAnimation>(loop, loop, *panel);
    }
    ~StripPanelAnimationTest() override {
        // The presenter goes first, then the shared recorder is switched off and emptied, since it
        // outlives the fixture and later tests would otherwise see these samples.
        presenter.reset();
        PerfRecorder::shared().setEnabled(false);
        PerfRecorder::shared().reset();
    }
    // A rate of nullopt stands for no display rate; the default asks for 60 frames a second.
    void open(std::optional<int> rate = 60) {
        presenter->run(StripLayerAnimation::opening(false, StripPosition::top), rate,
                       [this] { ++opened; });
    }
    void close(std::optional<int> rate = 60) {
        presenter->run(StripLayerAnimation::closing(false, 1, 0, StripPosition::top), rate,
                       [this] { ++closed; });
    }
};

TEST_F(StripPanelAnimationTest, AnInterruptingMotionStartsFromWhatIsShownAndOnlyItsEndRuns) {
    presenter->present(0, 6);
    open();
    // 0.1 s lands inside the opening, so the asserts below make sure the interruption happens
    // mid-motion rather than at either end.
    loop.advance(0.1);
    const double opacity = panel->presentedOpacity();
    const double offset = panel->presentedOffset();
    ASSERT_GT(opacity, 0);
    ASSERT_LT(opacity, 1);

    close();
    ASSERT_TRUE(presenter->running());
    // The opacity start is compared as a float, so the presented double is narrowed first.
    EXPECT_FLOAT_EQ(presenter->running()->animation.opacity.from, static_cast<float>(opacity));
    EXPECT_DOUBLE_EQ(presenter->running()->animation.offset.from, offset);
    EXPECT_DOUBLE_EQ(panel->presentedOpacity(), opacity) << "no jump";
    loop.advance(1);
    EXPECT_EQ(opened, 0) << "the replaced opening never completes";
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(presenter->running());
    EXPECT_EQ(panel->presentedOpacity(), 0);
    EXPECT_EQ(presenter->presented().opacity, 0);
}

TEST_F(StripPanelAnimationTest, FramesFollowTheDisplaysRateAndAreSampledInPerfRuns) {
    PerfRecorder::shared().reset();
    PerfRecorder::shared().setEnabled(true);
    open(120);
    EXPECT_EQ(presenter->animator().ticker().framesPerSecond(), 120);
    loop.advance(1);
    ASSERT_EQ(opened, 1);
    // One refresh sample for the motion: 1000 / 120 ≈ 8.33 ms.
    EXPECT_EQ(PerfRecorder::shared().values("display.refresh_ms"),
              std::vector<double>{1000.0 / 120});
    EXPECT_FALSE(PerfRecorder::shared().values("strip.open.frame_interval_ms").empty());
    EXPECT_EQ(PerfRecorder::shared().values("strip.open.first_visible_ms").size(), 1u);

    // Without a display the animator keeps its rate, and the samples count 60.
    PerfRecorder::shared().reset();
    close(std::nullopt);
    EXPECT_EQ(presenter->animator().ticker().framesPerSecond(), 120);
    loop.advance(1);
    ASSERT_EQ(closed, 1);
    EXPECT_EQ(PerfRecorder::shared().values("display.refresh_ms"),
              std::vector<double>{1000.0 / 60});
    EXPECT_FALSE(PerfRecorder::shared().values("strip.close.duration_ms").empty());
}

}  // namespace
}  // namespace vz
