/*
 * Tests the suggestion settings against the pages fixture. It checks when turning switches off
 * offers to clear usage data, which dialog answer clears, that refused commands survive a clear,
 * and that removing a refused command is saved. The offer is deferred to the loop, so each check
 * runs loop.runPending before reading alerts.
 */
#include "core/settings/SuggestSettings.hpp"

#include <gtest/gtest.h>

#include "core/suggestions/UsageStore.hpp"
#include "tests/core/settings/SettingsPagesFixture.hpp"

namespace vz::test {
namespace {

struct SuggestSettingsTest : SettingsPagesFixture {
    // Built with the fixture's model, loop and alerts, so dialogs land in alerts.asked.
    SuggestSettings settings{{*model, &loop, &alerts}};
};

// The offer comes only when the change leaves suggestions and tips both off and some usage has
// been recorded. Turning something on, or turning on automatic adding, never offers.
TEST_F(SuggestSettingsTest, TheOfferToClearComesOnlyWhenBothSwitchesAreOffAndSomethingIsCounted) {
    struct Case {
        const char* name;
        bool suggestions;
        bool tips;
        bool counted;
        std::function<void(SuggestSettings&)> change;
        bool offers;
    };
    const std::vector<Case> cases = {
        {"suggestions off, tips on", true, true, true,
         [](SuggestSettings& s) { s.setSuggestions(false); }, false},
        {"tips off, suggestions already off", false, true, true,
         [](SuggestSettings& s) { s.setShortcutTips(false); }, true},
        {"suggestions off, tips already off", true, false, true,
         [](SuggestSettings& s) { s.setSuggestions(false); }, true},
        {"the same with nothing counted", false, true, false,
         [](SuggestSettings& s) { s.setShortcutTips(false); }, false},
        {"turning one on", false, false, true, [](SuggestSettings& s) { s.setShortcutTips(true); },
         false},
        {"adding automatically", false, false, true,
         [](SuggestSettings& s) { s.setAutoAddSuggestions(true); }, false},
    };
    for (const auto& c : cases) {
        alerts.asked.clear();
        // Each case starts with no alerts asked and an empty log.
        center->log = UsageLog{};
        setPrefs([&](StripPreferences& p) {
            p.suggestions = c.suggestions;
            p.shortcutTips = c.tips;
        });
        if (c.counted) {
            recordRun("com.example.editor", "Edit", "Find");
        }
        c.change(settings);
        // Nothing is asked during the change itself. The offer is queued on the loop.
        EXPECT_TRUE(alerts.asked.empty()) << c.name << ": asked before the change ended";
        loop.runPending();
        EXPECT_EQ(alerts.messages(), c.offers ? std::vector<std::string>{"Clear usage data too?"}
                                              : std::vector<std::string>{})
            << c.name;
    }
    // The last case turned on automatic adding, and that setting stays.
    EXPECT_TRUE(model->prefs()->autoAddSuggestions);
}

// confirmClearUsage and offerClearUsage ask with different texts and buttons. The first button
// keeps the data, and the second clears the log but not the list of refused commands.
TEST_F(SuggestSettingsTest, OnlyTheClearingAnswerClearsAndTheRefusedCommandsStay) {
    recordRun("com.example.editor", "Edit", "Find");
    refuse("com.example.editor", {"Format", "Bold"});

    settings.confirmClearUsage();
    ASSERT_EQ(alerts.asked.size(), 1u);
    const Alert& asked = alerts.asked.back().alert;
    EXPECT_EQ(asked.message, "Clear usage data?");
    EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Cancel", "Clear"}))
        << "the keeping answer first: the one the keys press";
    alerts.answerLast(Alert::firstButton);
    EXPECT_FALSE(center->log.isEmpty());

    settings.offerClearUsage();
    EXPECT_EQ(alerts.asked.back().alert.buttons,
              (std::vector<std::string>{"Keep Data", "Clear Data"}));
    alerts.answerLast(Alert::secondButton);
    EXPECT_TRUE(center->log.isEmpty());
    ASSERT_EQ(center->state->never.size(), 1u);
    // Writes out pending changes so that the stored log and state can be loaded and compared.
    model->persistence().flush();
    EXPECT_TRUE(UsageStore::loadLog(defaults).isEmpty());
    EXPECT_EQ(UsageStore::loadState(defaults).never.size(), 1u);
}

TEST_F(SuggestSettingsTest, RemovingARefusedCommandSavesTheState) {
    refuse("com.example.editor", {"Format", "Bold"});
    refuse("com.example.viewer", {"View", "Zoom In"});
    // The entry is matched by bundle id and menu path, and the other app's entry stays.
    settings.removeNever(UsageItemKey{"com.example.editor", {"Format", "Bold"}});
    ASSERT_EQ(center->state->never.size(), 1u);
    EXPECT_EQ(center->state->never.front().bundleID, "com.example.viewer");
    model->persistence().flush();
    EXPECT_EQ(UsageStore::loadState(defaults).never, center->state->never);

    settings.removeNever(UsageItemKey{"com.example.viewer", {"View", "Zoom In"}});
    model->persistence().flush();
    EXPECT_TRUE(UsageStore::loadState(defaults).never.empty());
}

// An empty name is still quoted, and an unknown bundle id is shown as it is.
TEST(SuggestSettings, TextsCarryTheClickCountAndTheTitle) {
    EXPECT_EQ(SuggestSettings::tipsHelp(),
              "Click the same button 5 times in a day and, if its command has a shortcut, "
              "Vuviduzo shows it once. Never again for that command.");
    EXPECT_EQ(SuggestSettings::removeLabel(""), "Remove “” from never suggested");
    EXPECT_EQ(SuggestSettings::neverLine("com.example.gone"), "Never suggested · com.example.gone");
}

}  // namespace
}  // namespace vz::test
