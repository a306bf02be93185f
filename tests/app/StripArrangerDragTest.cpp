// The arranger's drag gesture alone, over the strip model's row, a stand-in overlay and a
// stand-in arranger that records the haptics and timings it is told.
#include "app/StripArrangerDrag.hpp"

#include <gtest/gtest.h>

#include "tests/app/FakeArrangerOverlay.hpp"
#include "tests/app/StripPanelFixture.hpp"

namespace vz::test {
namespace {

// The fixture is itself the drag's host: the drag asks it whether the edit mode is on and whether
// motion is reduced, and reports each haptic, lift and dragged frame to it, which it records or
// counts for the checks below.
struct StripArrangerDragTest : StripPanelTest, StripArrangerDrag::Host {
    FakeOverlay fake;
    // The second test sets this pointer to null and then expects no lift, so the drag has to see
    // later changes to this member rather than keep the overlay it first saw.
    StripArrangerOverlay* overlay = &fake;
    ArrangeToast toast;
    Published<bool> lifting{false};
    MotionGeneration generation;
    std::unique_ptr<StripArrangerDrag> drag;
    bool editing = false;
    std::vector<HapticPerformer::Pattern> played;
    int lifts = 0;
    int dragFrames = 0;

    bool isEditing() const override { return editing; }
    // Reduced motion is never asked for here, so each lift takes the full path through the
    // overlay.
    bool motionReduced() const override { return false; }
    void haptic(HapticPerformer::Pattern pattern) override { played.push_back(pattern); }
    void lifted(double) override { ++lifts; }
    void draggedFrame(double) override { ++dragFrames; }

    StripArrangerDragTest() {
        shared = std::make_shared<StripModel>(panelDependencies());
        m().setVisible(true);
        Items items = editorItems();
        // Only four buttons are kept, matching the four key frames reported below.
        items.resize(4);
        answerScan(items);
        drag = std::make_unique<StripArrangerDrag>(m(), overlay, toast, lifting, generation, *this);
        // Four keys 64 points wide, 6 apart, from x = 10.
        std::map<int, Rect> frames;
        for (int i = 0; i < 4; ++i) {
            // Key i spans x from 10 + 70i to 74 + 70i and y from 5 to 35; for example key 1 runs
            // from 80 to 144.
            frames[i] = Rect(10 + i * 70, 5, 64, 30);
        }
        drag->setFrames(frames);
    }
    // For key 1 this gives x = 10 + 70 + 32 = 112, the middle of 80..144, and y = 20, the middle
    // of 5..35.
    static Point centre(int i) { return {10 + i * 70 + 32.0, 20}; }
};

TEST_F(StripArrangerDragTest, APressArmsWithCtrlOrInTheEditModeAndADragLiftsTheButton) {
    // Without Ctrl and outside the edit mode the press returns false, so it stays with the button.
    EXPECT_FALSE(drag->mouseDown(centre(1), false)) << "a plain click presses the button";
    editing = true;
    EXPECT_TRUE(drag->mouseDown(centre(1), false)) << "any press in the edit mode";
    // Clears the armed press so the next press starts a gesture of its own.
    drag->reset();
    editing = false;
    // The keys end at x = 284, so x = 500 lies beside every button.
    EXPECT_TRUE(drag->mouseDown({500, 20}, true)) << "a Ctrl-press beside the buttons is taken";
    EXPECT_EQ(drag->session().phase().kind, StripDragSession::Phase::Kind::ignoring);
    drag->mouseDragged({540, 20}, 0);
    EXPECT_FALSE(lifting.get()) << "and moves nothing";
    drag->reset();

    ASSERT_TRUE(drag->mouseDown(centre(1), true));
    // Two points from the press is under the lift threshold.
    drag->mouseDragged({centre(1).x + 2, 20}, 0);
    EXPECT_FALSE(lifting.get()) << "within the threshold it stays armed";
    // Ninety points right of key 1's centre is x = 202, over key 2 (150..214), well past the
    // threshold.
    drag->mouseDragged({centre(1).x + 90, 20}, 0);
    EXPECT_TRUE(lifting.get());
    EXPECT_EQ(fake.begun, 1);
    EXPECT_EQ(generation.current, 1) << "a lift is a new gesture";
    EXPECT_EQ(lifts, 1);
    EXPECT_EQ(dragFrames, 1);
    EXPECT_EQ(fake.reflows.size(), 1u);

    // Away from the strip: the removal state, with its hint and a haptic for the new target.
    played.clear();
    // y = 60 is 25 points below the keys' bottom edge at 35; the second argument, 30, is the
    // distance from the strip that puts the drag in the removal state.
    drag->mouseDragged({centre(1).x + 90, 60}, 30);
    EXPECT_TRUE(fake.outside.back());
    EXPECT_TRUE(toast.removeHint.get());
    // Exactly one haptic is played for the move into the removal target.
    EXPECT_EQ(played, std::vector<HapticPerformer::Pattern>{HapticPerformer::Pattern::alignment});
    const auto release = drag->mouseUp();
    // The removal names the key that was pressed, not the one under the pointer.
    EXPECT_EQ(release.outcome, StripDragSession::Outcome::remove(1));
    EXPECT_FALSE(drag->isActive());
}

TEST_F(StripArrangerDragTest, ReleasesEndInATapOrAMoveAndEscapeFliesALiftedFaceBack) {
    ASSERT_TRUE(drag->mouseDown(centre(2), true));
    // A press and release with no movement ends as a tap on the pressed key.
    EXPECT_EQ(drag->mouseUp().outcome, StripDragSession::Outcome::tapped(2));

    ASSERT_TRUE(drag->mouseDown(centre(2), true));
    drag->mouseDragged({centre(2).x - 5, 20}, 0);
    // The pointer ends at x = 92, in the left half of key 1 (80..144); the move still reports key
    // 2 as its source.
    drag->mouseDragged({centre(1).x - 20, 20}, 0);
    const auto release = drag->mouseUp();
    EXPECT_EQ(release.outcome.kind, StripDragSession::Outcome::Kind::move);
    EXPECT_EQ(release.outcome.index, 2);
    EXPECT_LT(release.landing, 0) << "the face lands left of where it rested";

    ASSERT_TRUE(drag->mouseDown(centre(1), true));
    drag->mouseDragged({centre(1).x + 90, 60}, 30);
    ASSERT_TRUE(toast.removeHint.get());
    played.clear();
    // Cancel returns true while there is a lifted face to fly back, and plays one alignment
    // haptic.
    EXPECT_TRUE(drag->cancel()) << "the lifted face flies back";
    EXPECT_FALSE(toast.removeHint.get());
    EXPECT_EQ(played, std::vector<HapticPerformer::Pattern>{HapticPerformer::Pattern::alignment});
    EXPECT_FALSE(drag->isActive());

    // Without pictures the gesture still works, but nothing lifts or flies back.
    overlay = nullptr;
    // Clears what the earlier lift left set, so the check below sees only this gesture.
    lifting.set(false);
    ASSERT_TRUE(drag->mouseDown(centre(1), true));
    drag->mouseDragged({centre(1).x + 90, 20}, 0);
    EXPECT_FALSE(lifting.get());
    EXPECT_TRUE(drag->isDragging());
    // With no overlay there is nothing to fly back, so cancel reports false.
    EXPECT_FALSE(drag->cancel());
}

}  // namespace
}  // namespace vz::test
