#pragma once

#include "platform/api/Keychain.hpp"

namespace vz {

// The desktop's Secret Service (GNOME Keyring, KWallet, …) over libsecret. Items are stored in
// the default collection under the schema "app.vuviduzo.Keychain" with the attributes "service"
// and "account". Without a Secret Service nothing is read or stored; nothing secret ever goes to
// a plain file. Calls block their thread while the service answers.
class SecretServiceKeychain final : public Keychain {
  public:
    // The bus name every Secret Service takes.
    static constexpr const char* serviceName = "org.freedesktop.secrets";

    std::optional<Bytes> readGenericPassword(const std::string& service,
                                             const std::string& account) override;
    bool addGenericPassword(const std::string& service, const std::string& account,
                            const Bytes& secret) override;
    // Whether the session bus has a Secret Service, running or ready to be started by the bus;
    // asks the bus only, on a connection of its own.
    bool isAvailable() override;
};

}  // namespace vz
