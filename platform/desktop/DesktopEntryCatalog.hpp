#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/DesktopEntries.hpp"

namespace vz {

// The desktop entries of the applications folders, read on a thread of its own and kept: read
// once when the catalog is made, and again only when one of the folders read changes (an entry
// added, removed, renamed or written; a folder made where one was missing). Asking for them
// costs nothing but the first time, which waits for the first reading. Callable from any thread.
class DesktopEntryCatalog {
  public:
    // How often the folders are looked at for a change when the system cannot watch them (its
    // limit of watches reached): their times of change are compared, and a change read again.
    static constexpr std::chrono::seconds lookAgainAfter{10};

    DesktopEntryCatalog(std::vector<std::string> folders, std::string locale);
    ~DesktopEntryCatalog();
    DesktopEntryCatalog(const DesktopEntryCatalog&) = delete;
    DesktopEntryCatalog& operator=(const DesktopEntryCatalog&) = delete;

    // The latest reading; the first time, after waiting for it to end.
    std::shared_ptr<const DesktopEntries> entries() const;
    // How many readings have ended: it grows by one with each reading after a change.
    std::uint64_t readings() const;
    // Waits until a reading has ended after `readings` of them (tests: until a change made
    // before has been read). Answers the readings now.
    std::uint64_t waitForReadingAfter(std::uint64_t readings) const;

    const std::vector<std::string>& folders() const { return folders_; }

  private:
    void run(std::stop_token stop);

    const std::vector<std::string> folders_;
    const std::string locale_;
    // Wakes the reading thread to end.
    int wake_ = -1;

    mutable std::mutex mutex_;
    mutable std::condition_variable read_;
    std::shared_ptr<const DesktopEntries> entries_;
    std::uint64_t readings_ = 0;

    std::jthread thread_;
};

}  // namespace vz
