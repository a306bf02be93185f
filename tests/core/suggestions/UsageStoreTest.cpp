/*
 * Exercises UsageStore, which saves the usage log and SuggestState as JSON bytes under logKey and
 * stateKey in MemoryDefaults. Loading drops commands that may not be recorded and caps the log
 * while reading. Anything unreadable loads as an empty value, and what is stored is left
 * untouched. Saving an empty log removes its key, and the state form, its strict decoding and
 * clearing both stores are checked as well.
 */
#include <gtest/gtest.h>

#include "core/base/Json.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/suggestions/UsageStore.hpp"
#include "tests/core/suggestions/UsageFixtures.hpp"

namespace vz {
namespace {

using test::app;
using test::day;
using test::t0;

// A current record with score 1.0 and a count of one, last used at when.
UsageRecord liveRecord(const std::string& title, Date when = t0) {
    return {app, {"Edit", title}, {}, {}, 1, 1.0, when, {}, {}};
}

// Writes raw text as data under a key, to load values that the store did not encode itself.
void storeText(MemoryDefaults& defaults, const char* key, const std::string& text) {
    defaults.set(key, dataFromString(text));
}

TEST(UsageStore, LogSavesAndLoadsAndAnEmptyLogRemovesItsKey) {
    MemoryDefaults defaults;
    UsageLog log({liveRecord("Find")});
    UsageStore::save(log, defaults);
    // The stored bytes are exactly UsageStore::encoded of the log.
    EXPECT_EQ(stringFromData(*defaults.data(UsageStore::logKey)), UsageStore::encoded(log));
    EXPECT_EQ(UsageStore::loadLog(defaults), log);

    // Saving an empty log removes the key rather than storing an empty list.
    UsageStore::save(UsageLog(), defaults);
    EXPECT_FALSE(defaults.contains(UsageStore::logKey));
    EXPECT_TRUE(UsageStore::loadLog(defaults).isEmpty());
}

TEST(UsageStore, LoadingDropsUnrecordableRecordsButDoesNotPrune) {
    MemoryDefaults defaults;
    UsageLog log;
    for (int i = 0; i < 290; ++i) {
        log.records.push_back(liveRecord("C" + std::to_string(i)));
    }
    log.records.push_back({app, {"Window", "Minimize"}, {}, {}, 1, 1.0, t0, {}, {}});
    log.records.push_back(liveRecord("Ancient", t0 - 365 * day));
    UsageStore::save(log, defaults);
    const UsageLog loaded = UsageStore::loadLog(defaults);
    // 292 records are saved. Window > Minimize is dropped, leaving 291, and the year-old Ancient
    // stays last, so loading does not prune by age.
    EXPECT_EQ(loaded.records.size(), 291u);
    EXPECT_EQ(loaded.records.back().path.back(), "Ancient");
}

// A value we write holds at most 300 records of at most 8 run dates per source; a stored value
// holding more keeps no more than that in memory (the first records, the latest dates).
TEST(UsageStore, LoadingCapsRecordsAndRunDatesWhileReading) {
    MemoryDefaults defaults;
    UsageLog log;
    std::vector<Date> runs;
    for (int i = 0; i < 50; ++i) {
        runs.push_back(t0 + i);
    }
    for (int i = 0; i < 400; ++i) {
        UsageRecord r = liveRecord("C" + std::to_string(i));
        r.searchRuns = runs;
        r.stripRuns = runs;
        log.records.push_back(std::move(r));
    }
    UsageStore::save(log, defaults);
    // 400 records of 50 dates each load as C0 to C299. Each run list holds the last eight dates,
    // t0 + 42 to t0 + 49.
    const UsageLog loaded = UsageStore::loadLog(defaults);
    ASSERT_EQ(loaded.records.size(), UsageLog::capacity);
    EXPECT_EQ(loaded.records.front().path.back(), "C0");
    EXPECT_EQ(loaded.records.back().path.back(), "C299");
    const std::vector<Date> latest(runs.end() - UsageLog::runsKept, runs.end());
    for (const auto& r : loaded.records) {
        ASSERT_EQ(r.searchRuns, latest);
        ASSERT_EQ(r.stripRuns, latest);
    }

    // Records past the cap are still read: one bad one makes the value unreadable, as before.
    std::string text = UsageStore::encoded(log);
    // Inserts a record with only a bundle ID before the closing "]}", after all 400 records. It
    // lies past the cap yet still makes the log unreadable.
    text.insert(text.size() - 2, R"(,{"bundleID":"a"})");
    storeText(defaults, UsageStore::logKey, text);
    EXPECT_TRUE(UsageStore::loadLog(defaults).isEmpty());
}

TEST(UsageStore, UnreadableValuesLoadAsEmptyAndStayUntilTheNextSave) {
    MemoryDefaults defaults;
    const std::string oneBad =
        R"({"records":[{"bundleID":"a","path":["Edit","Find"],"count":1,"score":1,"lastUsed":5,)"
        R"("searchRuns":[]},{"bundleID":"a","path":["Edit","Copy"],"count":1,"lastUsed":5,)"
        R"("searchRuns":[]}]})";
    // In the first value the second record lacks score; the other two are not JSON or not an
    // object. Each loads as an empty log and a default state, and the stored bytes stay as
    // written.
    for (const std::string& text : {oneBad, std::string("not json"), std::string("[]")}) {
        storeText(defaults, UsageStore::logKey, text);
        storeText(defaults, UsageStore::stateKey, text);
        EXPECT_TRUE(UsageStore::loadLog(defaults).isEmpty()) << text;
        EXPECT_EQ(UsageStore::loadState(defaults), SuggestState()) << text;
        EXPECT_EQ(stringFromData(*defaults.data(UsageStore::logKey)), text);
    }
    // A value that is not data also loads as an empty log.
    defaults.set(UsageStore::logKey, "text, not data");
    EXPECT_TRUE(UsageStore::loadLog(defaults).isEmpty());
}

// A state with every field set, including the optional pausedUntil and coached, used as the
// reference value by later tests.
SuggestState fullState() {
    SuggestState s;
    s.shown = {t0 - day, t0};
    s.snoozed = {{UsageItemKey(app, {"Edit", "Find"}), t0 + 14 * day},
                 {UsageItemKey("com.a", {"View", "Zoom"}), t0 + 3 * day}};
    s.never = {UsageItemKey(app, {"Format", "Bold"}), UsageItemKey(app, {"Format", "Italic"})};
    s.notNowStreak = 1;
    s.pausedUntil = t0 + 7 * day;
    s.coached = std::vector<UsageItemKey>{UsageItemKey(app, {"Edit", "Copy"})};
    return s;
}

TEST(UsageStore, StateRoundTripsWithItsAlternatingSnoozedArray) {
    MemoryDefaults defaults;
    const SuggestState s = fullState();
    UsageStore::save(s, defaults);
    const std::string bytes = stringFromData(*defaults.data(UsageStore::stateKey));
    const auto json = *Json::parse(bytes);
    // Two snoozed entries are stored as four elements alternating key and date, and the test
    // expects com.a's entry first.
    ASSERT_EQ(json["snoozed"].size(), 4u);
    EXPECT_EQ(json["snoozed"][0]["bundleID"], "com.a");
    EXPECT_TRUE(json["snoozed"][1].is_number());
    EXPECT_EQ(UsageStore::loadState(defaults), s);
    // Re-encoding the loaded state reproduces the saved bytes.
    EXPECT_EQ(UsageStore::encoded(UsageStore::loadState(defaults)), bytes);

    // The initial state is written too, with empty lists and no optional keys.
    UsageStore::save(SuggestState(), defaults);
    EXPECT_EQ(stringFromData(*defaults.data(UsageStore::stateKey)),
              R"({"shown":[],"snoozed":[],"never":[],"notNowStreak":0})");
}

TEST(UsageStore, StateFailsWholeOnAMissingKeyOrAnOddSnoozedArray) {
    const std::string key = R"({"bundleID":"a","path":["Edit","Find"]})";
    struct Case {
        std::string text;
        bool readable;
    };
    // A missing notNowStreak or snoozed is unreadable. pausedUntil and coached may be null or
    // absent, and unknown keys and key order do not matter. snoozed must pair each key with a
    // number, key first, so an odd length or a leading number fails.
    const std::vector<Case> cases = {
        {R"({"shown":[],"snoozed":[],"never":[],"notNowStreak":0})", true},
        {R"({"shown":[],"snoozed":[],"never":[],"notNowStreak":0,"pausedUntil":null,"coached":null,"x":1})",
         true},
        {R"({"snoozed":[)" + key + R"(,5],"shown":[1],"never":[],"notNowStreak":2})", true},
        {R"({"shown":[],"snoozed":[],"never":[]})", false},
        {R"({"shown":[],"never":[],"notNowStreak":0})", false},
        {R"({"shown":[],"snoozed":[)" + key + R"(],"never":[],"notNowStreak":0})", false},
        {R"({"shown":[],"snoozed":[5,)" + key + R"(],"never":[],"notNowStreak":0})", false},
        {R"({"shown":[],"snoozed":[],"never":[{"bundleID":"a"}],"notNowStreak":0})", false},
        {R"({"shown":[],"snoozed":[],"never":[],"notNowStreak":0,"pausedUntil":"soon"})", false},
        {R"({"shown":["x"],"snoozed":[],"never":[],"notNowStreak":0})", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SuggestState::fromJSON(*Json::parse(c.text)).has_value(), c.readable) << c.text;
    }
    // Absent optional fields decode as empty optionals.
    const auto noCoached = SuggestState::fromJSON(
        *Json::parse(R"({"shown":[],"snoozed":[],"never":[],"notNowStreak":0})"));
    EXPECT_EQ(noCoached->coached, std::nullopt);
    EXPECT_EQ(noCoached->pausedUntil, std::nullopt);
}

TEST(UsageStore, LoadingTheStateDropsUnrecordableKeys) {
    MemoryDefaults defaults;
    SuggestState s = fullState();
    // Unrecordable keys added to never, coached and snoozed are gone after loading, so the state
    // equals fullState again.
    s.never.push_back(UsageItemKey(app, {"Window", "Minimize"}));
    s.coached->push_back(UsageItemKey(app, {"Format", "Font", "Bold"}));
    s.snoozed.emplace(UsageItemKey(app, {"History", "Show All History"}), t0);
    UsageStore::save(s, defaults);
    EXPECT_EQ(UsageStore::loadState(defaults), fullState());
}

TEST(UsageStore, ClearingKeepsTheRefusedAndCoachedCommandsOnly) {
    UsageLog log({liveRecord("Find")});
    SuggestState s = fullState();
    // clear empties the log and resets the state, except for the never and coached lists.
    UsageStore::clear(log, s);
    EXPECT_TRUE(log.isEmpty());
    SuggestState expected;
    expected.never = fullState().never;
    expected.coached = fullState().coached;
    EXPECT_EQ(s, expected);
}

}  // namespace
}  // namespace vz
