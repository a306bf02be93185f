/*
 * Exercises SuggestionCenter, which keeps the usage log and suggestion state, publishes the card
 * on screen and takes it down after a wait. A ManualLoop drives time, and saves go through a
 * PersistenceQueue into MemoryDefaults. A simulated screen reader can be switched on. The fixture
 * counts onChanged calls, and storedState flushes the queue first, because queued writes reach the
 * defaults only on flush.
 */
#include <gtest/gtest.h>

#include "core/base/ManualLoop.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/suggestions/Suggester.hpp"
#include "core/suggestions/SuggestionCenter.hpp"
#include "core/suggestions/UsageStore.hpp"
#include "platform/sim/SimScreenReader.hpp"
#include "tests/core/suggestions/UsageFixtures.hpp"

namespace vz {
namespace {

using test::app;
using test::day;
using test::usageItem;

// An offer: a suggestion with no shortcut text.
Suggestion offer(const std::string& title) {
    return Suggestion{UsageItemKey(app, {"Edit", title}), "Pages", 3, std::nullopt, std::nullopt};
}

// A tip carries the shortcut "⌘F". The tests show that showing one records its key in
// state.coached and that Not Now does not snooze it.
Suggestion tip(const std::string& title) {
    return Suggestion{UsageItemKey(app, {"Edit", title}), "Pages", 5, std::nullopt, "⌘F"};
}

class SuggestionCenterTest : public ::testing::Test {
  protected:
    ManualLoop loop;
    MemoryDefaults defaults;
    PersistenceQueue persistence{"test.persist"};
    SimScreenReader screenReader;
    int changes = 0;

    // The loop fills two constructor parameters. enabled decides whether record adds to the log.
    std::unique_ptr<SuggestionCenter> make(bool enabled = true) {
        auto center = std::make_unique<SuggestionCenter>(defaults, persistence, enabled, loop, loop,
                                                         screenReader);
        center->onChanged = [this] { ++changes; };
        return center;
    }
    SuggestState storedState() {
        persistence.flush();
        return UsageStore::loadState(defaults);
    }
};

// One record is current and one is 90 days old. The center drops the old one in memory, but the
// last check shows it does not rewrite the stored log.
TEST_F(SuggestionCenterTest, StartsFromTheStoredValuesWithTheLogPruned) {
    UsageLog log;
    log.records.push_back({app, {"Edit", "Find"}, {}, {}, 1, 1.0, loop.now(), {}, {}});
    log.records.push_back({app, {"Edit", "Old"}, {}, {}, 1, 1.0, loop.now() - 90 * day, {}, {}});
    UsageStore::save(log, defaults);
    SuggestState state;
    state.notNowStreak = 1;
    UsageStore::save(state, defaults);

    auto center = make();
    ASSERT_EQ(center->log.records.size(), 1u);
    EXPECT_EQ(center->state.get(), state);
    EXPECT_EQ(center->card.get(), std::nullopt);
    persistence.flush();
    EXPECT_EQ(UsageStore::loadLog(defaults).records.size(), 2u) << "the pruned log is not written";
}

TEST_F(SuggestionCenterTest, ACardShownAndLeftAloneGoesAfterTwelveSeconds) {
    auto center = make();
    std::vector<bool> published;
    auto subscription =
        center->card.subscribe([&](const auto& card) { published.push_back(card.has_value()); });

    center->show(offer("Find"), loop.now());
    EXPECT_EQ(center->card.get(), offer("Find"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(storedState().shown, std::vector<Date>{loop.now()});

    // At 11.9 seconds the card is still up. The extra 0.1 reaches 12 and hides it, which fires the
    // second change and publishes an empty card.
    loop.advance(11.9);
    EXPECT_TRUE(center->card.get());
    loop.advance(0.1);
    EXPECT_FALSE(center->card.get());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(published, (std::vector<bool>{true, false}));

    // Time is counted on the monotonic clock: setting the wall clock changes nothing.
    center->show(offer("Copy"), loop.now());
    // The wall clock jumps an hour, yet after 11 advanced seconds the 12-second wait has not run
    // out.
    loop.setWallClock(loop.now() + 3600);
    loop.advance(11);
    EXPECT_TRUE(center->card.get());
    // A new card replaces the shown one and restarts the wait.
    center->show(offer("Paste"), loop.now());
    loop.advance(11);
    EXPECT_EQ(center->card.get(), offer("Paste"));
    loop.advance(1);
    EXPECT_FALSE(center->card.get());
}

TEST_F(SuggestionCenterTest, HoldingKeepsACardAndLeavingStartsAFreshWait) {
    auto center = make();
    center->show(offer("Find"), loop.now());
    loop.advance(11);
    // While held the card has no pending expiry, so 19 more seconds (30 in all) leave it up.
    center->setHeld(true);
    EXPECT_FALSE(center->expiring());
    loop.advance(19);
    EXPECT_TRUE(center->card.get());
    // Releasing starts a new full 12-second wait, not the 1 second that was left before holding.
    center->setHeld(false);
    loop.advance(11.9);
    EXPECT_TRUE(center->card.get());
    loop.advance(0.1);
    EXPECT_FALSE(center->card.get());
    EXPECT_FALSE(center->held());

    // With a screen reader running the card stays until answered.
    screenReader.setRunning(true);
    center->show(offer("Copy"), loop.now());
    // 600 seconds pass and the card does not go.
    loop.advance(600);
    EXPECT_TRUE(center->card.get());
    center->dismiss();
    EXPECT_FALSE(center->card.get());
}

TEST_F(SuggestionCenterTest, NotNowSnoozesOffersButNotTips) {
    auto center = make();
    center->show(tip("Find"), loop.now());
    ASSERT_TRUE(center->state->coached);
    // Not Now on a tip adds no snooze and leaves the streak at 0.
    center->notNow(loop.now());
    EXPECT_FALSE(center->card.get());
    EXPECT_TRUE(center->state->snoozed.empty());
    EXPECT_EQ(center->state->notNowStreak, 0);

    center->show(offer("Copy"), loop.now());
    center->notNow(loop.now());
    EXPECT_EQ(storedState().notNowStreak, 1);
    // The second Not Now in a row, a day later, resets the streak to 0. It also pauses suggestions
    // until that day plus 7 (now + 8 days) and leaves both offers snoozed.
    center->show(offer("Paste"), loop.now() + day);
    center->notNow(loop.now() + day);
    const SuggestState saved = storedState();
    EXPECT_EQ(saved.notNowStreak, 0);
    EXPECT_EQ(saved.pausedUntil, loop.now() + 8 * day);
    EXPECT_EQ(saved.snoozed.size(), 2u);
    EXPECT_EQ(saved, center->state.get());

    // With no card up, Not Now, dismiss and recheck must not fire onChanged.
    const int before = changes;
    center->notNow(loop.now());
    center->dismiss();
    center->recheck({false, true, false, false, false});
    EXPECT_EQ(changes, before) << "nothing shown: no change is announced";
}

TEST_F(SuggestionCenterTest, RecheckHidesACardTheGateNoLongerAllows) {
    auto center = make();
    center->show(offer("Find"), loop.now());
    // The first flag alone leaves the card up. Once the second flag is true the card is hidden and
    // its expiry is dropped.
    center->recheck({true, false, false, false, false});
    EXPECT_TRUE(center->card.get());
    center->recheck({true, true, false, false, false});
    EXPECT_FALSE(center->card.get());
    EXPECT_FALSE(center->expiring());
}

TEST_F(SuggestionCenterTest, RecordingNeedsEnabledAndSavesTheLog) {
    auto center = make(false);
    // While disabled, record returns false and the log stays empty, but show still notes the shown
    // date.
    EXPECT_FALSE(center->record(usageItem("Find"), app, UsageSource::strip, loop.now()));
    EXPECT_TRUE(center->log.isEmpty());
    center->show(offer("Find"), loop.now());
    EXPECT_EQ(storedState().shown.size(), 1u) << "cards are still noted while recording is off";

    center->enabled = true;
    EXPECT_TRUE(center->record(usageItem("Find"), app, UsageSource::strip, loop.now()));
    // Window > Minimize is not recordable, so record returns false even when enabled.
    EXPECT_FALSE(
        center->record(usageItem("Minimize", "Window"), app, UsageSource::strip, loop.now()));
    persistence.flush();
    // After a flush the stored log equals the one in memory, so each successful record is queued
    // for saving.
    EXPECT_EQ(UsageStore::loadLog(defaults), center->log);
}

TEST_F(SuggestionCenterTest, ClearingEmptiesTheLogAndKeepsRefusedAndCoached) {
    auto center = make();
    center->record(usageItem("Find"), app, UsageSource::strip, loop.now());
    center->show(tip("Find"), loop.now());
    center->state.modify([](SuggestState& s) {
        Suggester::never(UsageItemKey(app, {"Edit", "Copy"}), s);
        s.notNowStreak = 1;
    });
    persistence.flush();
    ASSERT_TRUE(defaults.contains(UsageStore::logKey));

    // clear hides the card, empties the log and removes its key. It keeps the never list and
    // coached keys, drops the shown dates and resets the Not Now streak.
    center->clear();
    EXPECT_FALSE(center->card.get());
    EXPECT_TRUE(center->log.isEmpty());
    persistence.flush();
    EXPECT_FALSE(defaults.contains(UsageStore::logKey));
    const SuggestState saved = UsageStore::loadState(defaults);
    EXPECT_EQ(saved.never.size(), 1u);
    ASSERT_TRUE(saved.coached);
    EXPECT_EQ(saved.coached->size(), 1u);
    EXPECT_TRUE(saved.shown.empty());
    EXPECT_EQ(saved.notNowStreak, 0);
}

TEST_F(SuggestionCenterTest, GoingAwayCancelsThePendingExpiry) {
    auto center = make();
    center->show(offer("Find"), loop.now());
    // Destroying the center must remove its expiry timer. The advance past 12 seconds afterwards
    // checks that nothing fires on the freed object.
    center.reset();
    EXPECT_EQ(loop.activeTimers(), 0u);
    loop.advance(20);
}

}  // namespace
}  // namespace vz
