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

    // Held while the key is held, or one of the flags' modifiers; `setHeld` says how many times
    // the question is answered "held" before the keys are let go (negative: never let go).
    bool isHeld(std::uint16_t keyCode, std::uint64_t flags) const override {
        std::lock_guard lock(mutex_);
        ++heldAsked_;
        if (heldAnswers_ == 0 || (keyCode != heldKey_ && (flags & heldFlags_) == 0)) {
            return false;
        }
        if (heldAnswers_ > 0) {
            --heldAnswers_;
        }
        return true;
    }
    void setHeld(std::uint16_t keyCode, std::uint64_t flags, int answers) {
        std::lock_guard lock(mutex_);
        heldKey_ = keyCode;
        heldFlags_ = flags;
        heldAnswers_ = answers;
    }
    int heldAsked() const {
        std::lock_guard lock(mutex_);
        return heldAsked_;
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
    std::uint16_t heldKey_ = 0xffff;
    std::uint64_t heldFlags_ = 0;
    mutable int heldAnswers_ = 0;
    mutable int heldAsked_ = 0;
};

}  // namespace vz
