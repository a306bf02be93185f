/*
 * Checks FeaturesPage against the model, accessibility reader and timer loop from
 * SettingsPagesFixture. refreshAccess keeps a single trust-check timer while trust is missing and
 * stops it once trust is granted. When trust arrives while the strip is visible, the menus are
 * read at once. Each feature toggle written through set changes exactly its own preferences field.
 */
#include "core/settings/FeaturesPage.hpp"

#include <gtest/gtest.h>

#include "tests/core/settings/SettingsPagesFixture.hpp"

namespace vz::test {
namespace {

using FeaturesPageTest = SettingsPagesFixture;

TEST_F(FeaturesPageTest, OpeningThePageLeavesOneTrustCheckWhileAccessIsMissingAndNoneOnceGranted) {
    reader->trusted = false;
    FeaturesPage::refreshAccess(*model);
    // The timer count is taken after the first refresh, so the second refresh must not add
    // another.
    const std::size_t running = loop.activeTimers();
    FeaturesPage::refreshAccess(*model);
    EXPECT_FALSE(model->isTrusted().get());
    EXPECT_TRUE(model->trustTimerRunning());
    EXPECT_EQ(loop.activeTimers(), running) << "one check, never a second";
    // Two full intervals pass without trust and the check keeps running.
    loop.advance(StripModel::trustInterval * 2);
    FeaturesPage::refreshAccess(*model);
    EXPECT_TRUE(model->trustTimerRunning());

    reader->trusted = true;
    FeaturesPage::refreshAccess(*model);
    EXPECT_TRUE(model->isTrusted().get());
    EXPECT_FALSE(model->trustTimerRunning());
}

TEST_F(FeaturesPageTest, AccessSeenOnOpeningWhileTheStripShowsReadsTheMenusAtOnce) {
    reader->trusted = false;
    FeaturesPage::refreshAccess(*model);
    model->setVisible(true);
    // The scan count is taken before trust is granted, so the next refresh must add exactly one
    // scan.
    const std::size_t scans = reader->scans.size();
    reader->trusted = true;
    FeaturesPage::refreshAccess(*model);
    EXPECT_EQ(reader->scans.size(), scans + 1);
    // Already known: opening the page again reads nothing.
    FeaturesPage::refreshAccess(*model);
    EXPECT_EQ(reader->scans.size(), scans + 1);
}

TEST_F(FeaturesPageTest, EachSwitchWritesItsOwnFieldAndBrowserMeetingsFollowMeetingMode) {
    const auto defaults = model->prefs().get();
    for (const auto* list : {&FeaturesPage::stripToggles(), &FeaturesPage::meetingToggles()}) {
        for (const auto& toggle : *list) {
            // toggle.field is a pointer to a StripPreferences member. Comparing the whole
            // preferences against the defaults with only that field flipped shows that nothing
            // else moved. Restoring the field afterwards starts every toggle from the defaults.
            const bool was = model->prefs().get().*toggle.field;
            FeaturesPage::set(*model, toggle.field, !was);
            StripPreferences expected = defaults;
            expected.*toggle.field = !was;
            EXPECT_EQ(model->prefs().get(), expected) << toggle.title;
            FeaturesPage::set(*model, toggle.field, was);
        }
    }
    // The last meeting toggle carries three help lines.
    EXPECT_EQ(FeaturesPage::meetingToggles().back().help.size(), 3u);
    StripPreferences prefs;
    prefs.meetingMode = false;
    // With meeting mode off, the browser-meetings switch cannot be changed.
    EXPECT_FALSE(FeaturesPage::canChangeBrowserMeetings(prefs));
    EXPECT_FALSE(FeaturesPage::showsChromeWarning(false, true));
    EXPECT_TRUE(FeaturesPage::showsChromeWarning(true, true));
}

}  // namespace
}  // namespace vz::test
