// The live strip's arranger over the strip panel's model, with a fake overlay standing in for the
// button pictures, on the manual loop (whose timers pace the hand-over's frames).

#include <gtest/gtest.h>

#include <map>

#include "StripPanelFixture.hpp"
#include "app/StripArranger.hpp"
#include "platform/sim/SimHapticPerformer.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "tests/app/FakeArrangerOverlay.hpp"

namespace vz::test {
namespace {

constexpr double frame = 1.0 / 60;

// Runs the whole arranger inside a real panel controller, driven by mouse calls, overlay motion
// ends and manual loop time.
struct StripArrangerTest : StripPanelTest {
    FakeOverlay overlay;
    // Records every haptic pattern performed, so the tests can check the last one.
    std::shared_ptr<SimHapticPerformer> haptics = std::make_shared<SimHapticPerformer>();
    std::vector<std::string> steps;

    StripArranger& a() { return controller->arranger(); }

    void SetUp() override {
        auto deps = panelDependencies();
        // The process environment is replaced before the panel is built from these dependencies.
        deps.process = std::make_shared<SimProcessEnvironment>();
        makePanel(std::move(deps));
        // Four of the editor's commands: a row that fits whatever the display's width.
        controller->show(true);
        Items items = editorItems();
        items.resize(4);
        answerScan(items);
        // One second on the loop lets the shown panel take up the scanned items before the
        // arranger is wired.
        loop.advance(1);
        a().overlay = &overlay;
        a().haptics = haptics;
        // One hand-over frame per step of the test.
        a().framesPerSecond = [] { return 60.0; };
        a().onDropStep = [this](const std::string& step) { steps.push_back(step); };
        // The arranger needs key geometry before any press can hit a key.
        reportFrames();
    }
    // Detaches the overlay before the fixture's overlay member is destroyed, so the arranger keeps
    // no pointer to it.
    void TearDown() override { a().overlay = nullptr; }

    // Six keys 64 points wide, 6 apart, from x = 10.
    static Rect keyFrame(int i) { return Rect(10 + i * 70, 5, 64, 30); }
    // For example key 2's centre is x = 10 + 140 + 32 = 182.
    static Point centre(int i) { return {keyFrame(i).midX(), 20}; }
    void reportFrames() {
        std::map<int, Rect> frames;
        // Reports one frame for each button the row has now, so it must be called again after the
        // row shrinks.
        for (int i = 0; i < static_cast<int>(a().buttonIDs().size()); ++i) {
            frames[i] = keyFrame(i);
        }
        a().rowArrange()->frames(frames);
    }

    // Ctrl-drags key `from` to a point (and a distance from the strip) and lets go.
    void dragAndDrop(int from, Point to, double distance) {
        ASSERT_TRUE(a().mouseDown(centre(from), true));
        // A 5-point step toward the target comes first, then the jump to the target.
        a().mouseDragged({centre(from).x + (to.x > centre(from).x ? 5 : -5), 20}, 0);
        a().mouseDragged(to, distance);
        a().mouseUp(to);
    }
    // Runs display frames until the hand-over is over (or a limit).
    int framesUntilSettled(int limit = 100) {
        int frames = 0;
        // Capped at `limit` frames so a hand-over that never settles cannot hang the test.
        while (a().isSettling() && frames < limit) {
            loop.advance(frame);
            ++frames;
        }
        return frames;
    }
};

TEST_F(StripArrangerTest, AMoveCommitsDuringTheLandingAndTheToastFollowsTheRebuiltRow) {
    const auto before = a().buttonIDs();
    ASSERT_GE(before.size(), 3u);
    // The drop point is x = 22, left of key 0's centre at 42, with distance 0 so it stays on the
    // strip.
    dragAndDrop(2, {centre(0).x - 20, 20}, 0);
    EXPECT_EQ(overlay.begun, 1);
    EXPECT_TRUE(a().lifting.get()) << "the row hides while the faces move";
    ASSERT_TRUE(overlay.landing.has_value());
    EXPECT_TRUE(a().isSettling());
    // There is no undo offer yet, because nothing has been committed.
    EXPECT_FALSE(a().toast.undo.get());

    // The first frame commits while the face still flies. (The first button is in a group of
    // its own, so the third lands second.)
    loop.advance(frame);
    // The first button stays first because it is in its own group, so the third lands second and
    // the second shifts to third.
    const std::vector<std::string> expected{before[0], before[2], before[1]};
    auto ids = a().buttonIDs();
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 3), expected);
    EXPECT_TRUE(a().lifting.get()) << "the row stays hidden until the motion ends";
    EXPECT_FALSE(a().toast.undo.get()) << "the toast waits for the hand-over's end";
    // The committed change's undo is kept back until the hand-over ends.
    ASSERT_TRUE(a().heldUndo());

    overlay.endMotion();
    framesUntilSettled();
    EXPECT_FALSE(a().lifting.get());
    EXPECT_EQ(overlay.finished, 1);
    ASSERT_TRUE(a().toast.undo.get());
    EXPECT_TRUE(a().toast.text.get().starts_with("Moved \u201C")) << a().toast.text.get();
    EXPECT_FALSE(a().handOverTicking()) << "no frames once it is over";
    EXPECT_EQ(steps.front(), "outcome.move");
    EXPECT_NE(std::find(steps.begin(), steps.end(), "stored"), steps.end());
    // A completed move ends with a levelChange haptic.
    EXPECT_EQ(haptics->performed.back(), HapticPerformer::Pattern::levelChange);

    // Undo puts the row back as it was, and the offer goes.
    a().undo();
    // Lets the undo's store change reach the row before it is compared.
    loop.runPending();
    EXPECT_EQ(a().buttonIDs(), before);
    EXPECT_FALSE(a().toast.undo.get());
}

TEST_F(StripArrangerTest, ARemovalShowsTheHintAndCommitsOnlyAfterTheFade) {
    const auto before = a().buttonIDs();
    ASSERT_TRUE(a().mouseDown(centre(1), true));
    // Thirty points from the strip enters the removal state; the next steps show it holds at 20
    // and leaves at 15.
    a().mouseDragged({centre(1).x, 60}, 30);
    EXPECT_TRUE(a().toast.removeHint.get()) << "30 points away: the removal state";
    a().mouseDragged({centre(1).x, 45}, 20);
    EXPECT_TRUE(a().toast.removeHint.get()) << "20 points keeps it";
    a().mouseDragged({centre(1).x, 40}, 15);
    EXPECT_FALSE(a().toast.removeHint.get()) << "below 16 points it ends";
    // Back out to 30 points, so the release below is a removal.
    a().mouseDragged({centre(1).x, 60}, 30);
    a().mouseUp({centre(1).x, 60});
    EXPECT_TRUE(overlay.removing);
    EXPECT_TRUE(a().toast.removeHint.get()) << "the hint stays during the removal";

    // Ten frames, about a sixth of a second, pass while the overlay's fade has not ended.
    for (int i = 0; i < 10; ++i) {
        loop.advance(frame);
    }
    EXPECT_EQ(a().buttonIDs(), before) << "nothing changes before the face has faded";
    overlay.endMotion();
    framesUntilSettled();
    auto expected = before;
    expected.erase(expected.begin() + 1);
    auto ids = a().buttonIDs();
    // The removed button's ID is gone from the row.
    EXPECT_EQ(std::find(ids.begin(), ids.end(), before[1]), ids.end());
    EXPECT_FALSE(a().toast.removeHint.get());
    ASSERT_TRUE(a().toast.undo.get());
    EXPECT_TRUE(a().toast.text.get().starts_with("Removed \u201C")) << a().toast.text.get();

    a().undo();
    loop.runPending();
    EXPECT_EQ(a().buttonIDs(), before);
}

// Hiding the panel mid-hand-over commits the drop at once, with no undo offer and no gesture state
// left behind.
TEST_F(StripArrangerTest, HidingDuringTheHandOverStoresTheDropWithoutAToast) {
    const auto before = a().buttonIDs();
    ASSERT_TRUE(a().mouseDown(centre(0), true));
    a().mouseDragged({centre(0).x, 60}, 30);
    a().mouseUp({centre(0).x, 60});
    ASSERT_TRUE(a().pending());
    // The panel hides while the removal's fade is still running; the pending run lets the hide
    // finish.
    controller->hide();
    loop.runPending();
    auto ids = a().buttonIDs();
    EXPECT_EQ(std::find(ids.begin(), ids.end(), before[0]), ids.end()) << "the drop is kept";
    EXPECT_FALSE(a().toast.undo.get());
    EXPECT_FALSE(a().heldUndo());
    EXPECT_FALSE(a().lifting.get());
    EXPECT_FALSE(a().isDragging());
    EXPECT_FALSE(a().handOverTicking());
    EXPECT_FALSE(overlay.active);
    // A motion completion of the old gesture does nothing.
    overlay.endMotion();
    // A full second is enough for any stale frame to run, and still no toast appears.
    loop.advance(1);
    EXPECT_FALSE(a().toast.undo.get());
}

TEST_F(StripArrangerTest, ARowThatNeverShowsTheNewOrderIsShownAfter36Frames) {
    const ArrangeStores original = m().rowSources();
    dragAndDrop(2, {centre(0).x - 20, 20}, 0);
    loop.advance(frame);
    ASSERT_NE(m().rowSources(), original) << "committed";
    // Something else puts the row back before the motion ends: it never shows the new order.
    m().replaceStores(original);
    loop.runPending();
    overlay.endMotion();
    // Counts frames until the row stops hiding.
    int frames = 0;
    while (a().lifting.get() && frames < 100) {
        loop.advance(frame);
        ++frames;
    }
    EXPECT_EQ(frames, 37) << "the motion's end, then 36 frames of waiting";
    framesUntilSettled();
    EXPECT_FALSE(a().isSettling());
}

TEST_F(StripArrangerTest, PressesTapsAndEscape) {
    EXPECT_FALSE(a().mouseDown(centre(0), false)) << "a plain click presses the button";
    EXPECT_FALSE(a().isDragging());

    // A Ctrl-click that never moves is taken and changes nothing.
    const auto before = a().buttonIDs();
    ASSERT_TRUE(a().mouseDown(centre(1), true));
    a().mouseUp(centre(1));
    EXPECT_EQ(steps.back(), "outcome.tapped");
    EXPECT_FALSE(a().isDragging());
    EXPECT_EQ(overlay.begun, 0);

    // Escape during a lifted drag flies the face back without a change.
    ASSERT_TRUE(a().mouseDown(centre(1), true));
    // Ninety points right of key 1 lifts its face.
    a().mouseDragged({centre(1).x + 90, 20}, 0);
    ASSERT_TRUE(a().lifting.get());
    a().cancelDrag();
    ASSERT_TRUE(overlay.landing.has_value());
    // A landing of 0 returns the face to where it rested.
    EXPECT_EQ(*overlay.landing, 0);
    EXPECT_TRUE(a().isSettling());
    EXPECT_TRUE(a().mouseDown(centre(0), true)) << "a press while settling is taken";
    a().cancelDrag();  // Escape during the hand-over does nothing
    overlay.endMotion();
    framesUntilSettled();
    EXPECT_EQ(a().buttonIDs(), before);
    EXPECT_FALSE(a().toast.undo.get());
    // The fly back ends with an alignment haptic.
    EXPECT_EQ(haptics->performed.back(), HapticPerformer::Pattern::alignment);
}

TEST_F(StripArrangerTest, WithoutPicturesTheDropCommitsAtOnceWithItsToast) {
    // The overlay refuses to begin, so there is no lift and no hand-over to wait for.
    overlay.canBegin = false;
    const auto before = a().buttonIDs();
    dragAndDrop(2, {centre(0).x - 20, 20}, 0);
    EXPECT_FALSE(a().lifting.get());
    EXPECT_FALSE(a().isSettling());
    EXPECT_NE(a().buttonIDs(), before);
    EXPECT_TRUE(a().toast.undo.get());
    // The undo countdown is already running.
    EXPECT_TRUE(a().undoExpiring());
}

TEST_F(StripArrangerTest, TheOfferHoldsWhileHoveredOrFocusedAndThenGetsAFull5Seconds) {
    dragAndDrop(2, {centre(0).x - 20, 20}, 0);
    loop.advance(frame);
    overlay.endMotion();
    framesUntilSettled();
    ASSERT_TRUE(a().toast.undo.get());
    ASSERT_TRUE(a().toast.holdChanged);
    // Either reason alone holds the offer; the steps below release them one at a time.
    a().toast.holdChanged(ToastHold::Reason::hover, true);
    a().toast.holdChanged(ToastHold::Reason::focus, true);
    // Eight seconds is well past the 5-second countdown.
    loop.advance(8);
    EXPECT_TRUE(a().toast.undo.get()) << "held";
    a().toast.holdChanged(ToastHold::Reason::hover, false);
    loop.advance(8);
    EXPECT_TRUE(a().toast.undo.get()) << "still focused";
    a().toast.holdChanged(ToastHold::Reason::focus, false);
    // After the last hold ends, 4.9 seconds keeps the offer and 5.1 seconds in total ends it.
    loop.advance(4.9);
    EXPECT_TRUE(a().toast.undo.get()) << "a full 5 seconds again";
    loop.advance(0.2);
    EXPECT_FALSE(a().toast.undo.get());
    EXPECT_TRUE(a().toast.text.get().starts_with("Moved")) << "the text stays";
}

TEST_F(StripArrangerTest, TheKeyboardEditModeSelectsMovesRemovesUndoesAndEnds) {
    // Beginning editing selects the first button, and the row shows that selection.
    controller->beginEditing();
    ASSERT_TRUE(a().isEditing());
    const auto before = a().buttonIDs();
    ASSERT_EQ(a().edit.get().selectedID, before[0]);
    EXPECT_EQ(a().rowArrange()->selected, 0);

    a().handle(StripEditKey::right);
    EXPECT_EQ(a().edit.get().selectedID, before[1]);
    a().handle(StripEditKey::moveLeft);
    // Lets the applied move reach the row.
    loop.runPending();
    auto ids = a().buttonIDs();
    EXPECT_EQ(ids[0], before[1]);
    EXPECT_EQ(ids[1], before[0]);
    ASSERT_TRUE(a().toast.undo.get()) << "a keyed move offers its undo at once";

    a().handle(StripEditKey::undo);
    loop.runPending();
    EXPECT_EQ(a().buttonIDs(), before);

    // Removing the selected button moves the selection to a neighbour.
    a().handle(StripEditKey::deleteKey);
    loop.runPending();
    ids = a().buttonIDs();
    EXPECT_EQ(std::find(ids.begin(), ids.end(), before[1]), ids.end());
    ASSERT_TRUE(a().edit.get().selectedID);
    EXPECT_NE(*a().edit.get().selectedID, before[1]);
    EXPECT_TRUE(a().toast.text.get().starts_with("Removed"));

    // A tap in the edit mode selects the tapped button.
    reportFrames();
    // In the edit mode a plain press is taken too.
    ASSERT_TRUE(a().mouseDown(centre(2), false));
    a().mouseUp(centre(2));
    // Index 2 of the row after the removal, not of the original row.
    EXPECT_EQ(a().edit.get().selectedID, a().buttonIDs()[2]);

    a().handle(StripEditKey::done);
    EXPECT_FALSE(a().isEditing());
    EXPECT_FALSE(a().rowArrange()->selected);
}

}  // namespace
}  // namespace vz::test
