#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vz {

// One application running on the desktop.
struct RunningApplication {
    std::int32_t processIdentifier = 0;
    // None for a process without a bundle.
    std::optional<std::string> bundleIdentifier;
    std::string localizedName;

    bool operator==(const RunningApplication&) const = default;
};

// The applications running on the desktop. Callable from any thread.
class RunningApplications {
  public:
    virtual ~RunningApplications() = default;

    // The running application with that process id; none when there is none.
    virtual std::optional<RunningApplication> application(std::int32_t pid) const = 0;
    // The process id of this program.
    virtual std::int32_t currentProcessIdentifier() const = 0;
};

}  // namespace vz
