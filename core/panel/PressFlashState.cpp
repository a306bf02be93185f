/*
 * Provides a single function-local static state, built on first use, for keys without a board.
 */
#include "core/panel/PressFlashState.hpp"

namespace vz {

PressFlashState& PressFlashState::idle() {
    static PressFlashState shared;
    return shared;
}

}  // namespace vz
