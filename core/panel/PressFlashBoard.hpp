#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/panel/PressFlashState.hpp"

namespace vz {

// Carries the visible press phase from the model that runs a command to the one key that shows
// it: one observable state per button id, and at most one of them not idle. Main thread only.
class PressFlashBoard {
  public:
    PressFlashBoard() = default;
    PressFlashBoard(const PressFlashBoard&) = delete;
    PressFlashBoard& operator=(const PressFlashBoard&) = delete;

    // The state of the id, made idle on first use; the same object on every later call.
    std::shared_ptr<PressFlashState> state(const std::string& id);
    // Clears every other key's flash, then shows the phase on the id (when one is given).
    void show(PressPhase phase, const std::optional<std::string>& id);
    // Drops the states of ids not in the set.
    void keep(const std::set<std::string>& only);

    std::size_t count() const { return states_.size(); }
    bool contains(const std::string& id) const { return states_.contains(id); }

  private:
    std::map<std::string, std::shared_ptr<PressFlashState>> states_;
};

}  // namespace vz
