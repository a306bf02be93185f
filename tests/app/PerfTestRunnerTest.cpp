// The perf run's steps on the main thread, over the real strip panel on Qt's offscreen platform:
// where it points, the hover deliveries, the slider it finds, the open check and the report.
#include "app/PerfTestRunner.hpp"

#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/StripPanelFixture.hpp"
#include "core/base/Json.hpp"
#include "core/perf/DropTrace.hpp"
#include "core/perf/FrameClock.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "support/TempDir.hpp"
#include "ui/strip/HoverTrackingView.hpp"
#include "ui/strip/StripView.hpp"

namespace vz::test {
namespace {

// Reads the whole file in binary mode so that reports can be compared byte for byte.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct PerfRunnerTest : StripPanelTest {
    vz::testing::TempDir folder;
    // This in-memory store stands for the run's settings; a finished run is expected to empty it.
    std::shared_ptr<MemoryDefaults> suite =
        std::make_shared<MemoryDefaults>("app.vuviduzo.perftest.7");
    std::vector<std::string> errors;
    // Counting the terminate calls lets tests check that the run ends exactly once.
    int terminated = 0;
    // The exit status the run ended with.
    std::optional<int> status;
    // The drop trace reads this clock, and tests move it by hand. For example, adding 0.005 makes
    // a traced turn last 5.0 ms.
    double now = 50;
    DropTrace trace{PerfRecorder::shared(), [this] { return now; }};
    std::shared_ptr<PerfTestRunner> runner;

    // The recorder is shared across the whole process, so each test starts it reset and enabled.
    // The destructor drops the runner before disabling and resetting it.
    PerfRunnerTest() {
        PerfRecorder::shared().reset();
        PerfRecorder::shared().setEnabled(true);
    }
    ~PerfRunnerTest() override {
        runner.reset();
        PerfRecorder::shared().setEnabled(false);
        PerfRecorder::shared().reset();
    }

    // Builds the panel only when the test has not built one yet, so a panel a test has already
    // opened is kept.
    PerfTestRunner& make(const std::string& output) {
        if (!controller) {
            makePanel();
        }
        runner = std::make_shared<PerfTestRunner>(
            output, m(), *controller,
            PerfTestRunner::Services{
                .loop = loop,
                .suite = suite,
                .terminate =
                    [this](int code) {
                        ++terminated;
                        status = code;
                    },
                .error = [this](const std::string& text) { errors.push_back(text); },
                .trace = &trace,
            });
        return *runner;
    }
    PerfTestRunner& make() { return make(folder.file("report.json")); }
};

TEST_F(PerfRunnerTest, ThePointsFallOnTheRowsPressableKeys) {
    makePanel();
    open();
    PerfTestRunner& r = make();
    const auto row = m().rowState();
    ASSERT_EQ(row.kind, StripModel::RowState::Kind::buttons);
    EXPECT_EQ(r.shownButtonCount(), static_cast<int>(row.buttons.size()));
    const std::vector<Point> points = r.buttonPoints();
    // Only the first six buttons get points, however many the row has.
    ASSERT_EQ(points.size(), std::min<std::size_t>(row.buttons.size(), 6));
    const auto& frames = controller->arranger().frames();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Each point must fall inside the frame of the button at the same index.
        const Rect& frame = frames.at(static_cast<int>(i));
        EXPECT_TRUE(frame.contains(points[i]))
            << i << ": (" << points[i].x << ", " << points[i].y << ") outside " << frame.x << ","
            << frame.y << " " << frame.width << "x" << frame.height;
    }

    // Expanding the volume control replaces the buttons, so no points remain.
    m().live()->expand(LiveControlKind::volume);
    settleLive();
    EXPECT_EQ(r.shownButtonCount(), 0) << "an expanded control shows no buttons";
    EXPECT_TRUE(r.buttonPoints().empty());
}

TEST_F(PerfRunnerTest, HoverGoesToTheStepsKeyFromTheLeftAndStartsTheFrameClock) {
    makePanel();
    open();
    PerfTestRunner& r = make();
    FrameClock& clock = FrameClock::shared();
    clock.installHooks();
    std::vector<HoverTrackingView*> keys;
    for (HoverTrackingView* tracker : HoverTrackingView::live()) {
        if (tracker->view()->window() == &controller->panel() && tracker->view()->isVisible()) {
            keys.push_back(tracker);
        }
    }
    ASSERT_GE(keys.size(), 2u);
    // Sorting by left edge in window coordinates makes the index match on-screen order. With this
    // step, the runner must hover the second key from the left.
    std::sort(keys.begin(), keys.end(), [](HoverTrackingView* a, HoverTrackingView* b) {
        return a->view()->mapTo(a->view()->window(), QPoint()).x() <
               b->view()->mapTo(b->view()->window(), QPoint()).x();
    });
    const int step = static_cast<int>(keys.size()) + 1;
    r.hover(step, true, 1234.5);
    EXPECT_TRUE(keys[1]->hovering());
    // Entering starts exactly one pending hover mark, stamped with the time passed in. Leaving
    // adds none.
    ASSERT_EQ(clock.pending().size(), 1u);
    EXPECT_EQ(clock.pending()[0].metric, FrameClock::hoverMetric);
    EXPECT_EQ(clock.pending()[0].start, 1234.5);
    r.hover(step, false, 1235);
    EXPECT_FALSE(keys[1]->hovering());
    EXPECT_EQ(clock.pending().size(), 1u) << "leaving makes no mark";
    clock.frame(1235);
    clock.detach();
    EXPECT_TRUE(PerfRecorder::shared().values("test.hover_views_missing").empty());

    // A row without buttons: no keys to hover.
    m().scan(true);
    // Answering the scan with no items leaves the row without buttons. Each hover call, entering
    // or leaving, then records one missing-views value, which makes two.
    answerScan({});
    loop.advance(0.5);
    ASSERT_NE(m().rowState().kind, StripModel::RowState::Kind::buttons);
    r.hover(0, true, 1);
    r.hover(0, false, 2);
    EXPECT_EQ(PerfRecorder::shared().values("test.hover_views_missing").size(), 2u);
}

TEST_F(PerfRunnerTest, TheSliderIsFoundOnlyWhileTheVolumeIsExpanded) {
    makePanel();
    open();
    PerfTestRunner& r = make();
    EXPECT_EQ(r.sliderFrame(), std::nullopt);
    m().live()->expand(LiveControlKind::volume);
    settleLive();
    // Work queued on the loop runs before the slider is looked for.
    loop.runPending();
    const auto slider = r.sliderFrame();
    ASSERT_TRUE(slider);
    const QWidget& view = controller->view();
    // The slider must lie inside the strip view's rectangle, mapped into window coordinates, and
    // be at least 40 wide.
    const QRect inWindow(view.mapTo(view.window(), QPoint()), view.size());
    EXPECT_TRUE(QRectF(inWindow).contains(*slider));
    EXPECT_GE(slider->width(), 40);
}

TEST_F(PerfRunnerTest, TheOpenCheckWantsTheStripFullyShownAndAtRest) {
    makePanel();
    open();
    PerfTestRunner& r = make();
    // With the strip forced hidden and then shown again, the first check comes while the strip is
    // still showing and records 0. The second comes after half a second at rest and records 1.
    controller->setKeepVisible(true);
    controller->setPerfForceHide(true);
    controller->hide();
    loop.advance(0.5);
    controller->show(false);
    r.checkOpenEnd();
    loop.advance(0.5);
    r.checkOpenEnd();
    EXPECT_EQ(PerfRecorder::shared().values("strip.open.end_fully_visible"),
              (std::vector<double>{0, 1}));
}

TEST_F(PerfRunnerTest, TheReportIsSortedPrettyJsonWithTheDropTraceBesideIt) {
    PerfRecorder& recorder = PerfRecorder::shared();
    recorder.record("press.down_to_visual_ms", 20);
    recorder.record("hover.enter_to_frame_ms", 10);
    // Two slider timestamps half a second apart become a rate of 2 events per second in the
    // report, and the raw series itself is left out.
    recorder.record("slider.event_at", 1.0);
    recorder.record("slider.event_at", 1.5);
    trace.start();
    trace.observe(DropTrace::Activity::afterWaiting);
    trace.step("commit", 2);
    // The turn between afterWaiting and beforeWaiting lasts 5.0 ms. The named commit step takes
    // 2.0 of them, so 3.0 are reported as unnamed.
    now += 0.005;
    trace.observe(DropTrace::Activity::beforeWaiting);
    trace.stop();
    // A value set during the run lets the test see that writing the report clears the store.
    suite->set("appPins", DefaultsValue(std::string("from the run")));

    PerfTestRunner& r = make();
    r.writePerfResults();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(suite->contains("appPins")) << "the run's store is emptied";

    const std::string text = readFile(r.output());
    const auto json = Json::parse(text);
    ASSERT_TRUE(json) << text;
    std::vector<std::string> keys;
    for (const auto& [key, value] : json->items()) {
        keys.push_back(key);
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    for (const char* name : {"hover.enter_to_frame_ms", "main.stall_ms", "main.stall_ms.press",
                             "press.down_to_visual_ms", "slider.events_per_s"}) {
        EXPECT_TRUE(json->contains(name)) << name;
    }
    EXPECT_FALSE(json->contains("slider.event_at"));
    EXPECT_EQ(text.find('{'), 0u);
    // The report is pretty-printed with a two-space indent, and each summary's keys are sorted, so
    // "max" comes first.
    EXPECT_NE(text.find("\n  \"hover.enter_to_frame_ms\": {\n    \"max\": 10"), std::string::npos)
        << text;
    EXPECT_EQ(PerfSummary::fromJson(json->at("main.stall_ms")), (PerfSummary{0, 0, 0, 0}));
    EXPECT_EQ(PerfSummary::fromJson(json->at("slider.events_per_s")), (PerfSummary{2, 2, 2, 1}));
    const std::string drop = readFile(r.output() + ".drop.txt");
    EXPECT_EQ(drop, "turn 5.0 ms (unnamed 3.0): commit 2.0");

    // A second write does nothing, so the run is not ended twice.
    r.writePerfResults();
    EXPECT_EQ(terminated, 1) << "written once";
}

TEST_F(PerfRunnerTest, WithoutTracedTurnsAnOlderDropFileStays) {
    const std::string output = folder.file("report.json");
    {
        std::ofstream old(output + ".drop.txt");
        old << "from an earlier run";
    }
    // With no traced turns, the drop file left from an earlier run is not touched.
    make(output).writePerfResults();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(std::filesystem::exists(output));
    EXPECT_EQ(readFile(output + ".drop.txt"), "from an earlier run");
}

TEST_F(PerfRunnerTest, AReportThatCannotBeWrittenSaysSoAndTheRunStillEnds) {
    suite->set("appPins", DefaultsValue(std::string("from the run")));
    // The runner does not create the missing folder. It reports the failure, ends with status 1
    // and still empties the store.
    make(folder.file("missing/report.json")).writePerfResults();
    EXPECT_EQ(errors, std::vector<std::string>{"perftest: could not write output"});
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(status, 1) << "a run without its report fails";
    EXPECT_FALSE(suite->contains("appPins"));
}

}  // namespace
}  // namespace vz::test
