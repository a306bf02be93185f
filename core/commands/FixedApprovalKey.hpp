#pragma once

#include "core/commands/ApprovalKeyProvider.hpp"

namespace vz {

// A key of exactly the given bytes, so the approval rules can run with a known key.
class FixedApprovalKey final : public ApprovalKeyProvider {
  public:
    explicit FixedApprovalKey(Data data) : data_(std::move(data)) {}
    std::optional<Data> key() override { return data_; }
    bool canKeep() override { return true; }

  private:
    Data data_;
};

}  // namespace vz
