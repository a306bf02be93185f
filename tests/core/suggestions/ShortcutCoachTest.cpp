/*
 * Tests ShortcutCoach::tip, which offers a shortcut tip for a command clicked often on the strip.
 * A tip needs five strip clicks within a day, the command's shortcut, the pacing caps, the enabled
 * flag and an open gate. noteShown records each tip's date and, for recordable commands, the
 * coached keys that stop a repeat.
 */
#include <gtest/gtest.h>

#include "core/suggestions/ShortcutCoach.hpp"
#include "core/suggestions/UsageStore.hpp"
#include "tests/core/suggestions/UsageFixtures.hpp"

namespace vz {
namespace {

using test::app;
using test::day;
using test::findKey;
using test::hour;
using test::t0;
using test::usageItem;

// Only the first gate field is true. The gate test turns on each of the other fields in turn to
// show that any one of them blocks a tip.
const SuggestGate tips{true, false, false, false, false};

// Strip clicks on Find (shortcut ⌘F) at the given hours after t0.
UsageLog clicked(const std::vector<double>& hours, UsageSource source = UsageSource::strip,
                 std::optional<std::string> key = "f") {
    UsageLog log;
    for (double h : hours) {
        log.record(usageItem("Find", "Edit", key), app, source, t0 + h * hour);
    }
    return log;
}

// Five clicks between t0 and t0+23h, all with shortcut "f", give runs 5 and the shortcut rendered
// as "⌘F".
TEST(ShortcutCoach, TheFifthStripClickWithinADayEarnsATip) {
    const SuggestState s;
    const auto tip = ShortcutCoach::tip(findKey, "Pages", clicked({0, 5, 10, 15, 23}), s, true,
                                        tips, t0 + 23 * hour);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->runs, 5);
    EXPECT_EQ(tip->shortcut, "⌘F");
    EXPECT_EQ(tip->question(), "Tip: ⌘F does Find");
    EXPECT_EQ(tip->why(), "You clicked it 5× on the strip today. The keyboard is quicker.");
    EXPECT_EQ(tip->accessibilityLabel(),
              "Shortcut tip. Tip: ⌘F does Find You clicked it 5× on the strip today. The keyboard "
              "is quicker.");
    EXPECT_EQ(tip->addLabel(), "Got It");

    struct Case {
        const char* name;
        UsageLog log;
        double at;
    };
    // Each case misses exactly one condition. It has four clicks, or five spread over 30 hours, or
    // no shortcut, or runs from search, picks or pins instead of strip clicks.
    const std::vector<Case> none = {
        {"four clicks", clicked({0, 5, 10, 15}), 15},
        {"five over 30 hours", clicked({0, 7, 14, 21, 30}), 30},
        {"no shortcut", clicked({0, 1, 2, 3, 4}, UsageSource::strip, std::nullopt), 4},
        {"cheat sheet runs", clicked({0, 1, 2, 3, 4}, UsageSource::search), 4},
        {"picks", clicked({0, 1, 2, 3, 4}, UsageSource::pick), 4},
        {"pins", clicked({0, 1, 2, 3, 4}, UsageSource::pin), 4},
    };
    for (const auto& c : none) {
        EXPECT_FALSE(ShortcutCoach::tip(findKey, "Pages", c.log, s, true, tips, t0 + c.at * hour))
            << c.name;
    }
    // An empty shortcut on the oldest record alone is enough to refuse the tip.
    UsageLog blank = clicked({0, 1, 2, 3, 4});
    blank.records[0].shortcut = "";
    EXPECT_FALSE(ShortcutCoach::tip(findKey, "Pages", blank, s, true, tips, t0 + 4 * hour));
}

// The refusals here are a tip shown 23 h earlier, three tips within the week, the enabled flag
// off, each gate field on, and a key with an empty app.
TEST(ShortcutCoach, PacingSwitchesAndGatesRefuseTips) {
    const UsageLog log = clicked({0, 1, 2, 3, 4});
    const Date now = t0 + 4 * hour;
    SuggestState today;
    today.shown = {now - 23 * hour};
    SuggestState week;
    week.shown = {now - 2 * day, now - 4 * day, now - 6 * day};
    EXPECT_FALSE(ShortcutCoach::tip(findKey, "Pages", log, today, true, tips, now));
    EXPECT_FALSE(ShortcutCoach::tip(findKey, "Pages", log, week, true, tips, now));
    EXPECT_FALSE(ShortcutCoach::tip(findKey, "Pages", log, {}, false, tips, now));
    for (const SuggestGate& gate : {SuggestGate{false, false, false, false, false},
                                    SuggestGate{true, true, false, false, false},
                                    SuggestGate{true, false, true, false, false},
                                    SuggestGate{true, false, false, true, false},
                                    SuggestGate{true, false, false, false, true}}) {
        EXPECT_FALSE(ShortcutCoach::tip(findKey, "Pages", log, {}, true, gate, now));
    }
    EXPECT_FALSE(
        ShortcutCoach::tip(UsageItemKey("", {"Edit", "Find"}), "Pages", log, {}, true, tips, now));
}

TEST(ShortcutCoach, ATipIsGivenOnceEvenAfterClearing) {
    UsageLog log = clicked({0, 1, 2, 3, 4});
    SuggestState s;
    ShortcutCoach::noteShown(findKey, s, t0);
    EXPECT_EQ(s.shown, std::vector<Date>{t0});
    ASSERT_TRUE(s.coached);
    EXPECT_EQ(*s.coached, std::vector<UsageItemKey>{findKey});
    // The "find…" spelling matches findKey, so coached keeps one entry.
    ShortcutCoach::noteShown(UsageItemKey(app, {"Edit", "find…"}), s, t0);
    EXPECT_EQ(s.coached->size(), 1u);

    // Clearing usage does not clear the coached list, so five fresh clicks still give no tip.
    UsageStore::clear(log, s);
    log = clicked({30, 31, 32, 33, 34});
    EXPECT_FALSE(ShortcutCoach::tip(findKey, "Pages", log, s, true, tips, t0 + 34 * hour));

    // An unrecordable command still counts as shown, but is not coached.
    SuggestState other;
    // Window › Minimize still adds to the shown dates, but coached stays nullopt.
    ShortcutCoach::noteShown(UsageItemKey(app, {"Window", "Minimize"}), other, t0);
    EXPECT_EQ(other.shown.size(), 1u);
    EXPECT_EQ(other.coached, std::nullopt);
}

}  // namespace
}  // namespace vz
