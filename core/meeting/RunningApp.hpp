#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vz {

// A running application as the meeting controls see it.
struct RunningApp {
    std::int32_t pid = 0;
    std::optional<std::string> bundleID;

    bool operator==(const RunningApp&) const = default;
};

}  // namespace vz
