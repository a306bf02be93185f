/*
 * Runs QtMainLoop inside a local QEventLoop. One test checks the order of one-shot and repeating
 * timers and that cancelled ones never fire. The other posts work from a worker thread and checks
 * that it runs on the main thread. Each test ends its loop from a callback, so exec returns only
 * after that callback has run.
 */
#include "ui/base/QtMainLoop.hpp"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <string>
#include <thread>

#include "support/QtTestApp.hpp"

namespace vz {
namespace {

TEST(QtMainLoop, TimersFireInOrderAndCancelledOnesNever) {
    testing::qtApp();
    QtMainLoop loop;
    QEventLoop events;
    std::string order;
    auto a = loop.schedule(0.002, [&] { order += "a"; });
    auto b = loop.schedule(0.0, [&] { order += "b"; });
    auto c = loop.schedule(0.001, [&] { order += "c"; });
    int ticks = 0;
    auto repeating = loop.scheduleRepeating(0.001, [&] { ++ticks; });
    c.cancel();
    auto quit = loop.schedule(0.004, [&] {
        repeating.cancel();
        events.quit();
    });
    events.exec();
    // b at 0 s runs before a at 0.002 s, and c was cancelled before the loop started, so it never
    // adds its letter.
    EXPECT_EQ(order, "ba");
    EXPECT_FALSE(a.isActive());
    EXPECT_GE(ticks, 1);
}

TEST(QtMainLoop, PostFromAnotherThreadRunsOnTheMainThread) {
    testing::qtApp();
    QtMainLoop loop;
    QEventLoop events;
    bool onMain = false;
    std::thread worker([&] {
        loop.post([&] {
            onMain = loop.isMainThread();
            events.quit();
        });
    });
    events.exec();
    worker.join();
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(loop.isMainThread());
}

}  // namespace
}  // namespace vz
