#pragma once

#include <atomic>

#include "platform/api/SecureInput.hpp"

namespace vz {

// Secure event input as a switch that tests turn on and off.
class SimSecureInput final : public SecureInput {
  public:
    bool isSecureEventInputEnabled() const override { return enabled_.load(); }
    void setEnabled(bool on) { enabled_.store(on); }

  private:
    std::atomic<bool> enabled_{false};
};

}  // namespace vz
