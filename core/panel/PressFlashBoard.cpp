/*
 * Keeps one shared flash state per button id, made on demand, and lets at most one of them show a
 * non-idle phase.
 */
#include "core/panel/PressFlashBoard.hpp"

namespace vz {

std::shared_ptr<PressFlashState> PressFlashBoard::state(const std::string& id) {
    auto& slot = states_[id];
    if (!slot) {
        slot = std::make_shared<PressFlashState>();
    }
    return slot;
}

void PressFlashBoard::show(PressPhase phase, const std::optional<std::string>& id) {
    for (auto& [stored, state] : states_) {
        // Every other non-idle state is set idle first. With no id, all are cleared and nothing
        // new is shown.
        if ((!id || stored != *id) && state->phase() != PressPhase::idle) {
            state->set(PressPhase::idle);
        }
    }
    if (!id) {
        return;
    }
    state(*id)->set(phase);
}

void PressFlashBoard::keep(const std::set<std::string>& only) {
    std::erase_if(states_, [&](const auto& entry) { return !only.contains(entry.first); });
}

}  // namespace vz
