/*
 * Tests three parts of the notch-app check. The first is matching the bundle IDs of running apps
 * against a known list. The second is deciding when the notice appears. The third is the
 * preference fixes that end the notice. `running` ignores missing IDs, compares without regard to
 * case and returns the known entries in the known list's order. `notice` needs all four of these:
 * at least one running app, a true third argument, the strip at the top and hover-to-open on. Each
 * `NotchAppFix` turns off exactly one of the last two, so `opensOnNotchHover` becomes false and
 * the notice goes away.
 */
#include "core/onboarding/NotchApps.hpp"

#include <gtest/gtest.h>

#include "core/base/Text.hpp"

namespace vz {
namespace {

TEST(NotchApps, RunningKnownAppsKeepTheKnownOrderWhateverTheCase) {
    const std::vector<NotchApp> known = {{"com.example.Shelf"}, {"com.example.Island"}};
    // The running list names Island before Shelf and has a missing entry, yet the result follows
    // the known order: Shelf, then Island.
    EXPECT_EQ(NotchApps::running({std::nullopt, "COM.EXAMPLE.ISLAND", "com.example.shelf"}, known),
              known);
    EXPECT_EQ(NotchApps::running({"com.example.island"}, known),
              (std::vector<NotchApp>{{"com.example.Island"}}));
    // A list of nothing but missing IDs matches nothing.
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
    // Both fixes are offered, shortcutOnly first.
    EXPECT_EQ(notice->fixes,
              (std::vector<NotchAppFix>{NotchAppFix::shortcutOnly, NotchAppFix::bottom}));
    EXPECT_FALSE(NotchApps::notice({}, top, true));
    // With everything else in place, a false third argument alone rules out the notice.
    EXPECT_FALSE(NotchApps::notice(running, top, false));
    EXPECT_FALSE(NotchApps::notice(running, bottom, true));
    EXPECT_FALSE(NotchApps::notice(running, noHover, true));
}

TEST(NotchApps, EachFixChangesOneFieldAndEndsTheNotice) {
    const std::vector<NotchApp> running = {{"com.example.Island"}};
    const StripPreferences prefs;
    ASSERT_TRUE(NotchApps::opensOnNotchHover(prefs));

    const StripPreferences shortcutOnly = NotchAppFix(NotchAppFix::shortcutOnly).apply(prefs);
    StripPreferences expected = prefs;
    expected.hoverToOpen = false;
    EXPECT_EQ(shortcutOnly, expected) << "still at the top, no longer opened from the notch";

    const StripPreferences bottom = NotchAppFix(NotchAppFix::bottom).apply(prefs);
    expected = prefs;
    expected.stripPosition = StripPosition::bottom;
    EXPECT_EQ(bottom, expected) << "hovering still on, but the strip at the bottom";

    for (const auto& fixed : {shortcutOnly, bottom}) {
        EXPECT_FALSE(NotchApps::opensOnNotchHover(fixed));
        EXPECT_FALSE(NotchApps::notice(running, fixed, true));
    }
    // Every fix survives a round trip through its raw value.
    for (auto fix : NotchAppFix::allCases()) {
        EXPECT_EQ(NotchAppFix::fromRaw(NotchAppFix(fix).rawValue()), NotchAppFix(fix));
    }
    EXPECT_EQ(NotchAppFix(NotchAppFix::shortcutOnly).title(), "Use Shortcut Only");
    EXPECT_EQ(NotchAppFix(NotchAppFix::bottom).title(), "Move Strip to Bottom");
}

TEST(NotchApps, TheKnownListIsFoundRunning) {
    ASSERT_FALSE(NotchApps::known().empty());
    const std::string id = NotchApps::known().front().bundleID;
    // An uppercased known ID still matches when it sits beside an unrelated ID.
    EXPECT_EQ(NotchApps::running({"other.app", Text::uppercased(id)}, NotchApps::known()),
              std::vector<NotchApp>{NotchApps::known().front()});
}

}  // namespace
}  // namespace vz
