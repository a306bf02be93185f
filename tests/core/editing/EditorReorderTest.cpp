// The editor's reorder controller driven by a small stand-in for the editor's stage: four places
// 80 points wide, 6 apart, on a stage at (100, 100) in the editor's coordinates.

#include <gtest/gtest.h>

#include "core/base/ManualLoop.hpp"
#include "core/editing/EditorReorder.hpp"
#include "platform/sim/SimHapticPerformer.hpp"
#include "platform/sim/SimLocalKeyMonitor.hpp"

namespace vz {
namespace {

using GesturePhase = ReorderGesture::Phase;
using LayoutOutcome = ReorderLayout::Outcome;

// The resign test runs once with each id and expects the same settling for both.
constexpr LocalKeyMonitor::WindowID editorWindow = 7;
constexpr LocalKeyMonitor::WindowID otherWindow = 12;

// Places start at x = 10 + 86 i, so their centres sit at x 50, 136, 222 and 308 and at y 20,
// inside a stage frame 400 by 40.
struct Stage {
    std::vector<UUID> ids{UUID::random(), UUID::random(), UUID::random(), UUID::random()};
    std::vector<Rect> frames;
    Rect frame{100, 100, 400, 40};
    Stage() {
        for (int i = 0; i < 4; ++i) {
            frames.emplace_back(10 + i * 86, 4, 80, 32);
        }
    }
    // The pointer over place `index` moved by (dx, dy), in the editor's coordinates.
    Point pointer(int index, double dx, double dy) const {
        const Rect& f = frames[static_cast<std::size_t>(index)];
        // Stage coordinates plus the stage origin: pointer(0, 180, 0) is (100 + 50 + 180, 100 +
        // 20) = (330, 120).
        return {frame.x + f.midX() + dx, frame.y + f.midY() + dy};
    }
};

struct EditorReorderTest : ::testing::Test {
    ManualLoop loop;
    SimLocalKeyMonitor keys;
    std::shared_ptr<SimHapticPerformer> haptics = std::make_shared<SimHapticPerformer>();
    // Read through the lambda on each call, so setting it before the first drag takes effect.
    bool reduce = false;
    // Held by pointer so a test can destroy the controller in the middle of a landing.
    std::unique_ptr<EditorReorder> reorder = std::make_unique<EditorReorder>(
        loop, keys, [this] { return reduce; }, haptics);
    Stage stage;
    std::vector<LayoutOutcome> commits;

    EditorReorder& r() { return *reorder; }
    void drag(int index, double dx, double dy = 0) {
        // Passes the place's id, its index and index + 1, every frame, the stage frame, the
        // translation and the pointer under the moved place.
        r().dragChanged(stage.ids[static_cast<std::size_t>(index)], index, index + 1, stage.frames,
                        stage.frame, Size{dx, dy}, stage.pointer(index, dx, dy));
    }
    void drop() {
        // Each outcome handed to the drop callback is recorded, so tests can count commits.
        r().drop([this](const LayoutOutcome& outcome) { commits.push_back(outcome); });
    }
    bool press(std::uint16_t code) {
        LocalKeyMonitor::KeyDown key;
        key.keyCode = code;
        // Returns whether the monitor swallowed the key.
        return keys.press(key);
    }
    bool escape() { return press(53); }
};

TEST_F(EditorReorderTest, AMoveCommitsOnceAfterTheLanding) {
    drag(0, 0);
    EXPECT_EQ(r().gesture.get().phase, GesturePhase::dragging);
    EXPECT_EQ(r().id.get(), stage.ids[0]);
    EXPECT_EQ(r().number, 1);
    // start is the place's frame moved by the stage origin: (10 + 100, 4 + 100).
    EXPECT_EQ(r().start, Rect(110, 104, 80, 32));
    EXPECT_TRUE(r().monitorsEscape());
    EXPECT_TRUE(r().observesResign());
    EXPECT_TRUE(r().isLifted(stage.ids[0], false));

    drag(0, 180);
    ASSERT_TRUE(r().layout.get());
    EXPECT_EQ(r().layout.get()->target, 2);
    EXPECT_FALSE(haptics->performed.empty()) << "the target changed";
    // Dragged 180 points to target 2, place 0 has passed place 1, which shifts back one slot of 80
    // + 6 points.
    EXPECT_EQ(r().offset(1), -86) << "the places passed make room";

    drop();
    EXPECT_EQ(r().gesture.get().phase, GesturePhase::settling);
    EXPECT_EQ(r().translation.get().width, r().layout.get()->landingOffset());
    EXPECT_TRUE(commits.empty()) << "not before the landing";
    loop.advance(1);
    // The commit names 3 as the destination although the layout target was 2.
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0], LayoutOutcome::move(0, 3));
    EXPECT_EQ(r().gesture.get().phase, GesturePhase::idle);
    EXPECT_FALSE(r().layout.get());
    EXPECT_FALSE(r().monitorsEscape());
    EXPECT_FALSE(r().observesResign());
    loop.advance(1);
    EXPECT_EQ(commits.size(), 1u) << "exactly once";
}

TEST_F(EditorReorderTest, EscapeIsSwallowedAndSettlesThePlaceBackWithoutACommit) {
    drag(1, 0);
    drag(1, 100);
    EXPECT_TRUE(escape()) << "swallowed";
    EXPECT_EQ(r().gesture.get().phase, GesturePhase::settling);
    EXPECT_TRUE(r().gesture.get().cancelled);
    EXPECT_EQ(r().layout.get()->target, 1) << "back to its own place";
    EXPECT_EQ(haptics->performed.back(), HapticPerformer::Pattern::alignment);

    drag(1, 200);  // the rest of the drag does nothing
    EXPECT_EQ(r().layout.get()->target, 1);
    EXPECT_TRUE(escape()) << "swallowed during the landing too";
    EXPECT_FALSE(press(0)) << "other keys pass";
    drop();
    loop.advance(1);
    EXPECT_TRUE(commits.empty());
    EXPECT_EQ(r().gesture.get().phase, GesturePhase::idle);
    EXPECT_FALSE(escape()) << "the monitor is gone with the drag";
}

TEST_F(EditorReorderTest, AnyWindowLosingFocusSettlesThePlaceBack) {
    // The editor's own window, then another window of the program (a panel, the strip).
    for (const LocalKeyMonitor::WindowID window : {editorWindow, otherWindow}) {
        SCOPED_TRACE(window);
        commits.clear();
        drag(2, 0);
        drag(2, -90);
        ASSERT_EQ(r().gesture.get().phase, GesturePhase::dragging);
        // Losing focus settles without marking the gesture cancelled, yet nothing is committed on
        // the drop.
        keys.resignKey(window);
        EXPECT_EQ(r().gesture.get().phase, GesturePhase::settling);
        EXPECT_FALSE(r().gesture.get().cancelled);
        drop();
        loop.advance(1);
        EXPECT_TRUE(commits.empty());
        EXPECT_EQ(r().gesture.get().phase, GesturePhase::idle);
        EXPECT_FALSE(r().observesResign()) << "the observer goes with the drag";
    }
}

TEST_F(EditorReorderTest, PulledOffTheStageThePlaceIsRemovedAfterTheFade) {
    // The place's centre is 20 points above the stage's bottom edge.
    drag(3, 0);
    // The pointer is 30 points past the bottom edge at dy 50, 20 at dy 40 and 10 at dy 30, so the
    // band stays at 20 and clears below 16.
    drag(3, 0, 50);
    EXPECT_TRUE(r().showsRemoveBand());
    drag(3, 0, 40);
    EXPECT_TRUE(r().showsRemoveBand()) << "20 points away keeps it";
    drag(3, 0, 30);
    EXPECT_FALSE(r().showsRemoveBand()) << "closer than 16 points it comes back";
    drag(3, 0, 50);
    drop();
    EXPECT_EQ(r().gesture.get().phase, GesturePhase::removing);
    EXPECT_TRUE(r().showsRemoveBand());
    // The fade ends between 0.19 and 0.21 seconds after the drop.
    loop.advance(0.19);
    EXPECT_TRUE(commits.empty());
    loop.advance(0.02);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0], LayoutOutcome::remove(3));
}

TEST_F(EditorReorderTest, CancelDuringTheLandingCommitsAtOnceAndTheLateEndDoesNothing) {
    drag(0, 0);
    drag(0, 180);
    drop();
    // Cancelling during the landing commits at once instead of waiting for the loop.
    r().cancel();
    ASSERT_EQ(commits.size(), 1u);
    drag(1, 0);  // a new drag begins
    loop.advance(1);
    EXPECT_EQ(commits.size(), 1u);
    EXPECT_EQ(r().gesture.get().phase, GesturePhase::dragging)
        << "the old landing's end left it alone";
}

TEST_F(EditorReorderTest, UnderReduceMotionTheLandingIsNotAnimatedAndThePlaceIsNotLifted) {
    reduce = true;
    drag(0, 0);
    EXPECT_EQ(r().animation, DesignTokens::Curve::instant()) << "no lift spring";
    drag(0, 180);
    drop();
    // Without the landing animation the place stays at its release translation of 180.
    EXPECT_EQ(r().translation.get().width, 180) << "left where it was released";
    EXPECT_FALSE(r().isLifted(stage.ids[0], true));
    EXPECT_TRUE(r().isLifted(stage.ids[0], false));
}

TEST_F(EditorReorderTest, AnIncomingPayloadPublishesOnlyWhenItsTargetChanges) {
    // updateIncoming returns the target index. The subscription starts after this first call, so
    // only later target changes are counted: x 8 keeps target 0, and x 200 moves it to 2.
    EXPECT_EQ(r().updateIncoming(5, stage.frames), 0);
    EXPECT_TRUE(haptics->performed.empty()) << "no haptic on appearing";
    int published = 0;
    auto subscription =
        r().incoming.subscribe([&](const std::optional<ReorderLayout>&) { ++published; });
    EXPECT_EQ(r().updateIncoming(8, stage.frames), 0);
    EXPECT_EQ(published, 0);
    EXPECT_EQ(r().updateIncoming(200, stage.frames), 2);
    EXPECT_EQ(published, 1);
    // One haptic for the one change of target.
    EXPECT_EQ(haptics->performed.size(), 1u);
    EXPECT_GT(r().offset(2), 0) << "room for the payload";
    r().endIncoming(false);
    EXPECT_FALSE(r().incoming.get());
    EXPECT_EQ(r().offset(2), 0);
}

TEST_F(EditorReorderTest, DestroyedMidLiftItLeavesNoMonitorBehind) {
    drag(0, 0);
    ASSERT_EQ(keys.monitorCount(), 1u);
    ASSERT_EQ(keys.observerCount(), 1u);
    drag(0, 180);
    drop();
    // Destroying the controller mid-landing removes the key monitor and resign observer, and its
    // pending landing never commits.
    reorder.reset();
    EXPECT_EQ(keys.monitorCount(), 0u);
    EXPECT_EQ(keys.observerCount(), 0u);
    EXPECT_FALSE(escape()) << "Escape reaches the program again";
    loop.advance(1);
    EXPECT_TRUE(commits.empty());
}

}  // namespace
}  // namespace vz
