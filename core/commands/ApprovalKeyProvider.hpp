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
};

}  // namespace vz
