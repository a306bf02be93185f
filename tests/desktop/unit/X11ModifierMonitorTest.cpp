#include "platform/desktop/X11ModifierMonitor.hpp"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "platform/api/Keys.hpp"

namespace vz {
namespace {

using Flag = Keys::EventFlag;
using Button = ModifierMonitor::MouseButton;

TEST(X11ModifierMonitor, ServerTimesLandOnTheUptimeClockByTheSmallestDelaySeen) {
    X11ModifierMonitor::ServerClock clock;
    // The first event sets the offset; one that came later than that keeps it; one that came
    // sooner lowers it.
    EXPECT_NEAR(clock.seconds(1000, 50.0), 50.0, 1e-6);
    EXPECT_NEAR(clock.seconds(1500, 50.6), 50.5, 1e-6);
    EXPECT_NEAR(clock.seconds(2000, 50.9), 50.9, 1e-6);
    EXPECT_NEAR(clock.seconds(2100, 51.5), 51.0, 1e-6);

    // The server's 32-bit milliseconds wrap after 49.7 days; the time goes on.
    X11ModifierMonitor::ServerClock wrapping;
    EXPECT_NEAR(wrapping.seconds(0xFFFFFF00U, 7.0), 7.0, 1e-6);
    EXPECT_NEAR(wrapping.seconds(0x00000100U, 8.0), 7.512, 1e-6);
    // An event of a batch that is older than the one before goes back a little.
    EXPECT_NEAR(wrapping.seconds(0x000000F0U, 8.0), 7.496, 1e-6);
}

TEST(X11ModifierMonitor, ControlIsCommandAltOptionAndSuperControl) {
    X11Modifiers modifiers;
    modifiers.alt = 0x08;      // Mod1
    modifiers.super = 0x40;    // Mod4
    modifiers.numLock = 0x10;  // Mod2
    EXPECT_EQ(X11ModifierMonitor::eventFlags(X11Modifiers::controlMask, modifiers), Flag::command);
    EXPECT_EQ(X11ModifierMonitor::eventFlags(0x01 | 0x04 | 0x08 | 0x40, modifiers),
              Flag::shift | Flag::command | Flag::option | Flag::control);
    // The locks are not modifiers here.
    EXPECT_EQ(X11ModifierMonitor::eventFlags(X11Modifiers::lockMask | 0x10, modifiers), 0u);
    // Without Alt or Super on the mapping, no bit stands for them.
    EXPECT_EQ(X11ModifierMonitor::eventFlags(0x08 | 0x40, X11Modifiers{}), 0u);

    EXPECT_EQ(X11ModifierMonitor::mouseButtons(XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_3),
              Button::left | Button::right);
    EXPECT_EQ(X11ModifierMonitor::mouseButtons(XCB_BUTTON_MASK_2 | X11Modifiers::controlMask),
              Button::other);
    EXPECT_EQ(X11ModifierMonitor::mouseButtons(XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5), 0u);
}

}  // namespace
}  // namespace vz
