/*
 * Checks AboutPage: the version line and beta badge built from an app info dictionary, and the
 * updates section. That section's content, notice, privacy note and automatic-check switch depend
 * on an AboutUpdates record of hooks, any of which may be empty. FlagUpdater lets a test read and
 * set the updater's automatic-check flag and count its checks.
 */
#include "core/settings/AboutPage.hpp"

#include <gtest/gtest.h>

namespace vz::test {
namespace {

using Dictionary = DefaultsValue::Dictionary;

// An updater whose automatic checks the test reads and sets.
class FlagUpdater final : public SoftwareUpdater {
  public:
    // The page reads this when it appears and writes it through setAutoCheck. A test may also
    // change it without the page knowing.
    bool automatic = true;
    int checks = 0;
    void clearFeedURLFromUserDefaults() override {}
    void setHTTPHeaders(const std::map<std::string, std::string>&) override {}
    void start() override {}
    void checkForUpdates() override { ++checks; }
    bool automaticallyChecksForUpdates() const override { return automatic; }
    void setAutomaticallyChecksForUpdates(bool checks) override { automatic = checks; }
};

TEST(AboutPage, TheVersionLineFallsBackWhenAKeyIsMissingOrNotAText) {
    struct Case {
        std::optional<Dictionary> info;
        std::string line;
    };
    // The build number is added in parentheses only when it is text that differs from the short
    // version. A missing or non-text short version, or no dictionary at all, gives the development
    // line.
    const std::vector<Case> cases = {
        {Dictionary{{"CFBundleShortVersionString", "2.1"}, {"CFBundleVersion", "2.1"}},
         "Version 2.1"},
        {Dictionary{{"CFBundleShortVersionString", "2.1"}, {"CFBundleVersion", "57"}},
         "Version 2.1 (57)"},
        {Dictionary{{"CFBundleShortVersionString", "2.1"}}, "Version 2.1"},
        {Dictionary{{"CFBundleShortVersionString", "2.1"}, {"CFBundleVersion", 57}}, "Version 2.1"},
        {Dictionary{{"CFBundleVersion", "57"}}, "Development build"},
        {Dictionary{{"CFBundleShortVersionString", 2}, {"CFBundleVersion", "57"}},
         "Development build"},
        {Dictionary{}, "Development build"},
        {std::nullopt, "Development build"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AboutPage::versionLine(c.info), c.line) << c.line;
    }
}

// The badge looks only at the short version and finds beta in any letter case, whether it stands
// alone or is joined by a hyphen.
TEST(AboutPage, OnlyABetaShortVersionShowsTheBadge) {
    EXPECT_TRUE(
        AboutPage::showsBetaBadge(Dictionary{{"CFBundleShortVersionString", "2.1 BETA 3"}}));
    EXPECT_TRUE(AboutPage::showsBetaBadge(Dictionary{{"CFBundleShortVersionString", "2.1-beta3"}}));
    EXPECT_FALSE(AboutPage::showsBetaBadge(Dictionary{{"CFBundleShortVersionString", "2.1"}}));
    EXPECT_FALSE(AboutPage::showsBetaBadge(Dictionary{{"CFBundleVersion", "beta"}}));
    EXPECT_FALSE(AboutPage::showsBetaBadge(std::nullopt));
}

TEST(AboutPage, WithUpdatesOffThePageShowsTheNoticeAndOneSentence) {
    // Left empty, as this system's null updater leaves the controller: updates are off.
    AboutPage page{AboutUpdates{}};
    EXPECT_EQ(page.updatesContent(), AboutPage::UpdatesContent::notice);
    EXPECT_EQ(page.notice(),
              "For now, Check for Updates… in the tray icon’s menu downloads the "
              "latest Vuviduzo from the website.");
    EXPECT_EQ(page.privacyNote(), "Menus are read on this computer only.");
    page.appeared();
    // With no controller hook, the switch starts off when the page appears and only the page holds
    // a change. checkForUpdates then has no updater to call.
    EXPECT_FALSE(page.autoCheck());
    page.setAutoCheck(true);
    EXPECT_TRUE(page.autoCheck()) << "kept by the page alone";
    page.checkForUpdates();
}

TEST(AboutPage, WithUpdatesOnTheSwitchMirrorsTheUpdatersFlag) {
    FlagUpdater updater;
    SoftwareUpdater* made = nullptr;
    int activations = 0;
    // The controller hook returns whatever made points to, so the updater can appear later without
    // rebuilding the page.
    AboutPage page{AboutUpdates{.isEnabled = [] { return true; },
                                .controller = [&] { return made; },
                                .activate = [&] { ++activations; }}};
    // Enabled, but the updater is not made yet: no rows, and no check.
    EXPECT_EQ(page.updatesContent(), AboutPage::UpdatesContent::nothing);
    EXPECT_EQ(page.notice(), std::nullopt);
    EXPECT_EQ(
        page.privacyNote(),
        "Menus are read on this computer only. Your settings and usage counts stay in files on "
        "this computer, and only the update check goes online.");
    // Without an updater, checking does nothing, and the app is not even activated.
    page.checkForUpdates();
    EXPECT_EQ(activations, 0);

    made = &updater;
    EXPECT_EQ(page.updatesContent(), AboutPage::UpdatesContent::controls);
    page.appeared();
    // appeared() reads the updater's flag, and setAutoCheck writes straight to the updater.
    EXPECT_TRUE(page.autoCheck());
    page.setAutoCheck(false);
    EXPECT_FALSE(updater.automatic);
    // Changed elsewhere: the next showing reads it.
    updater.automatic = true;
    page.appeared();
    EXPECT_TRUE(page.autoCheck());
    // A check both activates the app and asks the updater, once each.
    page.checkForUpdates();
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(updater.checks, 1);
}

}  // namespace
}  // namespace vz::test
