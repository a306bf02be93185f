/*
 * Tests update detection from the stored build number, and the onboarding record, both kept in a
 * `MemoryDefaults`. `recordLaunch` parses the build and stores its normalized number under
 * `lastBuildKey`. It returns true only when the new number is greater than a readable stored one.
 * An unparseable build changes nothing. `OnboardingRecord` is pending until its done key holds a
 * Boolean true. It is also not pending when any earlier-user key is present, and in that case it
 * writes the done key.
 */
#include "core/onboarding/UpdateLaunch.hpp"

#include <gtest/gtest.h>

#include "core/base/MemoryDefaults.hpp"
#include "core/onboarding/OnboardingRecord.hpp"

namespace vz {
namespace {

TEST(UpdateLaunch, ALaunchAfterASmallerBuildIsAnUpdate) {
    MemoryDefaults defaults;
    EXPECT_FALSE(UpdateLaunch::recordLaunch("41", defaults)) << "nothing recorded before";
    EXPECT_EQ(defaults.string(UpdateLaunch::lastBuildKey), "41");
    // "+042" parses to 42, which is greater than 41. It is stored in normal form as "42".
    EXPECT_TRUE(UpdateLaunch::recordLaunch("+042", defaults));
    EXPECT_EQ(defaults.string(UpdateLaunch::lastBuildKey), "42");
    EXPECT_FALSE(UpdateLaunch::recordLaunch("42", defaults)) << "the same build again";
    // An older build is not an update, but it still replaces the stored number.
    EXPECT_FALSE(UpdateLaunch::recordLaunch("7", defaults)) << "an older build";
    EXPECT_EQ(defaults.string(UpdateLaunch::lastBuildKey), "7");

    // Empty strings, decimals, spaces, letters, stray signs and a value too large to fit are all
    // rejected, and the stored "7" stays.
    for (const char* bad : {"", "4.2", "1.2.3", " 7", "x", "+-3", "+", "99999999999999999999"}) {
        EXPECT_FALSE(UpdateLaunch::recordLaunch(std::string(bad), defaults)) << bad;
    }
    EXPECT_FALSE(UpdateLaunch::recordLaunch(std::nullopt, defaults));
    EXPECT_EQ(defaults.string(UpdateLaunch::lastBuildKey), "7") << "a bad build changes nothing";

    EXPECT_TRUE(UpdateLaunch::recordLaunch("008", defaults));
    EXPECT_EQ(defaults.string(UpdateLaunch::lastBuildKey), "8");
    // A negative number parses and is stored, but it is smaller than 8, so there is no update.
    EXPECT_FALSE(UpdateLaunch::recordLaunch("-3", defaults));
    EXPECT_EQ(defaults.string(UpdateLaunch::lastBuildKey), "-3");

    // A stored value that is a word or not a string counts as no earlier build. The new build
    // overwrites it.
    for (DefaultsValue unreadable : {DefaultsValue("seven"), DefaultsValue(42)}) {
        defaults.set(UpdateLaunch::lastBuildKey, unreadable);
        EXPECT_FALSE(UpdateLaunch::recordLaunch("43", defaults)) << "no readable earlier build";
        EXPECT_EQ(defaults.value(UpdateLaunch::lastBuildKey), DefaultsValue("43"));
    }
}

TEST(UpdateLaunch, TheAccessGuideFollowsAnUpdateWithoutAccessButNotAFirstRun) {
    // Only the first flag set with the other two clear shows the guide.
    EXPECT_TRUE(UpdateLaunch::showsAccessGuide(true, false, false));
    EXPECT_FALSE(UpdateLaunch::showsAccessGuide(true, false, true));
    EXPECT_FALSE(UpdateLaunch::showsAccessGuide(true, true, false));
    EXPECT_FALSE(UpdateLaunch::showsAccessGuide(false, false, false));
}

TEST(OnboardingRecord, TheFlowIsPendingUntilDoneOrForAnEarlierUser) {
    MemoryDefaults fresh;
    EXPECT_TRUE(OnboardingRecord::isPending(fresh));
    // Checking pending writes no key.
    EXPECT_TRUE(fresh.keys().empty()) << "asking writes nothing";
    OnboardingRecord::markDone(fresh);
    EXPECT_EQ(fresh.boolean(OnboardingRecord::doneKey), true);
    EXPECT_FALSE(OnboardingRecord::isPending(fresh));

    for (const char* key : OnboardingRecord::earlierUserKeys) {
        MemoryDefaults earlier;
        // Any earlier-user key, even one holding an empty array, ends pending and writes the done
        // flag.
        earlier.set(key, DefaultsValue::Array{});
        EXPECT_FALSE(OnboardingRecord::isPending(earlier)) << key;
        EXPECT_EQ(earlier.boolean(OnboardingRecord::doneKey), true) << key;
    }

    MemoryDefaults notDone;
    notDone.set(OnboardingRecord::doneKey, "yes");
    // A string value under the done key does not count as done.
    EXPECT_TRUE(OnboardingRecord::isPending(notDone)) << "only a Boolean true counts";
}

}  // namespace
}  // namespace vz
