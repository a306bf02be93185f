/*
 * Hands out the approval key, getting it from the store once and caching it under the mutex so
 * later calls, and `canKeep`, need no keychain.
 */
#include "core/commands/KeychainApprovalKey.hpp"

#include "core/base/Crypto.hpp"
#include "core/configuration/RenameMigration.hpp"

namespace vz {

std::optional<Data> KeychainApprovalKey::key() {
    {
        std::lock_guard guard(lock_);
        if (cached_) {
            return cached_;
        }
    }
    // The keychain is asked outside the lock.
    auto bytes = RenameMigration::migrateApprovalKey(*store_, service, account);
    if (!bytes) {
        // Nothing is cached unless the key was both made and added, so a failure here leaves the
        // next call to try again.
        auto fresh = Crypto::randomBytes(keyLength);
        if (!fresh || !store_->add(service, account, *fresh)) {
            return std::nullopt;
        }
        bytes = std::move(fresh);
    }
    std::lock_guard guard(lock_);
    cached_ = bytes;
    return cached_;
}

bool KeychainApprovalKey::canKeep() {
    {
        std::lock_guard guard(lock_);
        if (cached_) {
            return true;
        }
    }
    return store_->isAvailable();
}

}  // namespace vz
