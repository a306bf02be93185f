#pragma once

namespace vz {

// Whether some process has turned on secure event input (a password field has focus somewhere):
// while it is on, posted keystrokes may land where the user did not mean them to.
class SecureInput {
  public:
    virtual ~SecureInput() = default;
    virtual bool isSecureEventInputEnabled() const = 0;
};

}  // namespace vz
