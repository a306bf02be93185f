/*
 * SerialQueue runs work one item at a time in submission order and delivers each result to a
 * completion. Completions are posted to the given ManualLoop, so they wait for runPending or
 * waitForPosted on the main thread. sync blocks until all earlier work is done.
 */
#include "core/base/SerialQueue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "core/base/ManualLoop.hpp"

namespace vz {
namespace {

TEST(SerialQueue, RunsWorkInOrderAndDeliversResultsOnTheMainLoop) {
    ManualLoop loop;
    std::vector<int> results;
    std::vector<bool> onMain;
    {
        SerialQueue queue("test.queue", loop);
        for (int i = 0; i < 50; ++i) {
            // isCurrent is true only inside the queue's own work, so a -1 in the results would
            // show work running elsewhere.
            queue.async([i, &queue] { return queue.isCurrent() ? i : -1; },
                        [&](int value) {
                            results.push_back(value);
                            onMain.push_back(loop.isMainThread());
                        });
        }
    }  // the destructor lets queued work finish
    // The queue is destroyed, so all work has run, but the completions are only posted and have
    // not run yet.
    EXPECT_TRUE(results.empty()) << "results wait for the main loop";
    loop.runPending();
    ASSERT_EQ(results.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(results[static_cast<std::size_t>(i)], i);
        EXPECT_TRUE(onMain[static_cast<std::size_t>(i)]);
    }
}

TEST(SerialQueue, SyncWaitsForEverythingQueuedBefore) {
    ManualLoop loop;
    SerialQueue queue("test.sync", loop);
    std::atomic<int> done{0};
    for (int i = 0; i < 20; ++i) {
        queue.async([&] { ++done; });
    }
    int seen = -1;
    // sync returns only after the 20 earlier increments, so seen is 20.
    queue.sync([&] { seen = done.load(); });
    EXPECT_EQ(seen, 20);
}

TEST(SerialQueue, VoidWorkStillCompletesOnTheMainLoop) {
    ManualLoop loop;
    SerialQueue queue("test.void", loop);
    bool ran = false;
    bool completed = false;
    queue.async([&] { ran = true; }, [&] { completed = ran; });
    // The completion runs only when the posted task is run here, and by then the work has already
    // set ran.
    ASSERT_TRUE(loop.waitForPosted());
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace vz
