#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "core/commands/ApprovalKeyProvider.hpp"
#include "core/configuration/ApprovalKeyStore.hpp"

namespace vz {

// The approval key in the user's keychain: read (or carried over from the former product's item)
// on first use, else made from 32 secure random bytes and added. A key the keychain refuses to
// keep is thrown away, so no record is ever made with a key that would be lost; the key's bytes
// go nowhere but the keychain item and this object's memory.
class KeychainApprovalKey final : public ApprovalKeyProvider {
  public:
    static constexpr const char* service = "app.vuviduzo.Vuviduzo.actions";
    static constexpr const char* account = "approval-key";
    static constexpr std::size_t keyLength = 32;

    explicit KeychainApprovalKey(std::shared_ptr<ApprovalKeyStore> store)
        : store_(std::move(store)) {}

    // The cached key, or the one the keychain holds or newly took; none when it gives none (the
    // next call tries again).
    std::optional<Data> key() override;
    // A key was had, or the keychain answers.
    bool canKeep() override;

  private:
    std::shared_ptr<ApprovalKeyStore> store_;
    std::mutex lock_;
    std::optional<Data> cached_;
};

}  // namespace vz
