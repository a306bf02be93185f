/*
 * Moves settings and the approval key over from the former domain and keychain service, without
 * overwriting what the current ones already hold.
 */
#include "core/configuration/RenameMigration.hpp"

namespace vz {

std::optional<DefaultsValue::Dictionary> RenameMigration::oldPersistentDomain(
    const Defaults& defaults) {
    return defaults.persistentDomain(oldDomain);
}

int RenameMigration::migrateDefaults(const std::optional<DefaultsValue::Dictionary>& old,
                                     Defaults& defaults) {
    // Only a stored true stops the copy; an absent or false flag lets it run.
    if (defaults.boolean(flagKey) == true) {
        return 0;
    }
    int copied = 0;
    if (old) {
        for (const auto& [key, value] : *old) {
            if (key == flagKey || defaults.contains(key)) {
                continue;
            }
            defaults.set(key, value);
            ++copied;
        }
    }
    // The flag is set even when no former domain exists, so the copy is tried only once.
    defaults.set(flagKey, true);
    return copied;
}

std::optional<Data> RenameMigration::migrateApprovalKey(ApprovalKeyStore& store,
                                                        const std::string& newService,
                                                        const std::string& account) {
    // The current item wins when it is long enough. The former item is copied, not removed, and a
    // failed add yields none.
    if (auto current = store.read(newService, account); current && current->size() >= 32) {
        return current;
    }
    auto former = store.read(oldApprovalService, account);
    if (!former || former->size() < 32) {
        return std::nullopt;
    }
    if (!store.add(newService, account, *former)) {
        return std::nullopt;
    }
    return former;
}

}  // namespace vz
