#include "app/QtMainLoop.hpp"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <algorithm>
#include <string>
#include <thread>

#include "support/QtTestApp.hpp"

namespace vz {
namespace {

TEST(QtMainLoop, TimersFireOnceAndCancelledOnesNever) {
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
    // Which came first is the clock's to say (on a busy machine the thread can stop for longer
    // than the delays between the calls above), so only what ran is checked.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, "ab");
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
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
