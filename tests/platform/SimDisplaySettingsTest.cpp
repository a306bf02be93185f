/*
 * Tests `SimDisplaySettings`: observers are told only about real changes, with the kind of each
 * change. Removing an observer during a notice takes effect within that same notice. The initial
 * state is light appearance, no increased contrast, OS major version 26, and an accent color with
 * full blue.
 */
#include "platform/sim/SimDisplaySettings.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vz {
namespace {

using Change = DisplaySettings::Change;

// Repeating a value or changing the OS version sends nothing. The three accessibility switches
// each send `accessibilityOptions`, both accent changes send `systemColors`, and dark appearance
// sends `appearance`, for six notices in all.
TEST(SimDisplaySettings, NotifiesEachRealChangeWithItsKind) {
    SimDisplaySettings display;
    std::vector<Change> seen;
    const auto id = display.addObserver([&seen](Change change) { seen.push_back(change); });

    display.setReduceMotion(true);
    display.setReduceMotion(true);  // no change, no notice
    display.setIncreaseContrast(true);
    display.setReduceTransparency(true);
    display.setAccentColor(DisplayColor{1, 0.5, 0});
    display.setAccentColor(std::nullopt);
    display.setDarkAppearance(true);
    display.setOSMajorVersion(15);  // fixed for a running system: no notice

    EXPECT_EQ(seen, (std::vector{Change::accessibilityOptions, Change::accessibilityOptions,
                                 Change::accessibilityOptions, Change::systemColors,
                                 Change::systemColors, Change::appearance}));
    EXPECT_TRUE(display.reduceMotion());
    EXPECT_TRUE(display.increaseContrast());
    EXPECT_TRUE(display.reduceTransparency());
    EXPECT_EQ(display.accentColor(), std::nullopt);
    EXPECT_TRUE(display.darkAppearance());
    EXPECT_EQ(display.osMajorVersion(), 15);

    display.removeObserver(id);
    display.setDarkAppearance(false);
    // After `removeObserver`, a real change no longer reaches the callback, so the count stays at
    // six.
    EXPECT_EQ(seen.size(), 6u);
}

// The first observer removes the second before the second is reached, so the second is never
// called and only one observer is left.
TEST(SimDisplaySettings, AnObserverMayRemoveAnotherWhileNotified) {
    SimDisplaySettings display;
    int secondCalls = 0;
    DisplaySettings::ObserverId second = 0;
    display.addObserver([&](Change) { display.removeObserver(second); });
    second = display.addObserver([&](Change) { ++secondCalls; });
    display.setDarkAppearance(true);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(display.observerCount(), 1u);
}

TEST(SimDisplaySettings, StartsAsALightDesktopWithGlassAndTheBlueAccent) {
    SimDisplaySettings display;
    EXPECT_FALSE(display.darkAppearance());
    EXPECT_FALSE(display.increaseContrast());
    EXPECT_EQ(display.osMajorVersion(), 26);
    ASSERT_TRUE(display.accentColor().has_value());
    EXPECT_EQ(display.accentColor()->blue, 1.0);
}

}  // namespace
}  // namespace vz
