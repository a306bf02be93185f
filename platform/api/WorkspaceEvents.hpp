#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/api/RunningApplications.hpp"

namespace vz {

// What the workspace tells about applications coming and going: the running applications in the
// workspace's order, the one in front, and notices when an application is brought to front,
// launched or ends. Observers are called on the main thread.
class WorkspaceEvents {
  public:
    enum class Event : std::uint8_t {
        activated,
        launched,
        terminated,
    };
    using Observer = std::function<void(const RunningApplication&)>;
    using ObserverId = std::uint64_t;

    virtual ~WorkspaceEvents() = default;

    // The running applications, in the workspace's order; ended ones are not listed.
    virtual std::vector<RunningApplication> runningApplications() const = 0;
    // The application in front; none when there is none.
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;

    // Calls the observer for each notice of that kind until it is removed.
    virtual ObserverId addObserver(Event event, Observer observer) = 0;
    virtual void removeObserver(ObserverId id) = 0;
};

}  // namespace vz
