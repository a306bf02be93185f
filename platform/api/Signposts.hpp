#pragma once

#include <cstdint>
#include <string_view>

namespace vz {

// The system's profiling marks: named intervals and single events that a profiler shows on its
// timeline. Callable from any thread; a log that no profiler listens to reports itself disabled
// and callers then emit nothing.
class Signposts {
  public:
    virtual ~Signposts() = default;

    virtual bool isEnabled() const = 0;
    // Opens the interval `id` under the name; ids are unique per process.
    virtual void beginInterval(std::string_view name, std::uint64_t id) = 0;
    virtual void endInterval(std::string_view name, std::uint64_t id) = 0;
    virtual void event(std::string_view name) = 0;
};

}  // namespace vz
