/*
 * Tests the fixed set of Raycast links: they are offered only when Raycast is installed, looked up
 * by exact ID, and turned into pinned or app-scoped URL commands.
 */
#include "core/commands/RaycastPreset.hpp"

#include <gtest/gtest.h>

#include "core/configuration/URLPolicy.hpp"

namespace vz {
namespace {

TEST(RaycastPreset, OffersSixLinksOnlyWhenInstalled) {
    // When not installed, nothing is offered.
    EXPECT_TRUE(RaycastPreset::visible(false).empty());
    const auto links = RaycastPreset::visible(true);
    ASSERT_EQ(links.size(), 6u);
    EXPECT_EQ(links.front().id, "search-menu-items");
    EXPECT_EQ(links.front().url, "raycast://extensions/raycast/navigation/search-menu-items");
    for (const auto& link : links) {
        // Every preset URL must pass URLPolicy.
        EXPECT_TRUE(URLPolicy::url(link.url)) << link.url;
    }
    EXPECT_EQ(RaycastPreset::link("confetti"), links.back());
    EXPECT_EQ(links.back().url, "raycast://confetti");
    // ID lookup is case-sensitive.
    EXPECT_FALSE(RaycastPreset::link("Confetti"));
    EXPECT_FALSE(RaycastPreset::link("nothing"));
}

TEST(RaycastPreset, MakesLinkCommandsForAScope) {
    const auto link = *RaycastPreset::link("left-half");
    const auto everywhere = RaycastPreset::action(link, EditorScope::everywhere());
    const auto again = RaycastPreset::action(link, EditorScope::everywhere());
    // Each action gets a new ID; apart from the ID, two actions from the same link and scope are
    // equal.
    EXPECT_NE(everywhere.id, again.id);
    auto sameID = again;
    sameID.id = everywhere.id;
    EXPECT_EQ(sameID, everywhere);
    EXPECT_EQ(everywhere.name, "Left Half");
    EXPECT_EQ(everywhere.symbol, "rectangle.lefthalf.filled");
    EXPECT_EQ(everywhere.kind, CustomActionKind::url);
    EXPECT_EQ(everywhere.payload, link.url);
    EXPECT_FALSE(everywhere.bundleID);
    // A command for every app is pinned and has no bundle ID; one for a single app carries that
    // app's bundle ID and is not pinned.
    EXPECT_TRUE(everywhere.pinned);
    EXPECT_EQ(everywhere.timeout(), 10.0);

    const auto forApp = RaycastPreset::action(link, EditorScope::app("com.apple.Safari", "Safari"));
    EXPECT_EQ(forApp.bundleID, "com.apple.Safari");
    EXPECT_FALSE(forApp.pinned);
}

}  // namespace
}  // namespace vz
