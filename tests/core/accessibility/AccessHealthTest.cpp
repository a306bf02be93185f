/*
 * Tests AccessHealth, which counts distinct apps whose read comes back as 0 or absent while
 * trusted, reports once on the third and resets to its default state on a non-zero read or lost
 * trust. It also checks the static verdict and the fix note's text.
 */
#include "core/accessibility/AccessHealth.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

// 0 and nullopt both count as empty reads. Pid 4 is still recorded after the report, and the read
// of 12 resets everything.
TEST(AccessHealth, ReportsOnceWhenThreeAppsReadEmptyWhileTrusted) {
    AccessHealth health;
    EXPECT_FALSE(health.record(1, true, 0));
    EXPECT_FALSE(health.record(1, true, std::nullopt));
    EXPECT_FALSE(health.record(1, true, 0));
    EXPECT_FALSE(health.isBroken()) << "the same app counts once";

    EXPECT_FALSE(health.record(2, true, 0));
    EXPECT_TRUE(health.record(3, true, std::nullopt));
    EXPECT_TRUE(health.isBroken());
    EXPECT_TRUE(health.notified);
    EXPECT_FALSE(health.record(4, true, 0)) << "reported once";
    EXPECT_EQ(health.failedApps.size(), 4u);

    EXPECT_FALSE(health.record(5, true, 12));
    EXPECT_EQ(health, AccessHealth{});
    EXPECT_FALSE(health.record(1, true, 0));
    EXPECT_FALSE(health.record(2, true, 0));
    EXPECT_TRUE(health.record(3, true, 0)) << "reported again after a success";
}

TEST(AccessHealth, MissingTrustOrPidDecideNothing) {
    AccessHealth health;
    health.record(1, true, 0);
    health.record(2, true, 0);
    // A missing pid is ignored without resetting, while trusted = false resets.
    EXPECT_FALSE(health.record(std::nullopt, true, 0));
    EXPECT_EQ(health.failedApps.size(), 2u);
    EXPECT_FALSE(health.record(3, false, 0));
    EXPECT_EQ(health, AccessHealth{}) << "losing trust starts over";
}

TEST(AccessHealth, Verdict) {
    using Verdict = AccessHealth::Verdict;
    EXPECT_EQ(AccessHealth::verdict(true, {}), Verdict::ok);
    // While trusted, a non-zero read among the list makes the verdict ok; without trust the
    // verdict is always notAllowed.
    EXPECT_EQ(AccessHealth::verdict(true, {std::nullopt, 0}), Verdict::broken);
    EXPECT_EQ(AccessHealth::verdict(true, {std::nullopt, 5}), Verdict::ok);
    EXPECT_EQ(AccessHealth::verdict(false, {5}), Verdict::notAllowed);
    EXPECT_EQ(AccessHealth::verdict(false, {}), Verdict::notAllowed);
    EXPECT_TRUE(
        AccessHealth::fixNote.starts_with("Accessibility support is on, but your apps aren’t"));
    EXPECT_TRUE(AccessHealth::fixNote.ends_with("accessibility settings, then reopen the apps."));
}

}  // namespace
}  // namespace vz
