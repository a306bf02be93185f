#pragma once

#include <optional>

#include "core/base/Data.hpp"

namespace vz {

// Where the key of the approval records comes from: 32 secret bytes, or none when no key can be
// had. Callable from any thread.
class ApprovalKeyProvider {
  public:
    virtual ~ApprovalKeyProvider() = default;
    virtual std::optional<Data> key() = 0;
    // Whether approvals can be kept: a key is at hand, or a store answers in which one can be
    // made. Asks nothing of the store's items, so it neither makes a key nor unlocks anything.
    virtual bool canKeep() = 0;
};

}  // namespace vz
