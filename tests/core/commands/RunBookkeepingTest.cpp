/*
 * Tests the bookkeeping around running commands. ActionInFlight lets each command run once at a
 * time, and ConfirmKeys picks the keys that cancel a confirmation. ShortcutListCache holds the
 * system's Shortcuts list for a lifetime, with a time limit for each caller. The process launcher
 * captures a tool's output, enforcing a time limit and a size cap. The cache tests inject a reader
 * and a clock so that freshness, late answers and shutdown can be driven step by step.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "core/base/ManualLoop.hpp"
#include "core/commands/ActionInFlight.hpp"
#include "core/commands/ConfirmKeys.hpp"
#include "core/commands/ShortcutListCache.hpp"
#include "platform/posix/PosixProcessLauncher.hpp"

namespace vz {
namespace {

TEST(ActionInFlight, ACommandRunsOnceAtATime) {
    ActionInFlight flight;
    const auto id = UUID::random();
    EXPECT_TRUE(flight.isEmpty());
    EXPECT_TRUE(flight.begin(id));
    // A second begin for the same ID fails and adds no entry.
    EXPECT_FALSE(flight.begin(id));
    EXPECT_EQ(flight.ids.size(), 1u);
    EXPECT_TRUE(flight.isBusy(id));
    flight.end(id);
    // Ending twice does no harm, and the ID may begin again.
    flight.end(id);
    EXPECT_TRUE(flight.begin(id));
    EXPECT_EQ(ActionInFlight::busyMessage("Deploy"),
              "\u201C"
              "Deploy\u201D is already running.");
}

TEST(ConfirmKeys, EscapeReturnEnterAndCommandPeriodCancel) {
    struct Case {
        std::uint16_t keyCode;
        std::optional<std::string> characters;
        bool command;
        bool cancels;
    };
    // Escape and the next key code cancel with no characters, and 76 cancels with "\x03". Command
    // with "." cancels on any key code, but Escape with command does not, and neither does command
    // with no characters.
    const Case cases[] = {
        {53, std::nullopt, false, true}, {36, std::nullopt, false, true}, {76, "\x03", false, true},
        {53, "\x1B", true, false},       {47, ".", true, true},           {99, ".", true, true},
        {47, ".", false, false},         {47, std::nullopt, true, false}, {12, "q", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfirmKeys::cancels(c.keyCode, c.characters, c.command), c.cancels)
            << c.keyCode << " " << c.command;
    }
}

// A Shortcuts list with a hand-set clock and a count of reads.
struct CacheFixture {
    double now = 100;
    int reads = 0;
    ShortcutListCache::Names answer = std::vector<std::string>{"Morning", "Night"};
    // Lifetime 60 s and time limit 5 s. Each read bumps reads and returns answer, and the clock is
    // now.
    std::shared_ptr<ShortcutListCache> cache = std::make_shared<ShortcutListCache>(
        60, 5,
        [this](double) {
            ++reads;
            return answer;
        },
        [this] { return now; });
};

TEST(ShortcutListCache, KeepsAReadForItsLifetime) {
    CacheFixture f;
    EXPECT_EQ(f.cache->namesBlocking(std::nullopt), f.answer);
    // A name that is in the fresh list does not read again.
    EXPECT_EQ(f.cache->namesBlocking("Morning"), f.answer);
    EXPECT_EQ(f.reads, 1);
    // A name missing from a fresh list reads again: it may have been made since.
    f.answer = std::vector<std::string>{"Morning", "Night", "Noon"};
    EXPECT_EQ(f.cache->namesBlocking("Noon"), f.answer);
    EXPECT_EQ(f.reads, 2);
    // A clock that went back leaves the read fresh.
    f.now = 50;
    f.cache->namesBlocking(std::nullopt);
    EXPECT_EQ(f.reads, 2);
    // At 160, the list read at 100 is 60 s old, and the lifetime bound is inclusive.
    f.now = 100 + 60;
    f.cache->namesBlocking(std::nullopt);
    EXPECT_EQ(f.reads, 3) << "60 s old is stale";
    f.cache->invalidate();
    f.cache->namesBlocking(std::nullopt);
    EXPECT_EQ(f.reads, 4);
}

TEST(ShortcutListCache, AFailedReadIsRememberedToo) {
    CacheFixture f;
    f.answer = std::nullopt;
    EXPECT_EQ(f.cache->namesBlocking(std::nullopt), std::nullopt);
    // A failed list is not read again just because a name is asked for; only the lifetime or
    // invalidate ends it.
    EXPECT_EQ(f.cache->namesBlocking("Morning"), std::nullopt);
    EXPECT_EQ(f.reads, 1);
    // At 159.9 it is still fresh; 0.1 s more reaches the 60 s lifetime.
    f.now += 59.9;
    f.cache->namesBlocking(std::nullopt);
    EXPECT_EQ(f.reads, 1);
    f.now += 0.1;
    f.answer = std::vector<std::string>{"Morning"};
    EXPECT_EQ(f.cache->namesBlocking("Morning"), f.answer);
    EXPECT_EQ(f.reads, 2);
}

TEST(ShortcutListCache, ACallerWaitsNoLongerThanTheTimeLimit) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::atomic<bool> finished{false};
    // The reader blocks until released, while the caller waits only 0.02 s.
    auto cache = std::make_shared<ShortcutListCache>(
        60, 0.02,
        [&](double) -> ShortcutListCache::Names {
            {
                std::unique_lock lock(mutex);
                released.wait(lock, [&] { return release; });
            }
            finished = true;
            return std::vector<std::string>{"Late"};
        },
        [] { return 0.0; });
    EXPECT_EQ(cache->namesBlocking(std::nullopt), std::nullopt);
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    // The late answer is dropped: the failure stays cached.
    EXPECT_EQ(cache->namesBlocking(std::nullopt), std::nullopt);
    // Waits for the reader thread to finish, because it uses this test's mutex, condition variable
    // and flag by reference.
    while (!finished) {
        std::this_thread::yield();
    }
}

TEST(ShortcutListCache, AnswersOnTheLoop) {
    ManualLoop loop;
    CacheFixture f;
    std::optional<ShortcutListCache::Names> got;
    // The answer is delivered by posting to the given loop, not by calling back on the reading
    // thread.
    f.cache->names("Night", loop, [&](ShortcutListCache::Names names) { got = names; });
    ASSERT_TRUE(loop.waitForPosted(10));
    EXPECT_EQ(got, f.answer);
}

TEST(ShortcutListCache, GoingAwayEndsItsWaitsAndLeavesNoThreadToPost) {
    // A read that hangs until the test lets it go; it may outlive the test's locals.
    struct Hang {
        std::mutex mutex;
        std::condition_variable released;
        bool release = false;
    };
    // Shared so the hanging reader thread can still reach it after the test's locals are gone.
    auto hang = std::make_shared<Hang>();
    auto loop = std::make_unique<ManualLoop>();
    auto cache = std::make_shared<ShortcutListCache>(
        60, 600,
        [hang](double) -> ShortcutListCache::Names {
            std::unique_lock lock(hang->mutex);
            hang->released.wait(lock, [&] { return hang->release; });
            return std::vector<std::string>{"Late"};
        },
        [] { return 0.0; });
    const std::weak_ptr<ShortcutListCache> weak = cache;
    bool answered = false;
    cache->names(std::nullopt, *loop, [&](ShortcutListCache::Names) { answered = true; });

    // The owner lets go at shutdown: the waiting thread must not keep the cache, nor wait out its
    // ten minutes to post to a loop that is about to go.
    cache.reset();
    // An expired weak pointer shows the waiting thread keeps no strong reference.
    EXPECT_TRUE(weak.expired());
    // Nothing was posted, so the callback does not run once the cache is gone.
    loop->runPending();
    EXPECT_FALSE(answered);
    loop.reset();

    // Releases the reader so its thread can finish.
    std::unique_lock lock(hang->mutex);
    hang->release = true;
    hang->released.notify_all();
}

TEST(ShortcutListCache, TheShortcutsToolIsMissingHere) {
    // Reading the system's list degrades to "no list", never to a crash.
    PosixProcessLauncher launcher;
    // Running a tool that cannot be run gives no list.
    EXPECT_EQ(ShortcutListCache::readShortcutsList(launcher, 5), std::nullopt);
}

TEST(ProcessLauncher, CapturingReadsOutputAndStopsWhatRunsTooLong) {
    PosixProcessLauncher launcher;
    auto captured = launcher.runCapturingOutput(
        {"/bin/zsh", {"-f", "-c", "print -l Morning '' Night; exit 0"}, std::nullopt, std::nullopt},
        5);
    EXPECT_EQ(captured.kind, ProcessLauncher::Captured::Kind::exited);
    EXPECT_EQ(captured.output, "Morning\n\nNight\n");
    ASSERT_TRUE(captured.exit);
    EXPECT_EQ(captured.exit->value, 0);

    // A 5 s sleep with a 0.05 s limit is stopped and reported as timed out.
    captured = launcher.runCapturingOutput({"/bin/sleep", {"5"}, std::nullopt, std::nullopt}, 0.05);
    EXPECT_EQ(captured.kind, ProcessLauncher::Captured::Kind::timedOut);
    captured = launcher.runCapturingOutput({"/no/such/tool", {}, std::nullopt, std::nullopt}, 1);
    EXPECT_EQ(captured.kind, ProcessLauncher::Captured::Kind::couldNotStart);
    // A tool that cannot be started reports the errno, here ENOENT for a missing path.
    EXPECT_EQ(captured.error, ENOENT);
}

TEST(ProcessLauncher, CapturingKillsAToolThatPrintsWithoutEnd) {
    // Past the cap the run fails at once, though the tool would go on for a long time: before,
    // everything it printed was kept in memory.
    PosixProcessLauncher launcher;
    static_assert(ProcessLauncher::maxCapturedOutput == 16'777'216);
    // One byte past the 16 MiB cap, then a long sleep that the cap must cut short well before the
    // 120 s limit.
    const std::string script = "head -c 16777217 /dev/zero; exec sleep 600";
    auto captured =
        launcher.runCapturingOutput({"/bin/sh", {"-c", script}, std::nullopt, std::nullopt}, 120);
    EXPECT_EQ(captured.kind, ProcessLauncher::Captured::Kind::tooMuchOutput);
    // Output past the cap is not returned at all.
    EXPECT_TRUE(captured.output.empty());
}

}  // namespace
}  // namespace vz
