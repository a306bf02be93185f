#pragma once

#include <vector>

#include "platform/api/HapticPerformer.hpp"

namespace vz {

// Records the patterns played, in order.
class SimHapticPerformer final : public HapticPerformer {
  public:
    std::vector<Pattern> performed;

    void perform(Pattern pattern) override { performed.push_back(pattern); }
};

}  // namespace vz
