/*
 * Exercises PressFeedback, the per-press state behind a key's pressed look and its success or
 * failure flash, and the board that spreads that state over keys by id. begin returns a token one
 * higher than the last and enters pressed. finish and cancel act only when given the current
 * token. tick ends a flash once its time is reached, and visiblePhase hides the pressed look on
 * its own after a while. Times are plain seconds; the clock test takes them from a ManualLoop's
 * monotonic clock. PressFlashBoard keeps one shared state object per id and lets at most one of
 * them be non-idle.
 */
#include "core/panel/PressFeedback.hpp"

#include <gtest/gtest.h>

#include "core/base/ManualLoop.hpp"
#include "core/panel/PressFlashBoard.hpp"

namespace vz {
namespace {

using PressOutcome = PressFeedback::Outcome;

// These holds are the flash lengths: flashEnds is the answer time plus 0.25 for success or 0.3 for
// failure, while idle and pressed have none.
TEST(PressPhase, HoldDurations) {
    EXPECT_EQ(PressPhase(PressPhase::idle).holdDuration(), std::nullopt);
    EXPECT_EQ(PressPhase(PressPhase::pressed).holdDuration(), std::nullopt);
    EXPECT_EQ(PressPhase(PressPhase::success).holdDuration(), 0.25);
    EXPECT_EQ(PressPhase(PressPhase::failure).holdDuration(), 0.3);
}

TEST(PressFeedback, TokensIgnoreAnswersForOlderPresses) {
    PressFeedback feedback;
    EXPECT_EQ(feedback, PressFeedback());
    const auto first = feedback.begin(0);
    const auto second = feedback.begin(0.1);
    EXPECT_EQ(second, first + 1);
    // The first press's answer arrives after the second press began, so its token is stale and the
    // state still shows the second press, started at 0.1.
    feedback.finish(first, true, 0.2);
    EXPECT_EQ(feedback.phase, PressPhase::pressed);
    EXPECT_EQ(feedback.phaseStarted, 0.1);

    // After a cancel the press is no longer pressed: a late answer changes nothing.
    feedback.cancel(second);
    EXPECT_EQ(feedback.phase, PressPhase::idle);
    // The whole state is copied so that the equality checks below prove nothing at all changed,
    // not only the phase.
    const PressFeedback cancelled = feedback;
    feedback.finish(second, PressOutcome::done, 0.3);
    EXPECT_EQ(feedback, cancelled);
    feedback.cancel(first);  // another token: nothing
    EXPECT_EQ(feedback, cancelled);
}

TEST(PressFeedback, Outcomes) {
    PressFeedback feedback;
    auto token = feedback.begin(0);
    // An unconfirmed answer shows no flash but still moves phaseStarted to the answer time, 0.05.
    feedback.finish(token, PressOutcome::unconfirmed, 0.05);
    EXPECT_EQ(feedback.phase, PressPhase::idle);
    EXPECT_EQ(feedback.phaseStarted, 0.05);
    EXPECT_EQ(feedback.flashEnds(), std::nullopt);

    token = feedback.begin(1);
    feedback.finish(token, PressOutcome::failed, 1.1);
    EXPECT_EQ(feedback.phase, PressPhase::failure);
    EXPECT_EQ(feedback.flashEnds(), 1.1 + 0.3);

    token = feedback.begin(2);  // a press during a flash replaces it
    EXPECT_EQ(feedback.phase, PressPhase::pressed);
    // The new press drops the running failure flash; its held look ends at 2.4, the press time 2
    // plus 0.4.
    EXPECT_EQ(feedback.heldEnds(), 2.4);
    // finish also takes a Boolean, and false gives the failure flash.
    feedback.finish(token, false, 2.1);
    EXPECT_EQ(feedback.phase, PressPhase::failure);
}

TEST(PressFeedback, PressedLookEndsAt399Milliseconds) {
    PressFeedback feedback;
    feedback.begin(0);
    EXPECT_EQ(feedback.visiblePhase(0), PressPhase::pressed);
    EXPECT_EQ(feedback.visiblePhase(0.398), PressPhase::pressed);
    // visiblePhase works the look out from the time alone: at 0.399 it shows idle while the stored
    // phase stays pressed.
    EXPECT_EQ(feedback.visiblePhase(0.399), PressPhase::idle);
    EXPECT_EQ(feedback.phase, PressPhase::pressed);
    // A tick while pressed, however late, changes nothing.
    EXPECT_FALSE(feedback.tick(100));
    EXPECT_EQ(feedback.phase, PressPhase::pressed);
    // A late answer still flashes, for its full time from the answer.
    feedback.finish(feedback.token, true, 2);
    EXPECT_EQ(feedback.visiblePhase(2), PressPhase::success);
    EXPECT_EQ(feedback.flashEnds(), 2.25);
    EXPECT_EQ(feedback.heldEnds(), std::nullopt);
}

TEST(PressFeedback, FlashEndsOnTheTickAtItsEnd) {
    PressFeedback feedback;
    const auto token = feedback.begin(0);
    feedback.finish(token, true, 0.5);
    // 0.749 is just short of the flash end 0.5 + 0.25, so the tick reports no change.
    EXPECT_FALSE(feedback.tick(0.749));
    EXPECT_EQ(feedback.phase, PressPhase::success);
    // A tick at exactly flashEnds ends the flash and returns true; phaseStarted keeps the answer
    // time 0.5 rather than the tick time.
    EXPECT_TRUE(feedback.tick(*feedback.flashEnds()));
    EXPECT_EQ(feedback.phase, PressPhase::idle);
    EXPECT_EQ(feedback.phaseStarted, 0.5);
    EXPECT_FALSE(feedback.tick(1));

    // Cancelling with the current token ends a flash at once.
    feedback.finish(feedback.begin(2), true, 2.1);
    feedback.cancel(feedback.token);
    EXPECT_EQ(feedback.visiblePhase(2.1), PressPhase::idle);
}

// On the monotonic clock a wall clock set back during a flash does not leave the key flashing.
TEST(PressFeedback, WallClockSetBackDoesNotStallTheFlash) {
    // ManualLoop keeps a wall clock (now, setWallClock) apart from the monotonic clock that
    // advance moves. Only monotonic times reach the feedback, so moving the wall clock back an
    // hour leaves the answer at +0.1 and the flash end at +0.35, which advance(0.25) reaches
    // exactly.
    ManualLoop loop;
    PressFeedback feedback;
    const auto token = feedback.begin(loop.monotonic());
    loop.advance(0.1);
    feedback.finish(token, true, loop.monotonic());
    loop.setWallClock(loop.now() - 3600);
    loop.advance(0.25);
    EXPECT_TRUE(feedback.tick(loop.monotonic()));

    // A press held over a clock change still ends its pressed look on time.
    feedback.begin(loop.monotonic());
    loop.setWallClock(loop.now() - 3600);
    loop.advance(0.4);
    // The press made at monotonic time m shows idle at m + 0.4, whatever the wall clock did
    // meanwhile.
    EXPECT_EQ(feedback.visiblePhase(loop.monotonic()), PressPhase::idle);
}

// state returns the same object for an id on each call. Showing a phase on one key sets any other
// non-idle key back to idle, and each real change notifies that key's subscribers once.
TEST(PressFlashBoard, AtMostOneKeyFlashes) {
    PressFlashBoard board;
    const auto a = board.state("A");
    EXPECT_EQ(board.state("A"), a);  // the identical object
    board.show(PressPhase::pressed, std::string("B"));
    const auto b = board.state("B");
    EXPECT_EQ(b->phase(), PressPhase::pressed);

    int aChanges = 0;
    int bChanges = 0;
    auto watchA = a->subscribe([&](const PressPhase&) { ++aChanges; });
    auto watchB = b->subscribe([&](const PressPhase&) { ++bChanges; });
    board.show(PressPhase::success, std::string("A"));
    EXPECT_EQ(a->phase(), PressPhase::success);
    EXPECT_EQ(b->phase(), PressPhase::idle);
    board.show(PressPhase::success, std::string("A"));  // unchanged: no notice
    EXPECT_EQ(aChanges, 1);
    EXPECT_EQ(bChanges, 1);

    // show with no id resets the flashing key without making a state, so the count stays at the
    // two made for A and B.
    board.show(PressPhase::idle, std::nullopt);
    EXPECT_EQ(a->phase(), PressPhase::idle);
    EXPECT_EQ(board.count(), 2u);  // no state was made
    EXPECT_EQ(bChanges, 1);        // already idle: untouched
}

// keep drops every state whose id is not listed. A dropped id asked for again gets a fresh idle
// state, not its old failure.
TEST(PressFlashBoard, KeepOnlyTheRowsIds) {
    PressFlashBoard board;
    board.show(PressPhase::failure, std::string("A"));
    board.state("B");
    board.keep({"B"});
    EXPECT_FALSE(board.contains("A"));
    EXPECT_TRUE(board.contains("B"));
    board.keep({});
    EXPECT_EQ(board.count(), 0u);
    EXPECT_EQ(board.state("A")->phase(), PressPhase::idle);  // a fresh state

    board.show(PressPhase::pressed, std::string("C"));
    // PressFlashState::idle() stays idle whatever the board is showing.
    EXPECT_EQ(PressFlashState::idle().phase(), PressPhase::idle);
}

}  // namespace
}  // namespace vz

namespace vz {
namespace {

// A pressed result counts as done, and the three failing results all give the failure flash.
// unconfirmed goes back to idle with no flash, as the Outcomes test shows.
TEST(PressFeedback, OutcomeOfAMenuPress) {
    using O = PressFeedback::Outcome;
    const std::pair<PressResult, O> cases[] = {
        {PressResult::pressed, O::done},
        {PressResult::notFound, O::failed},
        {PressResult::disabled, O::failed},
        {PressResult::failed, O::failed},
        {PressResult::unconfirmed, O::unconfirmed},
    };
    for (const auto& [result, outcome] : cases) {
        EXPECT_EQ(PressFeedback::outcome(result), outcome);
    }
}

}  // namespace
}  // namespace vz
