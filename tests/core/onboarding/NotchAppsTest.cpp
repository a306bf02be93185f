#include "core/onboarding/NotchApps.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(NotchApps, RunningKnownAppsKeepTheKnownOrderWhateverTheCase) {
    const std::vector<NotchApp> known = {{"com.example.Shelf"}, {"com.example.Island"}};
    EXPECT_EQ(NotchApps::running({std::nullopt, "COM.EXAMPLE.ISLAND", "com.example.shelf"}, known),
              known);
    EXPECT_EQ(NotchApps::running({"com.example.island"}, known),
              (std::vector<NotchApp>{{"com.example.Island"}}));
    EXPECT_TRUE(NotchApps::running({std::nullopt}, known).empty());
}

TEST(NotchApps, TheNoticeNeedsARunningAppAHoverZoneAndOpeningFromTheNotchAtTheTop) {
    const std::vector<NotchApp> running = {{"com.example.Island"}};
    const StripPreferences top;
    StripPreferences bottom;
    bottom.stripPosition = StripPosition::bottom;
    StripPreferences noHover;
    noHover.hoverToOpen = false;
    const auto notice = NotchApps::notice(running, top, true);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->apps, running);
    EXPECT_EQ(notice->fixes, (std::vector{NotchAppFix::shortcutOnly, NotchAppFix::bottom}));
    EXPECT_FALSE(NotchApps::notice({}, top, true));
    EXPECT_FALSE(NotchApps::notice(running, top, false));
    EXPECT_FALSE(NotchApps::notice(running, bottom, true));
    EXPECT_FALSE(NotchApps::notice(running, noHover, true));
}

}  // namespace
}  // namespace vz
