/*
 * Tests `SimModifierMonitor`: posted input reaches the monitors that are still registered, updates
 * the current modifier flags, and sets the time since non-modifier input against a settable clock.
 */
#include "platform/sim/SimModifierMonitor.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/api/Keys.hpp"

namespace vz {
namespace {

using Kind = ModifierMonitor::Event::Kind;

TEST(SimModifierMonitor, PostedInputReachesEveryMonitorAndSetsTheState) {
    SimModifierMonitor monitor;
    double clock = 10;
    monitor.clock = [&] { return clock; };
    // Before any key or mouse input, the time since other input is infinite.
    EXPECT_TRUE(std::isinf(monitor.secondsSinceOtherInput()));

    std::vector<ModifierMonitor::Event> seen;
    ModifierMonitor::Token second = 0;
    const auto first = monitor.addMonitor([&](const ModifierMonitor::Event& event) {
        seen.push_back(event);
        // The first monitor removes the second on its first event, so the second (which fails the
        // test if called) never runs.
        monitor.removeMonitor(second);
    });
    second = monitor.addMonitor([&](const ModifierMonitor::Event&) { ADD_FAILURE(); });
    EXPECT_NE(first, 0u);

    // Posting returns how many monitors were reached: only the first, so 1.
    EXPECT_EQ(monitor.modifiers(Keys::EventFlag::command), 1);
    EXPECT_EQ(monitor.modifierFlags(), Keys::EventFlag::command);
    EXPECT_TRUE(std::isinf(monitor.secondsSinceOtherInput())) << "modifiers are not other input";
    // The key went down at 9.5 and the clock reads 10, giving 0.5.
    monitor.keyDown(9.5);
    EXPECT_DOUBLE_EQ(monitor.secondsSinceOtherInput(), 0.5);
    clock = 12;
    monitor.scroll();
    EXPECT_EQ(seen.back(),
              (ModifierMonitor::Event{Kind::scrollWheel, Keys::EventFlag::command, 12}));
    // Three events reached the first monitor: the modifier change, the key, and the scroll.
    EXPECT_EQ(seen.size(), 3u);

    monitor.removeMonitor(first);
    // With no monitors left, a posted mouse-down reaches none.
    EXPECT_EQ(monitor.mouseDown(), 0);
    EXPECT_EQ(monitor.monitorCount(), 0u);
}

}  // namespace
}  // namespace vz
