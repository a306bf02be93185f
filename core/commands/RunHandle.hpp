#pragma once

#include <mutex>

namespace vz {

// The cancel switch of one run, shared between whoever may cancel it and the thread doing the
// work. Once set it stays set. Usable from any thread.
class RunHandle {
  public:
    void cancel() {
        std::lock_guard lock(lock_);
        cancelled_ = true;
    }
    bool isCancelled() const {
        std::lock_guard lock(lock_);
        return cancelled_;
    }

  private:
    mutable std::mutex lock_;
    bool cancelled_ = false;
};

}  // namespace vz
