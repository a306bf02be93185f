#pragma once

#include <optional>

#include "core/live/LiveControlKind.hpp"

namespace vz {

// Which live control is expanded on the strip, if any.
struct LiveControlSession {
    std::optional<LiveControlKind> expanded{};

    bool operator==(const LiveControlSession&) const = default;
};

}  // namespace vz
