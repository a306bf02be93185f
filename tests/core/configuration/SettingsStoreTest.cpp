/*
 * Tests loading and saving strip preferences under versioned settings.v1 keys in a defaults store.
 * Each key has its own rule: a missing value, a value of the wrong type or an unknown enum raw
 * value gives the default, and numbers are clamped to a range. A few keys fall back to an older
 * unversioned key, but only when the new key is absent. Load also repairs a strip hot key and
 * search hot key that clash. Save writes every key plus a version number, so a save followed by a
 * load returns the same preferences.
 */
#include "core/configuration/SettingsStore.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/base/MemoryDefaults.hpp"

namespace vz {
namespace {

// Encodes a hot key the way the store keeps it, so tests can plant any code, modifiers and label,
// including ones load rejects.
Data hotKeyData(std::uint32_t code, std::uint32_t mods, const std::string& label) {
    return HotKey{code, mods, label}.encoded();
}

const std::uint32_t ctrlOpt = HotKey::control | HotKey::option;
const HotKey commandShiftJ{38, HotKey::command | HotKey::shift, "J"};

TEST(SettingsStore, EmptyDomainLoadsTheDefaults) {
    MemoryDefaults defaults;
    EXPECT_EQ(SettingsStore::load(defaults), StripPreferences{});
    StripPreferences p;
    EXPECT_EQ(p.hotKey.displayText(), "⌃⌥Space");
    EXPECT_EQ(p.searchHotKey.displayText(), "⌃⌥K");
    EXPECT_EQ(p.leaveDelay(), 0.6);
    EXPECT_EQ(p.hotKeyIdle(), 4.0);
}

// Each case stores some values and checks one field of what loads.
struct LoadCase {
    // The name is printed when holds fails, so a failing row can be found in the table.
    const char* name;
    std::function<void(MemoryDefaults&)> store;
    std::function<bool(const StripPreferences&)> holds;
};

TEST(SettingsStore, EachKeyLoadsByItsOwnRule) {
    // The leave delay is clamped to 0.3 through 1.5 and the idle time is capped at 10. An integer
    // is read as a number, while a Boolean or NaN gives the default 0.6.
    const LoadCase cases[] = {
        {"legacy hot key when the new key is absent",
         [](auto& d) { d.set("hotKey", commandShiftJ.encoded()); },
         [](const auto& p) { return p.hotKey == commandShiftJ; }},
        {"a present but rejected hot key does not fall back to the legacy key",
         [](auto& d) {
             // The new key exists but is not data, so load uses the default and does not look at
             // the legacy key.
             d.set("settings.v1.hotKey", "not data");
             d.set("hotKey", commandShiftJ.encoded());
         },
         [](const auto& p) { return p.hotKey == HotKey::defaultHotKey(); }},
        {"shift alone is not usable",
         [](auto& d) { d.set("settings.v1.hotKey", hotKeyData(38, HotKey::shift, "J")); },
         [](const auto& p) { return p.hotKey == HotKey::defaultHotKey(); }},
        {"an empty label is rejected",
         [](auto& d) { d.set("settings.v1.hotKey", hotKeyData(38, HotKey::command, "")); },
         [](const auto& p) { return p.hotKey == HotKey::defaultHotKey(); }},
        {"the search hot key has no legacy key",
         [](auto& d) { d.set("hotKey", commandShiftJ.encoded()); },
         [](const auto& p) { return p.searchHotKey == StripPreferences::defaultSearchHotKey(); }},
        {"legacy hover switch", [](auto& d) { d.set("hoverToOpen", false); },
         [](const auto& p) { return !p.hoverToOpen; }},
        {"a new hover key that is not a Boolean gives the default, not the legacy value",
         [](auto& d) {
             // An integer under the new key is not a Boolean, so the default true wins over the
             // legacy false.
             d.set("settings.v1.hoverToOpen", 0);
             d.set("hoverToOpen", false);
         },
         [](const auto& p) { return p.hoverToOpen; }},
        {"the integer 0 is not a Boolean", [](auto& d) { d.set("settings.v1.contextButtons", 0); },
         [](const auto& p) { return p.contextButtons; }},
        {"a Boolean false is", [](auto& d) { d.set("settings.v1.contextButtons", false); },
         [](const auto& p) { return !p.contextButtons; }},
        {"raw values match exactly", [](auto& d) { d.set("settings.v1.stripPosition", "Bottom"); },
         [](const auto& p) { return p.stripPosition == StripPosition::top; }},
        {"bottom", [](auto& d) { d.set("settings.v1.stripPosition", "bottom"); },
         [](const auto& p) { return p.stripPosition == StripPosition::bottom; }},
        {"unknown trigger", [](auto& d) { d.set("settings.v1.cheatSheetTrigger", "double"); },
         [](const auto& p) { return p.cheatSheetTrigger == CheatSheetTriggerMode::hold; }},
        {"screen choice", [](auto& d) { d.set("settings.v1.stripScreen", "mouse"); },
         [](const auto& p) { return p.stripScreen == StripScreenChoice::mouse; }},
        {"leave delay below range", [](auto& d) { d.set("settings.v1.leaveDelay", 0.1); },
         [](const auto& p) { return p.leaveDelay() == 0.3; }},
        {"leave delay above range", [](auto& d) { d.set("settings.v1.leaveDelay", 5.0); },
         [](const auto& p) { return p.leaveDelay() == 1.5; }},
        {"leave delay as an integer", [](auto& d) { d.set("settings.v1.leaveDelay", 1); },
         [](const auto& p) { return p.leaveDelay() == 1.0; }},
        {"leave delay as a Boolean", [](auto& d) { d.set("settings.v1.leaveDelay", true); },
         [](const auto& p) { return p.leaveDelay() == 0.6; }},
        {"leave delay not a number",
         [](auto& d) { d.set("settings.v1.leaveDelay", std::numeric_limits<double>::quiet_NaN()); },
         [](const auto& p) { return p.leaveDelay() == 0.6; }},
        {"idle time above range", [](auto& d) { d.set("settings.v1.hotKeyIdle", 30.0); },
         [](const auto& p) { return p.hotKeyIdle() == 10.0; }},
        {"beta channel", [](auto& d) { d.set("settings.v1.updateChannel", "beta"); },
         [](const auto& p) { return p.updateChannel == UpdateChannel::beta; }},
        {"unknown channel", [](auto& d) { d.set("settings.v1.updateChannel", "nightly"); },
         [](const auto& p) { return p.updateChannel == UpdateChannel::release; }},
    };
    // Each case gets a fresh store so values planted by an earlier case cannot leak in.
    for (const auto& c : cases) {
        MemoryDefaults defaults;
        c.store(defaults);
        EXPECT_TRUE(c.holds(SettingsStore::load(defaults))) << c.name;
    }
}

TEST(SettingsStore, ClashingHotKeysAreRepairedOnLoad) {
    struct Case {
        HotKey strip;
        HotKey search;
        HotKey expectedStrip;
        HotKey expectedSearch;
    };
    const HotKey space{49, ctrlOpt, "Space"};
    const HotKey k{40, ctrlOpt, "K"};
    const HotKey commandK{40, HotKey::command, "K"};
    // On a clash the search key is reset to its default K. If the clash is on that default itself,
    // the strip key goes back to its Space default instead.
    const Case cases[] = {
        {space, space, space, k},
        {k, k, space, k},
        {commandK, commandK, commandK, k},
    };
    for (const auto& c : cases) {
        MemoryDefaults defaults;
        defaults.set("settings.v1.hotKey", c.strip.encoded());
        defaults.set("settings.v1.searchHotKey", c.search.encoded());
        auto p = SettingsStore::load(defaults);
        EXPECT_EQ(p.hotKey, c.expectedStrip) << c.strip.displayText();
        EXPECT_EQ(p.searchHotKey, c.expectedSearch) << c.strip.displayText();
    }
}

TEST(SettingsStore, SaveWritesEveryKeyAndRoundTrips) {
    MemoryDefaults defaults;
    // The legacy hover value is false, so the loaded preferences carry it and the save must write
    // it under the new key.
    defaults.set("hoverToOpen", false);
    StripPreferences p = SettingsStore::load(defaults);
    p.hotKey = commandShiftJ;
    p.cheatSheetTrigger = CheatSheetTriggerMode::doubleTap;
    p.stripScreen = StripScreenChoice::all;
    p.stripPosition = StripPosition::bottom;
    p.browserMeetings = true;
    p.autoAddSuggestions = true;
    p.setLeaveDelay(1.2);
    p.setHotKeyIdle(7);
    p.updateChannel = UpdateChannel::beta;
    SettingsStore::save(p, defaults);

    // The version is written as the integer 1 alongside the v1 keys.
    EXPECT_EQ(defaults.integer("settings.version"), 1);
    EXPECT_EQ(defaults.boolean("settings.v1.hoverToOpen"), false);
    EXPECT_TRUE(defaults.data("settings.v1.hotKey").has_value());
    EXPECT_EQ(defaults.number("settings.v1.leaveDelay"), 1.2);
    for (const char* key :
         {"settings.v1.searchHotKey", "settings.v1.shortcutTips", "settings.v1.suggestions",
          "settings.v1.meetingMode", "settings.v1.liveControls", "settings.v1.contextButtons",
          "settings.v1.hotKeyIdle", "settings.v1.updateChannel"}) {
        EXPECT_TRUE(defaults.contains(key)) << key;
    }
    // Whole-struct equality checks that every field, not only the ones checked above, survives the
    // round trip.
    EXPECT_EQ(SettingsStore::load(defaults), p);
}

TEST(StripPreferences, DelaysStayInRange) {
    StripPreferences p;
    // NaN resets the delay to its default 0.6.
    p.setLeaveDelay(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(p.leaveDelay(), 0.6);
    // The idle time has a floor of 2, and infinity resets it to the default 4 rather than clamping
    // it to the ceiling of 10.
    p.setHotKeyIdle(1);
    EXPECT_EQ(p.hotKeyIdle(), 2);
    p.setHotKeyIdle(std::numeric_limits<double>::infinity());
    EXPECT_EQ(p.hotKeyIdle(), 4);
    p.setLeaveDelay(1.5);
    // hideTiming pairs the current leave delay with the current idle time, here 1.5 and 4.
    EXPECT_EQ(p.hideTiming(), HideTiming(1.5, 4));
}

}  // namespace
}  // namespace vz
