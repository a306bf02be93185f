/*
 * Exercises UsageLog: recording a menu command with per-source run dates and a shortcut, a score
 * that halves every fourteen days, and run-date windows and caps. It also covers merging of
 * Show/Hide toggles and of items sharing an identifier, the filter for what may be recorded,
 * pruning to three hundred records, and the strict JSON form. UsageItemKey's JSON and UsageSource
 * raw values are checked too. Where a test needs a chosen score or date, records are built
 * directly as aggregates.
 */
#include <gtest/gtest.h>

#include "core/base/Json.hpp"
#include "core/suggestions/UsageItemKey.hpp"
#include "core/suggestions/UsageLog.hpp"
#include "core/suggestions/UsageStore.hpp"
#include "tests/core/suggestions/UsageFixtures.hpp"

namespace vz {
namespace {

using test::app;
using test::day;
using test::hour;
using test::t0;
using test::usageItem;
using Path = std::vector<std::string>;

TEST(UsageLog, FirstRunsKeepTheDatesOfTheirSourceOnly) {
    UsageLog log;
    ASSERT_TRUE(log.record(usageItem("Find", "Edit", "f"), app, UsageSource::search, t0));
    ASSERT_TRUE(log.record(usageItem("Bold", "Format"), app, UsageSource::strip, t0));
    ASSERT_TRUE(log.record(usageItem("Copy Style", "Format"), app, UsageSource::pick, t0));
    ASSERT_EQ(log.records.size(), 3u);

    // A search run fills searchRuns and leaves stripRuns as an empty optional. A strip run gives
    // an empty searchRuns list and a one-date stripRuns, and a pick run fills neither. The key "f"
    // is stored as the shortcut "⌘F".
    const UsageRecord& find = log.records[0];
    EXPECT_EQ(find.count, 1);
    EXPECT_EQ(find.score, 1.0);
    EXPECT_EQ(find.searchRuns, std::vector<Date>{t0});
    EXPECT_EQ(find.stripRuns, std::nullopt);
    EXPECT_EQ(find.shortcut, "⌘F");
    EXPECT_EQ(log.records[1].searchRuns, std::vector<Date>{});
    EXPECT_EQ(log.records[1].stripRuns, std::vector<Date>{t0});
    EXPECT_EQ(log.records[2].stripRuns, std::nullopt);

    // In JSON an absent stripRuns or identifier is left out, while an empty searchRuns is written
    // as [].
    const auto json = log.toJSON();
    EXPECT_FALSE(json["records"][0].contains("stripRuns"));
    EXPECT_FALSE(json["records"][1].contains("identifier"));
    EXPECT_TRUE(json["records"][1]["searchRuns"].empty());
    EXPECT_EQ(json["records"][1]["stripRuns"].size(), 1u);
}

TEST(UsageLog, ScoresHalveEveryFourteenDays) {
    UsageLog log;
    log.record(usageItem("Find"), app, UsageSource::pin, t0);
    // The first run scores 1.0. Fourteen days later that has halved to 0.5, and the new run adds
    // 1.0, giving 1.5.
    log.record(usageItem("Find"), app, UsageSource::pin, t0 + 14 * day);
    EXPECT_DOUBLE_EQ(log.records[0].score, 1.5);
    EXPECT_EQ(log.records[0].count, 2);
    EXPECT_EQ(log.records[0].lastUsed, t0 + 14 * day);

    const UsageRecord one{app, {"Edit", "Copy"}, {}, {}, 1, 1.0, t0, {}, {}};
    // Twenty-eight days are two halvings, so 1.0 becomes 0.25.
    EXPECT_DOUBLE_EQ(one.scoreAt(t0 + 28 * day), 0.25);
    EXPECT_DOUBLE_EQ(one.scoreAt(t0 - day), 1.0) << "a future last use is no time passed";
    // Find's 1.5 at day 14 halves once more by day 28, to 0.75. An unknown path scores 0.
    EXPECT_EQ(log.score(app, {"Edit", "Find"}, t0 + 28 * day), 0.75);
    EXPECT_EQ(log.score(app, {"Edit", "Nothing"}, t0), 0);
}

TEST(UsageLog, RunDatesKeepTheirWindowAndTheLastEight) {
    UsageLog log;
    log.record(usageItem("Bold", "Format"), app, UsageSource::strip, t0);
    // Only the newer date remains: a strip run 25 hours older than the latest falls out of
    // stripRuns.
    log.record(usageItem("Bold", "Format"), app, UsageSource::strip, t0 + 25 * hour);
    EXPECT_EQ(log.records[0].stripRuns, std::vector<Date>{t0 + 25 * hour});

    UsageLog busy;
    // Nine runs per source one minute apart keep the last eight, so the first strip run kept is t0
    // + 60.
    for (int i = 0; i < 9; ++i) {
        busy.record(usageItem("Bold", "Format"), app, UsageSource::strip, t0 + i * 60.0);
        busy.record(usageItem("Find"), app, UsageSource::search, t0 + i * 60.0);
    }
    ASSERT_EQ(busy.records[0].stripRuns->size(), 8u);
    EXPECT_EQ(busy.records[0].stripRuns->front(), t0 + 60.0);
    ASSERT_EQ(busy.records[1].searchRuns.size(), 8u);

    // Search runs count for seven days; a run exactly seven days old no longer does, nor one
    // dated after now.
    UsageLog week;
    week.record(usageItem("Find"), app, UsageSource::search, t0);
    week.record(usageItem("Find"), app, UsageSource::search, t0 + 2 * day);
    // At t0 + 7 days the t0 run is exactly seven days old and drops out, leaving only the t0 + 2
    // days run, so the count is 1.
    EXPECT_EQ(week.searchRuns(app, {"Edit", "Find"}, std::nullopt, t0 + 7 * day), 1);
    // At t0 + 1 day the t0 + 2 days run lies in the future, leaving only the t0 run, so the count
    // is 1.
    EXPECT_EQ(week.searchRuns(app, {"Edit", "Find"}, std::nullopt, t0 + day), 1);
    EXPECT_EQ(week.searchRuns(app, {"Edit", "Nothing"}, std::nullopt, t0), 0);
}

TEST(UsageLog, TogglesShareARecordAndIdentifiersDecideWhenBothHaveOne) {
    UsageLog log;
    log.record(usageItem("Show Sidebar", "View"), app, UsageSource::strip, t0);
    log.record(usageItem("Hide Sidebar", "View"), app, UsageSource::strip, t0 + 60);
    // Show Sidebar and Hide Sidebar land in one record, which takes the latest title and counts
    // both runs.
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].path, (Path{"View", "Hide Sidebar"}));
    EXPECT_EQ(log.records[0].count, 2);
    // The three-argument record form returns true for either toggle title in this app. It returns
    // false for the same path under another bundle ID.
    EXPECT_TRUE(log.record(app, {"View", "Show Sidebar"}, std::nullopt));
    EXPECT_TRUE(log.record(app, {"View", "Hide Sidebar"}, std::nullopt));
    EXPECT_FALSE(log.record("com.other", {"View", "Hide Sidebar"}, std::nullopt));

    UsageLog ids;
    ids.record(usageItem("Zoom", "View", std::nullopt, "zoomA"), app, UsageSource::pin, t0);
    ids.record(usageItem("Zoom", "View", std::nullopt, "zoomB"), app, UsageSource::pin, t0);
    EXPECT_EQ(ids.records.size(), 2u) << "different identifiers never match";
    // A renamed item with the same identifier updates its record, and keeps a shortcut it had.
    ids.record(usageItem("Zoom In", "View", "+", "zoomA"), app, UsageSource::pin, t0);
    ids.record(usageItem("Zoom Bigger", "View", std::nullopt, "zoomA"), app, UsageSource::pin, t0);
    ASSERT_EQ(ids.records.size(), 2u);
    // Both renames reach the zoomA record. Its path takes the latest title, and the "+" key is
    // kept as "⌘+" although the last run had none. The count reaches 3.
    EXPECT_EQ(ids.records[0].path, (Path{"View", "Zoom Bigger"}));
    EXPECT_EQ(ids.records[0].shortcut, "⌘+");
    EXPECT_EQ(ids.records[0].count, 3);
}

// Each case records into a fresh log. recorded must match both the return value and whether the
// log ends up non-empty.
TEST(UsageLog, OnlySafeStableCommandsAreRecorded) {
    MenuItemInfo windowTitle = usageItem("Report.pages", "View");
    windowTitle.isWindowTitle = true;
    MenuItemInfo lastSection = test::itemAt({"Tab", "Pin Tab"});
    lastSection.section = 2;
    lastSection.inLastSection = true;
    const std::string chrome = "com.google.Chrome";
    struct Case {
        MenuItemInfo item;
        std::string bundleID;
        bool recorded;
    };
    // Refused here are an empty bundle ID, a path three levels deep, Minimize in Window or
    // Minimieren in Fenster, a title with quoted text, Clear History, a window title and Edit >
    // Delete. For Chrome, Pin Tab records, but flagged as in the last section it is refused.
    const std::vector<Case> cases = {
        {usageItem("Find"), app, true},
        {usageItem("Find"), "", false},
        {test::itemAt({"Format", "Font", "Bold"}), app, false},
        {usageItem("Minimize", "Window"), app, false},
        {usageItem("Minimieren", "Fenster"), app, false},
        {usageItem("Open “Draft.pages”", "File"), app, false},
        {usageItem("Clear History", "History"), app, false},
        {windowTitle, app, false},
        {usageItem("Delete", "Edit"), app, false},
        // The allowlist decides for Chrome's Tab menu, whose other items are the user's tabs.
        {test::itemAt({"Tab", "Pin Tab"}), chrome, true},
        {test::itemAt({"Tab", "Work — Inbox"}), chrome, false},
        {lastSection, chrome, false},
    };
    for (const auto& c : cases) {
        UsageLog log;
        EXPECT_EQ(log.record(c.item, c.bundleID, UsageSource::search, t0), c.recorded)
            << c.item.title;
        EXPECT_EQ(log.isEmpty(), !c.recorded) << c.item.title;
    }
    EXPECT_FALSE(UsageLog::isRecordablePath({}, app));
    EXPECT_TRUE(UsageLog::isRecordablePath({"Tab", "Pin Tab"}, chrome));
    EXPECT_FALSE(UsageLog::isRecordablePath({"Tab", "Inbox"}, chrome));
    // isRecordablePath refuses an empty path, and Bookmarks > Show All in an ordinary app.
    EXPECT_FALSE(UsageLog::isRecordablePath({"Bookmarks", "Show All"}, app));
}

TEST(UsageLog, PruningDropsDecayedRecordsAndKeepsTheBestThreeHundred) {
    UsageLog log;
    // A record last used 61 days ago has decayed enough to be dropped; the fresh one stays.
    log.records.push_back({app, {"Edit", "Old"}, {}, {}, 1, 1.0, t0 - 61 * day, {}, {}});
    log.records.push_back({app, {"Edit", "Fresh"}, {}, {}, 1, 1.0, t0, {}, {}});
    log.prune(t0);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].path.back(), "Fresh");

    UsageLog full;
    for (int i = 0; i < 300; ++i) {
        // Scores 1.0 down to about 0.1, all above the floor; two equal ones keep their order.
        const double score = 1.0 - i * 0.003;
        full.records.push_back(
            {app, {"Edit", "C" + std::to_string(i)}, {}, {}, 1, score, t0, {}, {}});
    }
    full.records[10].score = full.records[9].score;
    // A 301st record keeps the count at 300 because the lowest-scoring C299 is dropped. The list
    // stays sorted by score, highest first.
    ASSERT_TRUE(full.record(usageItem("Newest"), app, UsageSource::search, t0));
    ASSERT_EQ(full.records.size(), 300u);
    EXPECT_EQ(full.records[0].path.back(), "C0");
    EXPECT_EQ(full.records[1].path.back(), "Newest") << "score 1.0 after C0, before C1";
    // C9 and C10 share a score and keep their order, each moved one place down by Newest.
    EXPECT_EQ(full.records[10].path.back(), "C9");
    EXPECT_EQ(full.records[11].path.back(), "C10");
    EXPECT_EQ(full.records.back().path.back(), "C298");
    for (std::size_t i = 1; i < full.records.size(); ++i) {
        EXPECT_GE(full.records[i - 1].score, full.records[i].score);
    }
}

TEST(UsageLog, StoredFormRoundTripsByteForByte) {
    UsageLog log;
    log.records.push_back({app,
                           {"Edit", "Find"},
                           "find:",
                           "⌘F",
                           3,
                           2.5,
                           Date{978'307'200 + 800'000'000.5},
                           {Date{978'307'200 + 799'999'000.25}},
                           std::nullopt});
    log.records.push_back({app,
                           {"View", "Hide Sidebar"},
                           std::nullopt,
                           std::nullopt,
                           1,
                           1.0,
                           Date{978'307'200 + 800'000'001},
                           {},
                           std::vector<Date>{Date{978'307'200 + 800'000'001}}});
    const std::string expected =
        R"({"records":[{"bundleID":"com.example.pages","path":["Edit","Find"],"identifier":"find:",)"
        R"("shortcut":"⌘F","count":3,"score":2.5,"lastUsed":800000000.5,"searchRuns":[799999000.25]},)"
        R"({"bundleID":"com.example.pages","path":["View","Hide Sidebar"],"count":1,"score":1.0,)"
        R"("lastUsed":800000001.0,"searchRuns":[],"stripRuns":[800000001.0]}]})";
    // The stored form lists keys in a fixed order and leaves out absent optionals. Whole doubles
    // are written with ".0". Each Date is written as its value less 978307200, so 978307200 +
    // 800000000.5 appears as 800000000.5.
    EXPECT_EQ(UsageStore::encoded(log), expected);

    auto decoded = UsageLog::fromJSON(*Json::parse(expected));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, log);
    EXPECT_EQ(UsageStore::encoded(*decoded), expected);

    // Recorded dates with fractions survive too.
    UsageLog recorded;
    // A recorded date with six decimal places must decode to an equal log and re-encode to the
    // same bytes.
    recorded.record(usageItem("Find", "Edit", "f"), app, UsageSource::search,
                    Date{1'791'234'567.123456});
    const std::string bytes = UsageStore::encoded(recorded);
    EXPECT_EQ(UsageStore::encoded(*UsageLog::fromJSON(*Json::parse(bytes))), bytes);
    EXPECT_EQ(*UsageLog::fromJSON(*Json::parse(bytes)), recorded);
}

TEST(UsageLog, AnyBadRecordMakesTheWholeValueUnreadable) {
    const std::string good =
        R"({"bundleID":"a","path":["Edit","Find"],"count":1,"score":1,"lastUsed":5,"searchRuns":[]})";
    auto parsed = [](const std::string& records) {
        return UsageLog::fromJSON(*Json::parse(R"({"records":[)" + records + "]}"));
    };
    ASSERT_TRUE(parsed(good));
    EXPECT_EQ(parsed(good)->records[0].identifier, std::nullopt);
    // Drops good's closing brace to append an unknown key and a null identifier, then closes it
    // again.
    EXPECT_TRUE(parsed(good.substr(0, good.size() - 1) + R"(,"extra":true,"identifier":null})"))
        << "unknown keys are ignored, null is absent";

    // Each bad record lacks count, score or searchRuns, has the wrong type for a path element,
    // count, lastUsed, a strip date or the shortcut, or is not an object. Appended after a good
    // record, any one of them still rejects the whole log.
    const std::vector<std::string> bad = {
        R"({"bundleID":"a","path":["Edit","Find"],"score":1,"lastUsed":5,"searchRuns":[]})",
        R"({"bundleID":"a","path":["Edit","Find"],"count":1,"lastUsed":5,"searchRuns":[]})",
        R"({"bundleID":"a","path":["Edit","Find"],"count":1,"score":1,"lastUsed":5})",
        R"({"bundleID":"a","path":["Edit",3],"count":1,"score":1,"lastUsed":5,"searchRuns":[]})",
        R"({"bundleID":"a","path":["Edit"],"count":"1","score":1,"lastUsed":5,"searchRuns":[]})",
        R"({"bundleID":"a","path":["Edit"],"count":1,"score":1,"lastUsed":"x","searchRuns":[]})",
        R"({"bundleID":"a","path":["Edit"],"count":1,"score":1,"lastUsed":5,"searchRuns":[],"stripRuns":[true]})",
        R"({"bundleID":"a","path":["Edit"],"count":1,"score":1,"lastUsed":5,"searchRuns":[],"shortcut":7})",
        R"([])",
    };
    for (const auto& record : bad) {
        EXPECT_FALSE(parsed(good + "," + record)) << record;
    }
    // A root without a records key is unreadable.
    EXPECT_FALSE(UsageLog::fromJSON(*Json::parse(R"({"entries":[]})")));
}

TEST(UsageItemKey, StoredAsBundleIDAndPathKeptAsRead) {
    const UsageItemKey key("com.example.app", {"File", "Open “Draft.txt”"});
    // Encoding drops quoted text from the path, but decoding keeps the path exactly as read,
    // quotes included. A missing path or a numeric bundleID is unreadable.
    EXPECT_EQ(key.toJSON().dump(), R"({"bundleID":"com.example.app","path":["File","Open"]})");
    const auto read =
        UsageItemKey::fromJSON(*Json::parse(R"({"path":["File","Open “A”"],"bundleID":"b"})"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->path, (Path{"File", "Open “A”"}));
    EXPECT_FALSE(UsageItemKey::fromJSON(*Json::parse(R"({"bundleID":"b"})")));
    EXPECT_FALSE(UsageItemKey::fromJSON(*Json::parse(R"({"bundleID":1,"path":[]})")));
}

TEST(UsageSource, RawValues) {
    for (auto source : UsageSource::allCases()) {
        // Every source round-trips through its raw string. fromRaw matches case exactly, so
        // "Strip" is unknown.
        EXPECT_EQ(UsageSource::fromRaw(UsageSource(source).rawValue()), source);
    }
    EXPECT_EQ(UsageSource(UsageSource::strip).rawValue(), "strip");
    EXPECT_EQ(UsageSource::fromRaw("Strip"), std::nullopt);
}

}  // namespace
}  // namespace vz
