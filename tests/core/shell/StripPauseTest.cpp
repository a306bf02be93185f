/*
 * Checks StripPause: a one-hour snooze, a set of apps switched off by bundle id, and saving to and
 * loading from a defaults store, here an in-memory MemoryDefaults.
 */
#include "core/shell/StripPause.hpp"

#include <gtest/gtest.h>

#include "core/base/MemoryDefaults.hpp"

namespace vz {
namespace {

TEST(StripPause, SnoozeEndsExactlyAtItsEnd) {
    StripPause pause;
    const Date now{1000};
    pause.snooze(now);
    // A snooze lasts 3600 seconds and its end is exclusive: at 3599 seconds it is still on, and at
    // 3600 it is over.
    EXPECT_EQ(*pause.snoozedUntil, now + 3600);
    EXPECT_TRUE(pause.isSnoozed(now + 3599));
    EXPECT_FALSE(pause.isSnoozed(now + 3600));
    // While snoozed nothing is allowed, even with no front app.
    EXPECT_FALSE(pause.allows(std::nullopt, now + 10));
    EXPECT_TRUE(pause.allows(std::nullopt, now + 3600));
    pause.resume();
    EXPECT_FALSE(pause.isSnoozed(now));
}

TEST(StripPause, AppsSwitchOffAndBackOn) {
    StripPause pause;
    pause.toggle("com.apple.Safari");
    EXPECT_FALSE(pause.allows("com.apple.Safari", Date{0}));
    EXPECT_TRUE(pause.allows("com.apple.finder", Date{0}));
    EXPECT_TRUE(pause.allows(std::nullopt, Date{0}));
    pause.toggle("com.apple.Safari");
    EXPECT_TRUE(pause.offApps.empty());
    pause.toggle("a");
    // turnOn only removes an app, so calling it for an app that is already on changes nothing.
    pause.turnOn("a");
    pause.turnOn("a");
    EXPECT_TRUE(pause.offApps.empty());
}

TEST(StripPause, StoredFormSortsAppsAndRemovesAnEndedSnooze) {
    MemoryDefaults defaults;
    StripPause pause{{"b", "a"}, Date{5000}};
    pause.save(defaults);
    // The apps are written as a sorted array, so b, a is stored as a, b.
    EXPECT_EQ(defaults.value(StripPause::Key::offApps),
              DefaultsValue(DefaultsValue::Array{"a", "b"}));
    EXPECT_EQ(StripPause::load(defaults), pause);

    pause.resume();
    pause.save(defaults);
    // After resume, save removes the snooze key instead of leaving an old date behind.
    EXPECT_FALSE(defaults.contains(StripPause::Key::snoozedUntil));

    defaults.set(StripPause::Key::offApps, DefaultsValue::Array{"a", 3});
    defaults.set(StripPause::Key::snoozedUntil, 5000.0);  // a number, not a date
    // With a number among the apps and a snooze stored as a plain number, load returns the default
    // pause and keeps neither field.
    EXPECT_EQ(StripPause::load(defaults), StripPause{});
}

}  // namespace
}  // namespace vz
