/*
 * Tests Suggester, which offers to add a command to an app's strip once it has been run three
 * times from search within seven days. The offer is refused by closed gates, a snooze, a "never",
 * a pause, the display caps, or a full strip with nothing to swap. notNow, never and added update
 * the SuggestState that later calls read.
 */
#include <gtest/gtest.h>

#include "core/suggestions/Suggester.hpp"
#include "tests/core/suggestions/UsageFixtures.hpp"

namespace vz {
namespace {

using test::app;
using test::day;
using test::findKey;
using test::hour;
using test::t0;
using test::usageItem;

// The first field enables suggestions, and the other four fields each block when true.
const SuggestGate open{true, false, false, false, false};

// Records `times` search runs one hour apart that end at `last`. For example, 3 runs give last-2h,
// last-1h and last.
UsageLog searchedTimes(int times, Date last = t0) {
    UsageLog log;
    for (int i = times - 1; i >= 0; --i) {
        log.record(usageItem("Find"), app, UsageSource::search, last - i * hour);
    }
    return log;
}

// The name is the last path element and buttonID joins the first and last with "\x1F". For
// example, {"Format","Font","Bold"} gives "Format\x1FBold".
ArrangeSlot slot(ArrangeGroup group, std::vector<std::string> path) {
    ArrangeSlot s;
    s.group = group;
    s.name = path.back();
    s.buttonID = path.front() + "\x1F" + path.back();
    s.ref = ArrangeSlot::Ref::path(std::move(path));
    return s;
}

// The caps count back from now. A showing less than 24 h old blocks, and so do three showings less
// than 7 days old. Showings exactly a day or a week old, or in the future, do not count.
TEST(Suggester, CapsRollBackFromNow) {
    struct Case {
        const char* name;
        std::vector<Date> shown;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"nothing shown", {}, true},
        {"23 h 59 min ago", {t0 - (day - 60)}, false},
        {"exactly a day ago", {t0 - day}, true},
        {"two this week", {t0 - 2 * day, t0 - 3 * day}, true},
        {"three this week", {t0 - 2 * day, t0 - 3 * day, t0 - 6 * day}, false},
        {"one exactly a week ago", {t0 - 2 * day, t0 - 3 * day, t0 - 7 * day}, true},
        {"from the future", {t0 + hour, t0 + 2 * hour, t0 + 3 * hour}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Suggester::capsAllow(c.shown, t0), c.allowed) << c.name;
    }

    SuggestState s;
    s.shown = {t0 - 8 * day, t0 - 7 * day, t0 - day, t0 + hour};
    // noteShown drops dates 7 or more days old (t0-8d and t0-7d), keeps the rest in order and
    // appends t0.
    Suggester::noteShown(s, t0);
    EXPECT_EQ(s.shown, (std::vector<Date>{t0 - day, t0 + hour, t0}));
}

TEST(Suggester, OffersACommandRunThreeTimesThisWeek) {
    SuggestState s;
    EXPECT_FALSE(
        Suggester::suggestion(findKey, "Pages", searchedTimes(2), s, open, false, {}, false, t0));
    const auto offer =
        Suggester::suggestion(findKey, "Pages", searchedTimes(3), s, open, false, {}, false, t0);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->runs, 3);
    EXPECT_EQ(offer->swap, std::nullopt);
    EXPECT_EQ(offer->question(), "Add Find to your Pages strip?");
    EXPECT_EQ(offer->why(), "You ran this 3× from the cheat sheet this week.");
    EXPECT_EQ(offer->accessibilityLabel(),
              "Suggestion. Add Find to your Pages strip? You ran this 3× from the cheat sheet this "
              "week.");
    EXPECT_EQ(offer->addLabel(), "Add");

    // A run exactly seven days old does not count, and strip runs never do.
    UsageLog log = searchedTimes(2);
    // A run at exactly t0-7d brings the search count to three, but it falls outside the week, and
    // the five strip runs add nothing.
    log.records[0].searchRuns.insert(log.records[0].searchRuns.begin(), t0 - 7 * day);
    for (int i = 0; i < 5; ++i) {
        log.record(usageItem("Find"), app, UsageSource::strip, t0);
    }
    EXPECT_FALSE(Suggester::suggestion(findKey, "Pages", log, s, open, false, {}, false, t0));
}

TEST(Suggester, EachConditionCanRefuseTheOffer) {
    const UsageLog log = searchedTimes(3);
    SuggestState snoozed;
    // A snooze stored under the spelling "find…" still blocks findKey.
    snoozed.snoozed.emplace(UsageItemKey(app, {"Edit", "find…"}), t0 + day);
    SuggestState refused;
    refused.never = {findKey};
    SuggestState paused;
    // A pause ending at t0+1 blocks, while one ending exactly at t0 has passed.
    paused.pausedUntil = t0 + 1;
    SuggestState pauseOver;
    pauseOver.pausedUntil = t0;
    SuggestState capped;
    capped.shown = {t0 - hour};
    struct Case {
        const char* name;
        SuggestState state;
        SuggestGate gate;
        bool onStrip;
        UsageItemKey key;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"open", {}, open, false, findKey, true},
        {"suggestions off", {}, {false, false, false, false, false}, false, findKey, false},
        {"meeting", {}, {true, true, false, false, false}, false, findKey, false},
        {"secure input", {}, {true, false, true, false, false}, false, findKey, false},
        {"cheat sheet open", {}, {true, false, false, true, false}, false, findKey, false},
        {"editor open", {}, {true, false, false, false, true}, false, findKey, false},
        {"on the strip", {}, open, true, findKey, false},
        {"no app", {}, open, false, UsageItemKey("", {"Edit", "Find"}), false},
        {"refused", refused, open, false, findKey, false},
        {"snoozed under another spelling", snoozed, open, false, findKey, false},
        {"paused", paused, open, false, findKey, false},
        {"pause ending now", pauseOver, open, false, findKey, true},
        {"capped", capped, open, false, findKey, false},
        {"no record", {}, open, false, UsageItemKey(app, {"Edit", "Copy"}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            Suggester::suggestion(c.key, "Pages", log, c.state, c.gate, c.onStrip, {}, false, t0)
                .has_value(),
            c.offered)
            << c.name;
    }
}

TEST(Suggester, AFullStripSwapsOutTheLeastUsedButtonOrOffersNothing) {
    UsageLog log = searchedTimes(3);
    log.record(usageItem("Bold", "Format"), app, UsageSource::strip, t0);
    ArrangeSlot action;
    action.group = ArrangeGroup::pinnedAction;
    action.ref = ArrangeSlot::Ref::action(UUID::random());
    action.name = "Script";
    // A full strip whose only slots are these four offers no swap, so it gets no suggestion at
    // all.
    const std::vector<ArrangeSlot> unswappable = {
        action, slot(ArrangeGroup::globalPin, {"View", "Zoom"}),
        slot(ArrangeGroup::set, {"Window", "Minimize"}),
        slot(ArrangeGroup::set, {"Format", "Font", "Bold"})};
    EXPECT_FALSE(
        Suggester::suggestion(findKey, "Pages", log, {}, open, false, unswappable, true, t0));

    // Two never-run buttons tie at 0: the later one goes.
    const std::vector<ArrangeSlot> slots = {slot(ArrangeGroup::appPin, {"Edit", "Copy"}),
                                            slot(ArrangeGroup::set, {"Format", "Bold"}),
                                            slot(ArrangeGroup::set, {"Edit", "Paste"}),
                                            slot(ArrangeGroup::globalPin, {"View", "Zoom"})};
    const auto offer =
        Suggester::suggestion(findKey, "Pages", log, {}, open, false, slots, true, t0);
    ASSERT_TRUE(offer);
    ASSERT_TRUE(offer->swap);
    EXPECT_EQ(*offer->swap, (SuggestSwap{2, "Paste", "Edit\x1FPaste"}));
    EXPECT_EQ(offer->question(), "Swap “Paste” for Find on your Pages strip?");
    EXPECT_EQ(offer->why(),
              "You ran this 3× from the cheat sheet this week. The strip is full; “Paste” is used "
              "least.");
    EXPECT_EQ(offer->addLabel(), "Swap");
    // The index comes from the list passed in, so Bold alone is at index 0.
    EXPECT_EQ(Suggester::leastUsed({slots[1]}, app, log, t0)->slotIndex, 0);
}

TEST(Suggester, NotNowSnoozesAndTwoInARowPause) {
    SuggestState s;
    const UsageItemKey bold(app, {"Format", "Bold"});
    // A snooze lasts 14 days: findKey is still snoozed at t0+14d-1 but not at t0+14d.
    Suggester::notNow(findKey, s, t0);
    EXPECT_TRUE(s.isSnoozed(findKey, t0 + 14 * day - 1));
    EXPECT_FALSE(s.isSnoozed(findKey, t0 + 14 * day));
    EXPECT_EQ(s.notNowStreak, 1);
    EXPECT_EQ(s.pausedUntil, std::nullopt);

    // The second notNow in a row resets the streak to 0 and pauses until that answer's time plus 7
    // days.
    Suggester::notNow(bold, s, t0 + hour);
    EXPECT_TRUE(s.isSnoozed(bold, t0 + hour));
    EXPECT_EQ(s.notNowStreak, 0);
    EXPECT_EQ(s.pausedUntil, t0 + hour + 7 * day);

    const UsageItemKey copy(app, {"Edit", "Copy"});
    // A later notNow starts a new streak at 1 and does not move the earlier pause date.
    Suggester::notNow(copy, s, t0 + 8 * day);
    EXPECT_EQ(s.notNowStreak, 1);
    EXPECT_EQ(s.pausedUntil, t0 + hour + 7 * day) << "the old date stays";

    // An accepted suggestion between two answers prevents the pause.
    SuggestState t;
    Suggester::notNow(findKey, t, t0);
    // added resets the streak, so the next notNow only reaches 1.
    Suggester::added(t);
    Suggester::notNow(bold, t, t0);
    EXPECT_EQ(t.notNowStreak, 1);
    EXPECT_EQ(t.pausedUntil, std::nullopt);
}

TEST(Suggester, NotNowReplacesTheToggleCounterpartAndForgetsEndedSnoozes) {
    SuggestState s;
    s.snoozed.emplace(UsageItemKey(app, {"View", "Hide Sidebar"}), t0 + day);
    s.snoozed.emplace(UsageItemKey(app, {"Edit", "Copy"}), t0);
    // The new snooze removes the Hide Sidebar counterpart and the Copy snooze that ended at t0,
    // leaving one entry that lasts until t0+14d.
    Suggester::notNow(UsageItemKey(app, {"View", "Show Sidebar"}), s, t0);
    ASSERT_EQ(s.snoozed.size(), 1u);
    EXPECT_EQ(s.snoozed.begin()->first.path.back(), "Show Sidebar");
    EXPECT_EQ(s.snoozed.begin()->second, t0 + 14 * day);
}

TEST(Suggester, NeverRefusesOnceAndUnrecordableKeysChangeNothing) {
    SuggestState s;
    s.notNowStreak = 1;
    Suggester::never(findKey, s);
    // "edit"/"find…" matches findKey, so never keeps a single entry, and each call resets the
    // streak.
    Suggester::never(UsageItemKey(app, {"edit", "find…"}), s);
    EXPECT_EQ(s.never, std::vector<UsageItemKey>{findKey});
    EXPECT_EQ(s.notNowStreak, 0);
    s.notNowStreak = 1;
    Suggester::never(findKey, s);
    EXPECT_EQ(s.notNowStreak, 0) << "already refused, still resets the streak";

    s.notNowStreak = 1;
    const SuggestState before = s;
    const UsageItemKey window(app, {"Window", "Minimize"});
    // Window › Minimize cannot be recorded, so both never and notNow leave the state equal to the
    // copy.
    Suggester::never(window, s);
    Suggester::notNow(window, s, t0);
    EXPECT_EQ(s, before);

    s.removeNever(UsageItemKey(app, {"Edit", "Copy"}));
    EXPECT_EQ(s, before);
    // "Find..." with three dots matches the stored findKey and removes it, while Copy matches
    // nothing.
    s.removeNever(UsageItemKey(app, {"Edit", "Find..."}));
    EXPECT_TRUE(s.never.empty());
}

}  // namespace
}  // namespace vz
