#include "platform/desktop/DesktopEntryCatalog.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

namespace vz {

namespace {

// What changes a folder's entries: a file made, removed, moved in or out, written or given other
// rights, or the folder itself removed or moved.
constexpr std::uint32_t folderChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                        IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF |
                                        IN_ONLYDIR;

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

// A folder's last change as the system tells it; none when it is not there.
std::optional<std::pair<std::int64_t, std::int64_t>> changedAt(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return std::pair<std::int64_t, std::int64_t>(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
}

// The watches of the folders read, each by its watch descriptor. A watch of a folder above a
// missing applications folder counts only the events of the name on the way to it.
class Watches {
  public:
    Watches() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~Watches() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Watches(const Watches&) = delete;
    Watches& operator=(const Watches&) = delete;

    int fd() const { return fd_; }

    // Watches `folder` for changes of its entries; false when the system would not.
    bool watch(const std::string& folder) { return add(folder, {}); }
    // Watches the nearest folder above a missing `folder` for the name that leads to it, and the
    // folder itself should it be there by the time that watch stands: each folder on the way is
    // watched before what is below it is looked at, so that nothing made meanwhile goes unseen.
    bool watchFor(const std::string& folder) {
        std::string above = folder;
        struct stat info {};
        for (int up = 0; above != "/" && up < 64; ++up) {
            above = parentOf(above);
            if (::stat(above.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
                break;
            }
        }
        for (int down = 0; down < 64; ++down) {
            const std::string::size_type from = above == "/" ? 1 : above.size() + 1;
            if (from > folder.size() ||
                folder.compare(0, from - 1, above == "/" ? "" : above) != 0) {
                return false;
            }
            const std::string name = folder.substr(from, folder.find('/', from) - from);
            if (!add(above, name)) {
                return false;
            }
            const std::string below = (above == "/" ? "" : above) + "/" + name;
            if (::stat(below.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
                return true;
            }
            if (below == folder) {
                return watch(folder);
            }
            above = below;
        }
        return false;
    }

    // Reads every event waiting; true when one of them is a change that counts.
    bool drain() {
        bool changed = false;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return changed;
            }
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if ((event->mask & IN_Q_OVERFLOW) != 0) {
                    changed = true;
                    continue;
                }
                if ((event->mask & IN_IGNORED) != 0) {
                    only_.erase(event->wd);  // the folder went, and its watch with it
                    continue;
                }
                const auto named = only_.find(event->wd);
                const bool counts = named == only_.end() || named->second.empty() ||
                                    (event->len > 0 && named->second == event->name);
                changed = changed || counts;
            }
        }
    }

  private:
    bool add(const std::string& folder, const std::string& only) {
        if (fd_ < 0) {
            return false;
        }
        const int wd = ::inotify_add_watch(fd_, folder.c_str(), folderChanges);
        if (wd < 0) {
            return false;
        }
        // A folder watched for everything stays so, whatever name it was watched for too.
        auto [found, added] = only_.emplace(wd, only);
        if (!added && found->second != only) {
            found->second.clear();
        }
        return true;
    }

    int fd_;
    std::map<int, std::string> only_;
};

}  // namespace

DesktopEntryCatalog::DesktopEntryCatalog(std::vector<std::string> folders, std::string locale)
    : folders_(std::move(folders)),
      locale_(std::move(locale)),
      wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    thread_ = std::jthread([this](std::stop_token stop) { run(std::move(stop)); });
}

DesktopEntryCatalog::~DesktopEntryCatalog() {
    thread_.request_stop();
    if (wake_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    if (wake_ >= 0) {
        ::close(wake_);
    }
}

std::shared_ptr<const DesktopEntries> DesktopEntryCatalog::entries() const {
    std::unique_lock lock(mutex_);
    read_.wait(lock, [this] { return entries_ != nullptr; });
    return entries_;
}

std::uint64_t DesktopEntryCatalog::readings() const {
    std::lock_guard lock(mutex_);
    return readings_;
}

std::uint64_t DesktopEntryCatalog::waitForReadingAfter(std::uint64_t readings) const {
    std::unique_lock lock(mutex_);
    read_.wait(lock, [&] { return readings_ > readings; });
    return readings_;
}

void DesktopEntryCatalog::run(std::stop_token stop) {
    Watches watches;
    while (!stop.stop_requested()) {
        // The applications folders are watched before they are read, so that a change made while
        // they are read is read again.
        bool watchedAll = true;
        for (const std::string& folder : folders_) {
            watchedAll = (watches.watch(folder) || watches.watchFor(folder)) && watchedAll;
        }
        // Each folder is watched before it is listed.
        std::vector<std::string> read;
        auto entries = std::make_shared<const DesktopEntries>(
            DesktopEntries::read(folders_, locale_, [&](const std::string& folder) {
                watchedAll = watches.watch(folder) && watchedAll;
                read.push_back(folder);
            }));
        // Without the system's watches, the folders' times of change stand in for them.
        std::vector<std::pair<std::string, std::optional<std::pair<std::int64_t, std::int64_t>>>>
            looked;
        if (!watchedAll) {
            for (const std::vector<std::string>* list : {&folders_, &std::as_const(read)}) {
                for (const std::string& folder : *list) {
                    looked.emplace_back(folder, changedAt(folder));
                }
            }
        }
        {
            std::lock_guard lock(mutex_);
            entries_ = std::move(entries);
            ++readings_;
        }
        read_.notify_all();

        for (;;) {
            pollfd waits[2] = {{wake_, POLLIN, 0}, {watches.fd(), POLLIN, 0}};
            int timeout = watchedAll
                              ? -1
                              : static_cast<int>(std::chrono::milliseconds(lookAgainAfter).count());
            // Without its own wake-up, the thread looks for the end now and then.
            if (wake_ < 0) {
                timeout = timeout < 0 ? 1000 : std::min(timeout, 1000);
            }
            const int ready = ::poll(waits, 2, timeout);
            if (stop.stop_requested()) {
                return;
            }
            if (ready < 0 && errno != EINTR) {
                return;
            }
            if (ready > 0 && (waits[1].revents & POLLIN) != 0 && watches.drain()) {
                break;
            }
            if (ready == 0 && !watchedAll &&
                std::any_of(looked.begin(), looked.end(), [](const auto& folder) {
                    return changedAt(folder.first) != folder.second;
                })) {
                break;
            }
        }
    }
}

}  // namespace vz
