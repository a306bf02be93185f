#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Clock.hpp"
#include "core/base/MainLoop.hpp"
#include "platform/api/ProcessLauncher.hpp"

namespace vz {

// The names of the user's Shortcuts, read from the shortcuts tool and kept for a while, so that a
// Shortcut command is checked against the Shortcuts that exist without starting the tool on every
// press. A failed read is kept as long as a good one. Usable from any thread.
//
// Going away ends every wait for a read at once, drops the answers not yet posted and returns only
// when no thread of `names` is left, so none posts to a loop after the cache is gone. A read still
// running goes on in the background and posts nothing.
class ShortcutListCache {
  public:
    using Names = std::optional<std::vector<std::string>>;
    // Reads the list within the time limit in seconds; none when it cannot.
    using Fetch = std::function<Names(double timeout)>;
    // Seconds; the standard cache reads the monotonic clock, so setting the wall clock back never
    // keeps a read for longer.
    using Now = std::function<double()>;

    static constexpr double standardTTL = 60;
    static constexpr double standardTimeout = 5;

    ShortcutListCache(double ttl, double timeout, Fetch fetch, Now now);
    ~ShortcutListCache();
    ShortcutListCache(const ShortcutListCache&) = delete;
    ShortcutListCache& operator=(const ShortcutListCache&) = delete;
    // The cache the program uses: 60 s, 5 s, the shortcuts tool, the monotonic clock (which must
    // outlive the cache).
    static std::shared_ptr<ShortcutListCache> standard(std::shared_ptr<ProcessLauncher> launcher,
                                                       const Clock& clock);

    const double ttl;
    const double timeout;

    // namesBlocking on a thread of its own; the answer goes to `done` on the loop, which must
    // outlive the cache.
    void names(const std::optional<std::string>& lookingFor, MainLoop& loop,
               std::function<void(Names)> done);
    // The cached list while it is fresh (read again when it lacks the name looked for), else a
    // new read, waiting at most `timeout` for it.
    Names namesBlocking(const std::optional<std::string>& lookingFor);
    void invalidate();

    // Runs "shortcuts list" and splits its output into names; none when the tool is missing,
    // fails, or takes longer than the time limit.
    static Names readShortcutsList(ProcessLauncher& launcher, double timeout);

  private:
    struct Cached {
        Names names;
        double at = 0;
    };
    // What the cache shares with its threads, which may outlive it.
    struct Threads {
        std::mutex lock;
        std::condition_variable changed;
        bool stopping = false;
        int namesThreads = 0;
    };
    Names readAnew();

    Fetch fetch_;
    Now now_;
    std::mutex lock_;
    std::optional<Cached> cached_;
    std::shared_ptr<Threads> threads_ = std::make_shared<Threads>();
};

}  // namespace vz
