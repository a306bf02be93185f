/*
 * Drives DropHandOver one frame at a time. frame() returns the single action for that frame, given
 * a callback saying whether the dropped row is ready; committed() and motionEnded() are the
 * caller's reports that move it on. With the first flag true the commit comes at once when the
 * second flag is set, or after the motion otherwise. With the first flag false it never comes.
 * After the motion come unhide and remove overlay, then the toast only if committed() was given
 * true, then finished.
 */
#include <gtest/gtest.h>

#include "core/editing/DropHandOver.hpp"

namespace vz {
namespace {

using Action = DropHandOver::Action;

TEST(DropHandOver, AMoveCommitsAtOnceAndShowsTheToastLast) {
    DropHandOver handOver(true, true);
    int asked = 0;
    bool ready = false;
    const auto rowReady = [&] {
        ++asked;
        return ready;
    };
    EXPECT_EQ(handOver.frame(rowReady), Action::commit);
    EXPECT_EQ(handOver.frame(rowReady), Action::commit);  // until the caller reports it
    handOver.committed(true);
    EXPECT_FALSE(handOver.needsCommit());
    EXPECT_EQ(handOver.frame(rowReady), Action::none);
    // Readiness is not asked until the motion has ended, and once it returns true it is not asked
    // again.
    EXPECT_EQ(asked, 0);
    handOver.motionEnded();
    ready = true;
    EXPECT_EQ(handOver.frame(rowReady), Action::unhide);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(handOver.isFinished());
    EXPECT_EQ(handOver.frame(rowReady), Action::removeOverlay);
    EXPECT_FALSE(handOver.isFinished());
    EXPECT_EQ(handOver.frame(rowReady), Action::showToast);
    EXPECT_TRUE(handOver.isFinished());
    EXPECT_EQ(handOver.frame(rowReady), Action::finished);
    EXPECT_EQ(handOver.frame(rowReady), Action::finished);
    EXPECT_EQ(asked, 1);
}

TEST(DropHandOver, ARemovalCommitsAfterTheMotion) {
    DropHandOver handOver(true, false);
    const auto ready = [] { return true; };
    EXPECT_EQ(handOver.frame(ready), Action::none);
    EXPECT_EQ(handOver.frame(ready), Action::none);
    handOver.motionEnded();
    EXPECT_EQ(handOver.frame(ready), Action::commit);
    // committed(false) leaves out the toast step.
    handOver.committed(false);
    EXPECT_EQ(handOver.frame(ready), Action::unhide);
    EXPECT_EQ(handOver.frame(ready), Action::removeOverlay);
    EXPECT_EQ(handOver.frame(ready), Action::finished);
    EXPECT_TRUE(handOver.isFinished());
}

TEST(DropHandOver, ADragWithoutAChangeNeverCommits) {
    DropHandOver handOver(false, true);
    const auto ready = [] { return true; };
    EXPECT_EQ(handOver.frame(ready), Action::none);
    handOver.motionEnded();
    EXPECT_EQ(handOver.frame(ready), Action::unhide);
    EXPECT_EQ(handOver.frame(ready), Action::removeOverlay);
    EXPECT_EQ(handOver.frame(ready), Action::finished);
}

TEST(DropHandOver, ARowThatNeverBecomesReadyIsShownOnThe37thFrame) {
    DropHandOver handOver(true, true);
    const auto never = [] { return false; };
    EXPECT_EQ(handOver.frame(never), Action::commit);
    handOver.committed(true);
    handOver.motionEnded();
    // After rowWaitFrames frames of none the wait count reads 0, and the next frame unhides
    // without the row.
    for (int i = 0; i < DropHandOver::rowWaitFrames; ++i) {
        EXPECT_EQ(handOver.frame(never), Action::none) << i;
    }
    EXPECT_EQ(handOver.phase(), DropHandOver::Phase::waitingForRow(0));
    EXPECT_EQ(handOver.frame(never), Action::unhide);
    EXPECT_EQ(handOver.frame(never), Action::removeOverlay);
    EXPECT_EQ(handOver.frame(never), Action::showToast);
}

}  // namespace
}  // namespace vz
