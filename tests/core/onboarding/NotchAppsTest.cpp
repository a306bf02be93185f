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

}  // namespace
}  // namespace vz
