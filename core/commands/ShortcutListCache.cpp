/*
 * Keeps the list of Shortcut names read from the shortcuts tool and hands it out while it is
 * younger than `ttl`. `names` runs `namesBlocking` on a detached thread and posts the answer to
 * the main loop. `namesBlocking` serves the cached list when it is fresh and holds the name
 * sought; otherwise `readAnew` starts a fetch thread and waits up to `timeout` on the shared
 * `Threads` condition variable. `cached_` is guarded by `lock_`, and `Threads` by its own lock.
 * `Threads` is held through a `shared_ptr`, so a fetch thread that outlives the cache still has a
 * valid lock and condition to use.
 */
#include "core/commands/ShortcutListCache.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>

#include "core/base/Text.hpp"
#include "core/configuration/ShortcutName.hpp"

namespace vz {

namespace {

// Hands one result from a worker thread to a waiting thread, under the cache's thread lock.
struct ResultBox {
    // Set by the fetch thread under the threads lock. The waiter tests it in its wait predicate,
    // so a spurious wakeup never reads an unset value.
    bool done = false;
    ShortcutListCache::Names value;
};

}  // namespace

ShortcutListCache::ShortcutListCache(double ttl, double timeout, Fetch fetch, Now now)
    : ttl(ttl), timeout(timeout), fetch_(std::move(fetch)), now_(std::move(now)) {}

// Setting `stopping` ends every `readAnew` wait through its predicate and stops `names` threads
// from posting. The wait then returns only once every counted `names` thread has left; fetch
// threads are not counted and keep their own shared `Threads` and box.
ShortcutListCache::~ShortcutListCache() {
    std::unique_lock guard(threads_->lock);
    threads_->stopping = true;
    threads_->changed.notify_all();
    threads_->changed.wait(guard, [this] { return threads_->namesThreads == 0; });
}

std::shared_ptr<ShortcutListCache> ShortcutListCache::standard(
    std::shared_ptr<ProcessLauncher> launcher, const Clock& clock) {
    // The clock is captured by reference, so the caller must keep it alive. The launcher is held
    // by `shared_ptr` inside the fetch function.
    return std::make_shared<ShortcutListCache>(
        standardTTL, standardTimeout,
        [launcher](double limit) { return readShortcutsList(*launcher, limit); },
        [&clock] { return clock.monotonic(); });
}

void ShortcutListCache::names(const std::optional<std::string>& lookingFor, MainLoop& loop,
                              std::function<void(Names)> done) {
    {
        std::lock_guard guard(threads_->lock);
        // Counted before the thread starts, so a destructor that runs right after this call still
        // waits for it.
        ++threads_->namesThreads;
    }
    // The destructor waits for this thread, so `this` stays valid while it runs.
    std::thread([this, threads = threads_, lookingFor, &loop, done = std::move(done)]() mutable {
        auto result = namesBlocking(lookingFor);
        std::lock_guard guard(threads->lock);
        // Checked under the lock that the destructor also takes, so no post can happen once
        // `stopping` is seen.
        if (!threads->stopping) {
            loop.post([done = std::move(done), result = std::move(result)]() mutable {
                // An empty `done` is skipped instead of called.
                if (done) {
                    done(std::move(result));
                }
            });
        }
        // Decremented last and under the lock, so the destructor sees zero only after this thread
        // has stopped touching `loop` and `this`.
        --threads->namesThreads;
        threads->changed.notify_all();
    }).detach();
}

ShortcutListCache::Names ShortcutListCache::namesBlocking(
    const std::optional<std::string>& lookingFor) {
    // Copied under `lock_` and then released, so the fetch runs without holding `lock_`; two
    // callers may both read anew.
    std::optional<Cached> cached;
    {
        std::lock_guard guard(lock_);
        cached = cached_;
    }
    // A date later than now (the clock went back) still counts as fresh.
    if (cached && now_() - cached->at < ttl) {
        // With no name sought, or after a failed read (none), the cached value is returned as is,
        // so a failure is kept as long as a good list.
        if (!lookingFor || !cached->names) {
            return cached->names;
        }
        const auto& list = *cached->names;
        if (std::find(list.begin(), list.end(), *lookingFor) != list.end()) {
            return cached->names;
        }
        // A Shortcut made since the last read is found at once.
    }
    // Reached when there is no cache, the cache is stale, or the cached list lacks the name
    // sought.
    return readAnew();
}

ShortcutListCache::Names ShortcutListCache::readAnew() {
    // Shared with the fetch thread, which may finish after this function has returned.
    auto box = std::make_shared<ResultBox>();
    Names result;
    {
        std::unique_lock guard(threads_->lock);
        if (threads_->stopping) {
            return std::nullopt;
        }
        // The thread copies `fetch_` and `timeout` and never touches `this`.
        std::thread([box, threads = threads_, fetch = fetch_, limit = timeout] {
            // An empty fetch function yields an empty list, not none.
            auto value = fetch ? fetch(limit) : Names{};
            std::lock_guard guard(threads->lock);
            box->value = std::move(value);
            box->done = true;
            threads->changed.notify_all();
        }).detach();
        // A late answer is dropped; the read goes on in the background.
        threads_->changed.wait_for(guard, std::chrono::duration<double>(std::max(timeout, 0.0)),
                                   [&] { return box->done || threads_->stopping; });
        if (threads_->stopping) {
            return std::nullopt;
        }
        // On a timeout `result` stays none and is cached below as a failed read, stamped now.
        if (box->done) {
            result = box->value;
        }
    }
    std::lock_guard guard(lock_);
    cached_ = Cached{result, now_()};
    return result;
}

void ShortcutListCache::invalidate() {
    std::lock_guard guard(lock_);
    // The next `namesBlocking` call therefore reads anew.
    cached_.reset();
}

ShortcutListCache::Names ShortcutListCache::readShortcutsList(ProcessLauncher& launcher,
                                                              double timeout) {
    ProcessLauncher::Request request{ShortcutName::tool, {"list"}, std::nullopt, std::nullopt};
    const auto captured = launcher.runCapturingOutput(request, timeout);
    // A failure to start, a timeout, a signal or a non-zero exit status all give none.
    if (captured.kind != ProcessLauncher::Captured::Kind::exited || !captured.exit ||
        captured.exit->kind != ProcessLauncher::Exit::Kind::exited || captured.exit->value != 0) {
        return std::nullopt;
    }
    // The output is decoded to scalars and re-encoded before the list is parsed.
    const auto text = Text::fromCodePoints(Text::codePoints(captured.output));
    return ShortcutName::parseList(text);
}

}  // namespace vz
