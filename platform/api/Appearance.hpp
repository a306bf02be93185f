#pragma once

#include <cstdint>
#include <functional>

namespace vz {

// The light or dark style the desktop asks apps to take. Read on the main thread; observers are
// called there after each change.
class Appearance {
  public:
    // As the desktop's colour-scheme setting says it: no preference (apps choose, here light),
    // dark or light.
    enum class Scheme : std::uint8_t { noPreference, dark, light };
    using Observer = std::function<void()>;
    using ObserverId = std::uint64_t;

    virtual ~Appearance() = default;

    virtual Scheme scheme() const = 0;
    virtual ObserverId addObserver(Observer observer) = 0;
    virtual void removeObserver(ObserverId id) = 0;
};

}  // namespace vz
