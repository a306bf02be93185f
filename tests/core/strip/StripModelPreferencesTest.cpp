/*
 * Tests how setPrefs applies preference changes: it saves to defaults only when a value differs,
 * calls onPreferencesChanged with the old and new values, and pushes settings into the meeting
 * model, the strip metrics and the suggestion center. The last test checks that button hot keys
 * whose pinned button no longer exists are dropped and saved, both when the model starts and when
 * the pins change.
 */
#include "core/configuration/SettingsStore.hpp"
#include "core/panel/StripMetrics.hpp"
#include "platform/sim/SimScreenReader.hpp"
#include "tests/core/strip/StripModelFixture.hpp"

namespace vz::test {
namespace {

TEST_F(StripModelTest, PreferencesAreSavedOncePerChangeAndNeverForAnEqualValue) {
    auto deps = dependencies();
    // Adds the meeting model so its switches can be checked against the preferences.
    deps.meeting = meetingModel();
    StripModel& m = make(std::move(deps));
    MeetingModel& meeting = *m.meeting();
    EXPECT_TRUE(meeting.enabled) << "meetings start on";
    EXPECT_FALSE(meeting.browserMeetings());
    std::vector<std::pair<StripPreferences, StripPreferences>> changes;
    m.onPreferencesChanged = [&](const auto& old, const auto& now) {
        changes.emplace_back(old, now);
    };
    // Write count of one key before any change; each real change adds one.
    const int before = defaults.writesOf(SettingsStore::Key::contextButtons);

    // Setting an equal value writes nothing and calls nobody.
    m.setPrefs(m.prefs().get());
    EXPECT_EQ(defaults.writesOf(SettingsStore::Key::contextButtons), before);
    EXPECT_TRUE(changes.empty());

    StripPreferences changed = m.prefs().get();
    changed.contextButtons = false;
    m.setPrefs(changed);
    EXPECT_EQ(defaults.writesOf(SettingsStore::Key::contextButtons), before + 1);
    EXPECT_FALSE(SettingsStore::load(defaults).contextButtons);
    ASSERT_EQ(changes.size(), 1u);
    // The callback receives the old value first.
    EXPECT_TRUE(changes[0].first.contextButtons);
    EXPECT_EQ(m.shownPrefs().get(), changed);
    EXPECT_TRUE(meeting.enabled);

    // The meeting switches follow the preferences.
    changed.meetingMode = false;
    m.setPrefs(changed);
    EXPECT_FALSE(meeting.enabled);
    EXPECT_FALSE(meeting.isPolling());
    changed.meetingMode = true;
    changed.browserMeetings = true;
    m.setPrefs(changed);
    EXPECT_TRUE(meeting.enabled);
    EXPECT_TRUE(meeting.browserMeetings());
}

TEST_F(StripModelTest, TheNightTerminalThemeSwitchesMonospacedLabels) {
    StripModel& m = make();
    // monospacedLabels is a static flag, so it follows the theme applied last.
    EXPECT_FALSE(StripMetrics::monospacedLabels);
    StripPreferences prefs = m.prefs().get();
    prefs.theme.style = StripTheme::Style::nightTerminal;
    m.setPrefs(prefs);
    EXPECT_TRUE(StripMetrics::monospacedLabels);
    prefs.theme.style = StripTheme::Style::solid;
    m.setPrefs(prefs);
    EXPECT_FALSE(StripMetrics::monospacedLabels);
}

TEST_F(StripModelTest, TurningAKindOfSuggestionOffDismissesItsCard) {
    SimScreenReader screenReader;
    SuggestionCenter* center = nullptr;
    auto deps = dependencies();
    // The factory keeps the center the model makes, so the test can show a card on it.
    deps.suggestions = [&](Defaults& d, PersistenceQueue& p, bool enabled) {
        auto made = std::make_unique<SuggestionCenter>(d, p, enabled, loop, loop, screenReader);
        center = made.get();
        return made;
    };
    StripModel& m = make(std::move(deps));
    ASSERT_NE(center, nullptr);
    EXPECT_TRUE(center->enabled);

    const Suggestion tip{.key = UsageItemKey{"com.example.editor", {"Edit", "Find"}},
                         .appName = "Editor",
                         .runs = 5,
                         .swap = std::nullopt,
                         .shortcut = "⌘F"};
    center->show(tip, loop.now());
    StripPreferences prefs = m.prefs().get();
    prefs.suggestions = false;
    // With suggestions off but shortcut tips on, the center stays enabled; turning both off
    // disables it and dismisses the card.
    m.setPrefs(prefs);
    EXPECT_TRUE(center->card.get()) << "a shortcut tip stays while tips are on";
    EXPECT_TRUE(center->enabled);
    prefs.shortcutTips = false;
    m.setPrefs(prefs);
    EXPECT_FALSE(center->card.get());
    EXPECT_FALSE(center->enabled);
}

TEST_F(StripModelTest, AHotKeyWhoseButtonWentAwayIsDroppedAndSavedAtOnce) {
    PinStore pins;
    // Pins Insert Table globally, so one hot key has its button at start while the ruler key has
    // none.
    pins.setPinned({"Insert", "Insert Table"}, PinScope::global, std::nullopt, true);
    pins.save(defaults);
    const auto kept = ButtonHotKey{ButtonTarget::menu(std::nullopt, {"Insert", "Insert Table"}),
                                   HotKey{17, HotKey::command | HotKey::option, "T"}};
    const auto orphan = ButtonHotKey{ButtonTarget::menu(std::nullopt, {"View", "Show Ruler"}),
                                     HotKey{15, HotKey::command | HotKey::option, "R"}};
    ButtonHotKeyStore({kept, orphan}).save(defaults);

    StripModel& m = make();
    EXPECT_EQ(m.buttonHotKeys()->entries(), (std::vector<ButtonHotKey>{kept})) << "pruned at start";
    EXPECT_EQ(ButtonHotKeyStore::load(defaults).entries(), (std::vector<ButtonHotKey>{kept}));

    PinStore none = m.pins().get();
    none.setPinned({"Insert", "Insert Table"}, PinScope::global, std::nullopt, false);
    // Unpinning removes the last button, so the kept key goes too and the store is saved.
    m.setPins(none);
    EXPECT_TRUE(m.buttonHotKeys()->entries().empty());
    EXPECT_TRUE(ButtonHotKeyStore::load(defaults).entries().empty());
}

}  // namespace
}  // namespace vz::test
