// The hand-over of a drop alone, over the strip model's row, a stand-in overlay and a stand-in
// arranger that records the commits and steps; the manual loop's timers pace its frames.
#include "app/StripArrangerHandOver.hpp"

#include <gtest/gtest.h>

#include "tests/app/FakeArrangerOverlay.hpp"
#include "tests/app/StripPanelFixture.hpp"

namespace vz::test {
namespace {

// One display frame at sixty frames a second; each advance by it runs one hand-over tick.
constexpr double handOverFrame = 1.0 / 60;

// The fixture is the hand-over's host: it answers the commit and the undo questions, gives the
// current row's IDs, and records each step name and the finish.
struct StripArrangerHandOverTest : StripPanelTest, StripArrangerHandOver::Host {
    FakeOverlay fake;
    StripArrangerOverlay* overlay = &fake;
    // Starts true, as after a lift; the hand-over clears it once the row may show again.
    Published<bool> lifting{true};
    MotionGeneration generation;
    std::unique_ptr<StripArrangerHandOver> handOver;
    int commits = 0;
    bool commitWorks = true;
    bool kept = false;
    int shownKept = 0;
    int finished = 0;
    std::vector<std::string> steps;

    // Counts each commit and returns commitWorks, so a test can make the commit fail.
    bool commitPending() override {
        ++commits;
        return commitWorks;
    }
    bool keepsUndo() const override { return kept; }
    void showKeptUndo() override { ++shownKept; }
    // The model's button IDs in row order at the moment of asking, for comparison with what the
    // hand-over expects.
    std::vector<std::string> buttonIDs() const override {
        std::vector<std::string> ids;
        for (const ArrangeSlot& slot : shared->arrangementSlots()) {
            ids.push_back(slot.buttonID);
        }
        return ids;
    }
    void handOverStep(const std::string& name, double) override { steps.push_back(name); }
    void handOverFinished() override { ++finished; }

    StripArrangerHandOverTest() {
        shared = std::make_shared<StripModel>(panelDependencies());
        m().setVisible(true);
        Items items = editorItems();
        items.resize(4);
        answerScan(items);
        handOver = std::make_unique<StripArrangerHandOver>(m(), loop, loop, overlay, lifting,
                                                           generation, *this);
        // Marks the overlay as active, as if a lift had begun it.
        fake.active = true;
    }
    // Destroys the hand-over while the counters and steps it reports into still exist; members
    // declared after it would otherwise be destroyed first.
    ~StripArrangerHandOverTest() override { handOver.reset(); }

    // Capped at 100 frames so a hand-over that never ends fails the checks instead of looping
    // forever.
    int framesUntilFinished() {
        int frames = 0;
        while (handOver->isRunning() && frames < 100) {
            loop.advance(handOverFrame);
            ++frames;
        }
        return frames;
    }
};

TEST_F(StripArrangerHandOverTest, AMoveCommitsWhileTheFaceFliesThenTheRowTheOverlayAndTheToast) {
    kept = true;
    // The fourth argument, -70, is handed to the overlay as the landing offset.
    handOver->start(true, false, buttonIDs(), -70, 60);
    EXPECT_EQ(fake.landing, -70);
    EXPECT_TRUE(handOver->isTicking());
    loop.advance(handOverFrame);
    EXPECT_EQ(commits, 1) << "on the first frame, while the face still flies";
    // The rebuilt row may not animate until a time that is still in the future.
    EXPECT_GT(m().rowAnimationAllowedAfter, loop.monotonic()) << "the rebuilt row keeps still";
    loop.advance(handOverFrame * 5);
    EXPECT_TRUE(lifting.get()) << "the row waits for the motion's end";

    // Ends the overlay's motion, which is what the row waits for.
    fake.endMotion();
    framesUntilFinished();
    // The steps come in this fixed order: commit, unhide, overlay_end, then the toast.
    EXPECT_EQ(steps, (std::vector<std::string>{"commit", "unhide", "overlay_end", "toast"}));
    EXPECT_FALSE(lifting.get());
    EXPECT_EQ(fake.finished, 1);
    EXPECT_EQ(shownKept, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(handOver->isTicking());
}

TEST_F(StripArrangerHandOverTest, ARemovalWaitsForTheFadeAndAnOlderGesturesFramesDoNothing) {
    std::vector<std::string> expected = buttonIDs();
    // The expected row without the button at index 1, as a removal leaves it.
    expected.erase(expected.begin() + 1);
    // The second flag marks a removal, which the overlay sees as removing.
    handOver->start(true, true, expected, 0, 60);
    EXPECT_TRUE(fake.removing);
    loop.advance(handOverFrame * 10);
    EXPECT_EQ(commits, 0) << "nothing changes before the face has faded";
    fake.endMotion();
    loop.advance(handOverFrame);
    EXPECT_EQ(commits, 1);

    // The drop went stale: the row it waits for is the one there is.
    commitWorks = false;
    // With the commit failing, the hand-over takes the row as it actually is as what it expects.
    handOver->start(true, false, expected, 0, 60);
    loop.advance(handOverFrame);
    EXPECT_EQ(handOver->expected(), buttonIDs());

    // A newer gesture: this hand-over's frames and motion end do nothing.
    const int before = commits;
    handOver->start(true, false, buttonIDs(), 0, 60);
    // Moving to a newer gesture makes this hand-over's later frames and motion end stale.
    generation.next();
    fake.endMotion();
    loop.advance(handOverFrame * 50);
    EXPECT_EQ(commits, before);
    EXPECT_TRUE(handOver->isRunning());
    // Only an explicit stop ends the stale hand-over, and stopping reports no finish.
    handOver->stop();
    EXPECT_FALSE(handOver->isRunning());
    EXPECT_FALSE(handOver->isTicking());
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace vz::test
