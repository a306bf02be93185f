/*
 * Tests moving data from a former defaults domain and a former keychain service to the current
 * ones. migrateDefaults copies each key the current domain lacks and keeps values already present.
 * It also sets a flag key, so a second run copies nothing. migrateApprovalKey reads the current
 * keychain item first and falls back to the former service, copying only a key of usable size.
 * SimKeychain counts reads and adds so the tests can tell which services were touched.
 */
#include "core/configuration/RenameMigration.hpp"

#include <gtest/gtest.h>

#include "core/base/MemoryDefaults.hpp"
#include "platform/sim/SimKeychain.hpp"

namespace vz {
namespace {

TEST(RenameMigration, CopiesMissingKeysOnceWithTheirTypes) {
    MemoryDefaults defaults;
    defaults.set("shared", "current");
    const DefaultsValue::Dictionary old = {
        {"shared", "old"},
        {"text", "t"},
        {"number", 2.5},
        {"data", Data{1, 2}},
        {"list", DefaultsValue::Array{"a"}},
        {"dict", DefaultsValue::Dictionary{{"k", true}}},
        {RenameMigration::flagKey, false},
    };
    defaults.setPersistentDomain(old, RenameMigration::oldDomain);

    // Of the seven old keys, shared is already present and the flag is set to true rather than
    // copied, so five copies are counted.
    EXPECT_EQ(
        RenameMigration::migrateDefaults(RenameMigration::oldPersistentDomain(defaults), defaults),
        5);
    EXPECT_EQ(defaults.string("shared"), "current");
    EXPECT_EQ(defaults.value("data"), DefaultsValue(Data{1, 2}));
    EXPECT_EQ(defaults.value("dict"), DefaultsValue(DefaultsValue::Dictionary{{"k", true}}));
    EXPECT_EQ(defaults.boolean(RenameMigration::flagKey), true);

    defaults.remove("text");
    // With the flag now set, a second run copies nothing, not even the removed text key.
    EXPECT_EQ(RenameMigration::migrateDefaults(old, defaults), 0);
    EXPECT_FALSE(defaults.contains("text"));
}

TEST(RenameMigration, NoFormerDomainStillSetsTheFlag) {
    MemoryDefaults defaults;
    EXPECT_EQ(
        RenameMigration::migrateDefaults(RenameMigration::oldPersistentDomain(defaults), defaults),
        0);
    // The flag is set even when there is no former domain to copy from.
    EXPECT_EQ(defaults.boolean(RenameMigration::flagKey), true);
}

TEST(RenameMigration, ApprovalKeyMovesFromTheFormerServiceOnlyWhenUsable) {
    const std::string service = "app.vuviduzo.Vuviduzo.actions";
    const std::string account = "approval-key";
    const Data key32(32, 7);

    {
        auto keychain = std::make_shared<SimKeychain>();
        keychain->put(service, account, key32);
        SystemKeychainStore store(keychain);
        EXPECT_EQ(RenameMigration::migrateApprovalKey(store, service, account), key32);
        EXPECT_EQ(keychain->reads, 1) << "the former service is never touched";
    }
    {
        auto keychain = std::make_shared<SimKeychain>();
        keychain->put(RenameMigration::oldApprovalService, account, key32);
        SystemKeychainStore store(keychain);
        EXPECT_EQ(RenameMigration::migrateApprovalKey(store, service, account), key32);
        // The key is added under the current service, and the former item is left in place.
        EXPECT_EQ(keychain->adds, 1);
        EXPECT_EQ(keychain->readGenericPassword(service, account), key32);
        EXPECT_EQ(keychain->readGenericPassword(RenameMigration::oldApprovalService, account),
                  key32);
    }
    {
        auto keychain = std::make_shared<SimKeychain>();
        // A 31-byte former key is not accepted, so nothing is added and no key is returned.
        keychain->put(RenameMigration::oldApprovalService, account, Data(31, 7));
        SystemKeychainStore store(keychain);
        EXPECT_EQ(RenameMigration::migrateApprovalKey(store, service, account), std::nullopt);
        EXPECT_EQ(keychain->adds, 0);
    }
    {
        // A short current item blocks the copy: the add fails and nothing is answered.
        auto keychain = std::make_shared<SimKeychain>();
        keychain->put(service, account, Data(5, 1));
        keychain->put(RenameMigration::oldApprovalService, account, key32);
        SystemKeychainStore store(keychain);
        EXPECT_EQ(RenameMigration::migrateApprovalKey(store, service, account), std::nullopt);
    }
}

}  // namespace
}  // namespace vz
