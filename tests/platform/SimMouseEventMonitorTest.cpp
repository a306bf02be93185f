/*
 * Tests `SimMouseEventMonitor`'s delivery by event kind, mask and scope (global or local),
 * including monitors removed during delivery. Also tests `SimWindowList`'s conversion of window
 * frames into the list's top-down coordinates and its unreadable mode.
 */
#include "platform/sim/SimMouseEventMonitor.hpp"

#include <gtest/gtest.h>

#include "platform/sim/SimWindowList.hpp"

namespace vz {
namespace {

using Type = MouseEventMonitor::EventType;

TEST(SimMouseEventMonitor, EventsReachTheMonitorsOfTheirKindAndMask) {
    SimMouseEventMonitor monitor;
    std::vector<std::string> calls;
    MouseEventMonitor::Token notch = 0;
    MouseEventMonitor::Token outside = 0;
    // This monitor hears only left mouse-downs, and on its first call it removes itself and
    // `outside`.
    notch = monitor.addGlobalMonitor(MouseEventMonitor::maskOf(Type::leftMouseDown),
                                     [&](const MouseEventMonitor::MouseEvent&) {
                                         calls.push_back("notch");
                                         monitor.removeMonitor(notch);
                                         monitor.removeMonitor(outside);
                                     });
    outside = monitor.addGlobalMonitor(
        MouseEventMonitor::anyMouseDown(), [&](const MouseEventMonitor::MouseEvent& e) {
            calls.push_back("outside " + std::to_string(e.location.x));
        });
    monitor.addLocalMonitor(MouseEventMonitor::maskOf(Type::leftMouseUp),
                            [&](const MouseEventMonitor::MouseEvent& e) {
                                calls.push_back("local " + std::to_string(e.window));
                            });
    EXPECT_EQ(monitor.globalMasks().size(), 2u);

    // Each post returns the number of monitors called. A right mouse-down matches only `outside`,
    // and a left mouse-up matches no global mask.
    EXPECT_EQ(monitor.postGlobal(Type::rightMouseDown, {5, 6}), 1);
    EXPECT_EQ(monitor.postGlobal(Type::leftMouseUp, {5, 6}), 0);  // no global monitor wants it
    EXPECT_EQ(monitor.postLocal({.type = Type::leftMouseUp, .location = {}, .window = 7}), 1);
    // The first monitor to hear removes both: the second is not called any more.
    EXPECT_EQ(monitor.postGlobal(Type::leftMouseDown, {9, 9}), 1);
    // `std::to_string` on the location's x gives "5.000000". "outside" is missing for the left
    // mouse-down because "notch" removed it first.
    EXPECT_EQ(calls, (std::vector<std::string>{"outside 5.000000", "local 7", "notch"}));
    // Both global monitors are gone; the local one remains.
    EXPECT_TRUE(monitor.globalMasks().empty());
    EXPECT_EQ(monitor.localMasks().size(), 1u);
}

TEST(SimWindowList, WindowsAreGivenInTheListsOwnCoordinates) {
    SimWindowList list;
    // A full-screen window over a second display above a primary display 982 points high.
    const auto window = SimWindowList::window(7, {0, 982, 1920, 1080}, 982);
    EXPECT_EQ(window.bounds, (ScreenRect{0, -1080, 1920, 1080}));
    EXPECT_EQ(window.layer, WindowList::normalLayer);
    list.setWindows({window});
    EXPECT_EQ(list.onScreenWindows(), std::vector<WindowList::Entry>{window});
    // When the list cannot be read, it reports nullopt rather than an empty list.
    list.setReadable(false);
    EXPECT_EQ(list.onScreenWindows(), std::nullopt);
}

}  // namespace
}  // namespace vz
