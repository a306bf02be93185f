#pragma once

#include <map>
#include <mutex>
#include <utility>

#include "platform/api/Keychain.hpp"

namespace vz {

// A keychain in memory. `available = false` behaves like a desktop without a secret store.
class SimKeychain final : public Keychain {
  public:
    bool available = true;
    int reads = 0;
    int adds = 0;

    std::optional<Bytes> readGenericPassword(const std::string& service,
                                             const std::string& account) override {
        std::lock_guard lock(mutex_);
        ++reads;
        if (!available) {
            return std::nullopt;
        }
        auto it = items_.find({service, account});
        if (it == items_.end()) {
            return std::nullopt;
        }
        return it->second;
    }

    bool addGenericPassword(const std::string& service, const std::string& account,
                            const Bytes& secret) override {
        std::lock_guard lock(mutex_);
        ++adds;
        if (!available) {
            return false;
        }
        return items_.emplace(std::make_pair(service, account), secret).second;
    }

    bool isAvailable() override {
        std::lock_guard lock(mutex_);
        return available;
    }

    // Puts an item in place directly (for setting up a test), replacing any.
    void put(const std::string& service, const std::string& account, Bytes secret) {
        std::lock_guard lock(mutex_);
        items_[{service, account}] = std::move(secret);
    }

  private:
    std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, Bytes> items_;
};

}  // namespace vz
