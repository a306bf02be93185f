#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "platform/api/KeyEventPoster.hpp"

namespace vz {

// Posted keyboard events in memory, per process (the event tap is recorded under the process
// that was in front, as the caller named it). `setCanMakeEvents(false)` makes event creation fail;
// `setPostsToBackgroundProcesses(false)` stands for a desktop whose keys reach only the front app.
class SimKeyEventPoster final : public KeyEventPoster {
  public:
    struct Posted {
        Route route = Route::process;
        std::int32_t pid = 0;
        std::uint16_t keyCode = 0;
        std::uint64_t flags = 0;
        bool keyDown = true;
        bool operator==(const Posted&) const = default;
    };

    bool canMakeEvents(std::uint16_t) override {
        std::lock_guard lock(mutex_);
        return canMake_;
    }
    void post(Route route, std::int32_t pid, std::uint16_t keyCode, std::uint64_t flags,
              bool keyDown) override {
        std::lock_guard lock(mutex_);
        posted_.push_back(Posted{route, pid, keyCode, flags, keyDown});
    }

    bool postsToBackgroundProcesses() const override {
        std::lock_guard lock(mutex_);
        return toBackground_;
    }

    // As on a desktop where keys reach only the application in front.
    void setPostsToBackgroundProcesses(bool posts) {
        std::lock_guard lock(mutex_);
        toBackground_ = posts;
    }
    void setCanMakeEvents(bool can) {
        std::lock_guard lock(mutex_);
        canMake_ = can;
    }
    std::vector<Posted> posted() const {
        std::lock_guard lock(mutex_);
        return posted_;
    }
    std::vector<Posted> postedTo(std::int32_t pid) const {
        std::lock_guard lock(mutex_);
        std::vector<Posted> out;
        for (const auto& event : posted_) {
            if (event.pid == pid) {
                out.push_back(event);
            }
        }
        return out;
    }

  private:
    mutable std::mutex mutex_;
    bool canMake_ = true;
    bool toBackground_ = true;
    std::vector<Posted> posted_;
};

}  // namespace vz
