/*
 * Checks a queue that collects keyed write closures and runs them off the caller's thread. A later
 * closure for a key already pending replaces the earlier one but keeps that key's first position.
 * flush runs whatever is pending, and so does destroying the queue. Log records what the closures
 * did under a mutex, because they run on the queue's thread while the test reads. WriteGate lets a
 * test hold a closure mid-run so it can schedule more work during a drain. Tests read the log only
 * after flush or destruction, which is what puts the queue thread's writes before the checks.
 */
#include "core/configuration/PersistenceQueue.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vz {
namespace {

// Records the writes in the order they run, from the queue's thread.
struct Log {
    std::mutex mutex;
    std::vector<std::string> writes;
    void add(std::string w) {
        std::lock_guard lock(mutex);
        writes.push_back(std::move(w));
    }
    std::vector<std::string> get() {
        std::lock_guard lock(mutex);
        return writes;
    }
};

// Holds the queue's thread inside a write until the test lets it go.
struct WriteGate {
    std::mutex mutex;
    std::condition_variable cv;
    bool entered = false;
    bool open = false;
    // Sets entered before waiting so a thread blocked in waitUntilEntered wakes up. The predicate
    // also returns at once if release already ran.
    void enterAndWait() {
        std::unique_lock lock(mutex);
        entered = true;
        cv.notify_all();
        cv.wait(lock, [&] { return open; });
    }
    void waitUntilEntered() {
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return entered; });
    }
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        cv.notify_all();
    }
};

TEST(PersistenceQueue, NewestWritePerKeyInFirstScheduledOrder) {
    PersistenceQueue queue("test.persist", 1000);  // the timed drain never comes; flush drains
    Log log;
    queue.schedule("A", [&] { log.add("A1"); });
    queue.schedule("B", [&] { log.add("B1"); });
    queue.schedule("A", [&] { log.add("A2"); });
    queue.schedule("C", [&] { log.add("C1"); });
    queue.schedule("C", [&] { log.add("C2"); });
    queue.schedule("C", [&] { log.add("C3"); });
    // Six schedules over three keys leave three pending. A2 took A1's slot ahead of B, and C3
    // replaced C1 and C2.
    EXPECT_EQ(queue.pendingCount(), 3);
    EXPECT_TRUE(log.get().empty()) << "writes never run on the caller's thread";
    queue.flush();
    EXPECT_EQ(log.get(), (std::vector<std::string>{"A2", "B1", "C3"}));
    EXPECT_EQ(queue.writeCount(), 3);
    EXPECT_EQ(queue.pendingCount(), 0);
}

TEST(PersistenceQueue, FlushOnAnIdleQueueRunsNothing) {
    PersistenceQueue queue;
    queue.flush();
    EXPECT_EQ(queue.writeCount(), 0);
}

TEST(PersistenceQueue, AWriteScheduledWhileADrainRunsIsNotLost) {
    PersistenceQueue queue("test.persist");
    Log log;
    WriteGate gate;
    queue.schedule("A", [&] {
        log.add("A");
        gate.enterAndWait();
    });
    gate.waitUntilEntered();  // the drain has taken A and is running it
    // A left the pending set when its drain began, so the A scheduled below is new work, not a
    // replacement of the one still running.
    EXPECT_EQ(queue.pendingCount(), 0);
    queue.schedule("B", [&] { log.add("B"); });
    queue.schedule("A", [&] { log.add("A again"); });
    EXPECT_EQ(queue.pendingCount(), 2);
    gate.release();
    queue.flush();
    EXPECT_EQ(log.get(), (std::vector<std::string>{"A", "B", "A again"}));
    EXPECT_EQ(queue.writeCount(), 3);
}

TEST(PersistenceQueue, AWriteScheduledFromAWriteRunsInALaterDrain) {
    PersistenceQueue queue("test.persist", 1000);
    Log log;
    queue.schedule("A", [&] {
        log.add("A");
        // The first flush shows only A and B, so a closure scheduled from inside a running write
        // waits for the next drain.
        queue.schedule("inner", [&] { log.add("inner"); });
    });
    queue.schedule("B", [&] { log.add("B"); });
    queue.flush();
    EXPECT_EQ(log.get(), (std::vector<std::string>{"A", "B"}));
    queue.flush();
    EXPECT_EQ(log.get(), (std::vector<std::string>{"A", "B", "inner"}));
}

TEST(PersistenceQueue, DestroyingTheQueueRunsWhatIsPending) {
    Log log;
    {
        PersistenceQueue queue("test.persist", 1000);
        queue.schedule("A", [&] { log.add("A"); });
    }
    EXPECT_EQ(log.get(), (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace vz
