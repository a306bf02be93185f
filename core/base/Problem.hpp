#pragma once

#include <string>

namespace vz {

// A failure that carries the sentence shown to the user.
struct Problem {
    std::string message;
    bool operator==(const Problem&) const = default;
};

}  // namespace vz
