#pragma once

#include <functional>

#include "core/base/Published.hpp"
#include "core/panel/PressPhase.hpp"

namespace vz {

// The press phase one strip key shows, observed by that key alone. Main thread only.
class PressFlashState {
  public:
    PressFlashState() = default;
    PressFlashState(const PressFlashState&) = delete;
    PressFlashState& operator=(const PressFlashState&) = delete;

    // One shared state that stays idle: keys use it when they have no board.
    static PressFlashState& idle();

    PressPhase phase() const { return phase_.get(); }
    // Assigns the phase only when it differs, so that an unchanged phase notifies no one.
    void set(PressPhase phase) { phase_.setIfChanged(phase); }
    [[nodiscard]] Subscription subscribe(std::function<void(const PressPhase&)> onChange) {
        return phase_.subscribe(std::move(onChange));
    }

  private:
    Published<PressPhase> phase_{PressPhase::idle};
};

}  // namespace vz
