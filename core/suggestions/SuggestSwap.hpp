#pragma once

#include <string>

namespace vz {

// The least-used button a suggestion offers to replace. The strip finds the button again by
// `buttonID` when the user accepts; `slotIndex` only describes the moment of the decision.
struct SuggestSwap {
    int slotIndex = 0;
    // The button's display name.
    std::string name;
    // The strip button's identifier.
    std::string buttonID;

    bool operator==(const SuggestSwap&) const = default;
};

}  // namespace vz
