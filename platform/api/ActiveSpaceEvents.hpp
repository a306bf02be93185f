#pragma once

#include <cstdint>
#include <functional>

namespace vz {

// Notices that the user switched to another space (virtual desktop), where other windows show.
// Observers are called on the main thread.
class ActiveSpaceEvents {
  public:
    using Observer = std::function<void()>;
    using ObserverId = std::uint64_t;

    virtual ~ActiveSpaceEvents() = default;

    // Calls the observer after each switch until it is removed.
    virtual ObserverId addObserver(Observer observer) = 0;
    virtual void removeObserver(ObserverId id) = 0;
};

}  // namespace vz
