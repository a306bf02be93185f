/*
 * Checks that a hot key press arriving from a thread other than the main one runs the toggle
 * action on the thread that runs the Qt main loop, with QtMainLoop carrying it across.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <thread>

#include "core/base/Clock.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "platform/sim/SimHotKeyRegistrar.hpp"
#include "support/QtTestApp.hpp"
#include "ui/base/QtMainLoop.hpp"

namespace vz {
namespace {

TEST(HotKeyCenterOnQt, APressFromTheSystemRunsOnTheQtMainLoop) {
    testing::qtApp();
    QtMainLoop loop;
    SimHotKeyRegistrar registrar;
    HotKeyCenter center(registrar, loop, SystemClock::shared());
    QEventLoop events;
    std::thread::id ranOn;
    center.toggleAction = [&] {
        ranOn = std::this_thread::get_id();
        events.quit();
    };
    ASSERT_TRUE(center.registerSlot(HotKeyCenter::Slot::toggle, HotKey::defaultHotKey()));
    // The press comes from a second thread. The action must still run on this thread, inside
    // events.exec().
    std::thread system([&] { registrar.press(49, HotKey::control | HotKey::option); });
    // A ten-second timer ends the wait if the action never runs. The test then fails on ranOn
    // instead of hanging.
    QTimer::singleShot(10000, &events, &QEventLoop::quit);
    events.exec();
    system.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    center.unregisterAll();
    EXPECT_TRUE(registrar.registrations().empty());
}

}  // namespace
}  // namespace vz
