#include "platform/posix/ChildWatcher.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <system_error>
#include <thread>
#include <utility>

namespace vz {

ChildWatcher& ChildWatcher::shared() {
    // Never destroyed: its thread runs as long as the program.
    static auto* watcher = new ChildWatcher;
    return *watcher;
}

bool ChildWatcher::watch(int handle, std::function<void(int)> ended,
                         std::optional<Steady::time_point> deadline, std::function<void()> late) {
    std::lock_guard lock(lock_);
    if (wake_ == -1) {
        const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wake == -1) {
            ::close(handle);
            return false;
        }
        try {
            std::thread([this] { run(); }).detach();
        } catch (const std::system_error&) {
            ::close(wake);
            ::close(handle);
            return false;
        }
        wake_ = wake;
    }
    added_.push_back(Watch{handle, std::move(ended), deadline, std::move(late)});
    const std::uint64_t one = 1;
    while (::write(wake_, &one, sizeof one) == -1 && errno == EINTR) {
    }
    return true;
}

void ChildWatcher::run() {
    int wake = -1;
    {
        // The descriptor is set under the lock once the thread is made.
        std::lock_guard lock(lock_);
        wake = wake_;
    }
    std::vector<Watch> watches;
    std::vector<pollfd> looks;
    for (;;) {
        {
            std::lock_guard lock(lock_);
            for (Watch& watch : added_) {
                watches.push_back(std::move(watch));
            }
            added_.clear();
        }
        // The nearest deadline bounds the wait.
        int timeout = -1;
        const auto now = Steady::now();
        for (const Watch& watch : watches) {
            if (watch.deadline) {
                const auto left =
                    std::chrono::ceil<std::chrono::milliseconds>(*watch.deadline - now).count();
                const int wait = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
                timeout = timeout == -1 ? wait : std::min(timeout, wait);
            }
        }
        looks.assign(1, pollfd{wake, POLLIN, 0});
        for (const Watch& watch : watches) {
            looks.push_back(pollfd{watch.handle, POLLIN, 0});
        }
        const int ready = ::poll(looks.data(), looks.size(), timeout);
        if (ready == -1) {
            continue;  // interrupted (nothing else can fail with these descriptors)
        }
        if (looks[0].revents != 0) {
            std::uint64_t count = 0;
            while (::read(wake, &count, sizeof count) == -1 && errno == EINTR) {
            }
        }
        // The ended first, so that one that ended at its deadline is told as ended.
        std::vector<Watch> running;
        running.reserve(watches.size());
        for (std::size_t i = 0; i < watches.size(); ++i) {
            Watch& watch = watches[i];
            if (looks[i + 1].revents != 0) {
                if (watch.ended) {
                    watch.ended(watch.handle);
                }
                ::close(watch.handle);
            } else {
                running.push_back(std::move(watch));
            }
        }
        watches = std::move(running);
        const auto after = Steady::now();
        for (Watch& watch : watches) {
            if (watch.deadline && *watch.deadline <= after) {
                watch.deadline.reset();
                if (auto late = std::exchange(watch.late, {})) {
                    late();
                }
            }
        }
    }
}

}  // namespace vz
