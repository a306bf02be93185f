#include "core/onboarding/UpdateLaunch.hpp"

#include <gtest/gtest.h>

#include "core/base/MemoryDefaults.hpp"

namespace vz {
namespace {

TEST(UpdateLaunch, ALaunchAfterASmallerBuildIsAnUpdate) {
    MemoryDefaults defaults;
    EXPECT_FALSE(UpdateLaunch::recordLaunch("41", defaults)) << "nothing recorded before";
    EXPECT_EQ(defaults.string(UpdateLaunch::lastBuildKey), "41");
    EXPECT_TRUE(UpdateLaunch::recordLaunch("+042", defaults));
    EXPECT_EQ(defaults.string(UpdateLaunch::lastBuildKey), "42");
    EXPECT_FALSE(UpdateLaunch::recordLaunch("42", defaults)) << "the same build again";
    EXPECT_FALSE(UpdateLaunch::recordLaunch("7", defaults)) << "an older build";
    EXPECT_EQ(defaults.string(UpdateLaunch::lastBuildKey), "7");

    for (const char* bad : {"", "4.2", " 7", "x", "+-3"}) {
        EXPECT_FALSE(UpdateLaunch::recordLaunch(std::string(bad), defaults)) << bad;
    }
    EXPECT_FALSE(UpdateLaunch::recordLaunch(std::nullopt, defaults));
    EXPECT_EQ(defaults.string(UpdateLaunch::lastBuildKey), "7") << "a bad build changes nothing";

    defaults.set(UpdateLaunch::lastBuildKey, "seven");
    EXPECT_FALSE(UpdateLaunch::recordLaunch("8", defaults)) << "an unreadable earlier build";
    EXPECT_EQ(defaults.string(UpdateLaunch::lastBuildKey), "8");
}

}  // namespace
}  // namespace vz
