#pragma once

#include <cstdint>

#include "core/accessibility/AXNode.hpp"

namespace vz {

// An element of a source over in-memory nodes: the node it stands for and the process id for
// which the application was asked (every element reached from it carries the same pid). The
// node belongs to the source's tree and stays valid while the source lives. A null node is an
// element that has gone away: every read of it is absent.
struct AXNodeElement {
    const AXNode* node = nullptr;
    std::int32_t pid = 0;

    bool operator==(const AXNodeElement&) const = default;
};

}  // namespace vz
