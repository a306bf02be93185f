#pragma once

#include <cstdint>
#include <functional>

namespace vz {

// Whether the desktop's screen reader runs now, and notices when that changes. Read on the main
// thread.
class ScreenReader {
  public:
    using Observer = std::function<void(bool running)>;
    using ObserverId = std::uint64_t;

    virtual ~ScreenReader() = default;

    virtual bool isRunning() const = 0;

    // Calls the observer on the main thread with the new state after each change, until it is
    // removed.
    virtual ObserverId addObserver(Observer observer) = 0;
    virtual void removeObserver(ObserverId id) = 0;
};

}  // namespace vz
