#pragma once

namespace vz {

// Plays haptic feedback on the trackpad, performed now.
class HapticPerformer {
  public:
    enum class Pattern { alignment, levelChange };

    virtual ~HapticPerformer() = default;
    virtual void perform(Pattern pattern) = 0;
};

}  // namespace vz
