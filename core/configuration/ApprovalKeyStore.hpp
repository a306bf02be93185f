#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/base/Data.hpp"
#include "platform/api/Keychain.hpp"

namespace vz {

// Where the approval key lives: generic passwords by service and account.
class ApprovalKeyStore {
  public:
    virtual ~ApprovalKeyStore() = default;
    // The stored secret; none when there is no item or it cannot be read.
    virtual std::optional<Data> read(const std::string& service, const std::string& account) = 0;
    // True when a new item was stored; an existing item is never replaced.
    virtual bool add(const std::string& service, const std::string& account, const Data& data) = 0;
    // Whether the store answers at all; its items are not touched.
    virtual bool isAvailable() = 0;
};

// The approval-key store over the system keychain (the desktop's secret store here).
class SystemKeychainStore final : public ApprovalKeyStore {
  public:
    explicit SystemKeychainStore(std::shared_ptr<Keychain> keychain)
        : keychain_(std::move(keychain)) {}

    std::optional<Data> read(const std::string& service, const std::string& account) override {
        return keychain_->readGenericPassword(service, account);
    }
    bool add(const std::string& service, const std::string& account, const Data& data) override {
        return keychain_->addGenericPassword(service, account, data);
    }
    bool isAvailable() override { return keychain_->isAvailable(); }

  private:
    std::shared_ptr<Keychain> keychain_;
};

}  // namespace vz
