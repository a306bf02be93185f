#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vz {

// The user's store of secrets: generic passwords named by a service and an account.
class Keychain {
  public:
    using Bytes = std::vector<std::uint8_t>;
    virtual ~Keychain() = default;

    // The stored bytes; none when there is no item or the store cannot be reached.
    virtual std::optional<Bytes> readGenericPassword(const std::string& service,
                                                     const std::string& account) = 0;
    // Stores a new item; false when an item with that service and account exists already or the
    // store cannot be reached. Never replaces an item.
    virtual bool addGenericPassword(const std::string& service, const std::string& account,
                                    const Bytes& secret) = 0;
    // Whether a store answers at all (it may still refuse to keep an item). Touches no item, so
    // it neither asks the user to unlock anything nor starts a store.
    virtual bool isAvailable() = 0;
};

}  // namespace vz
