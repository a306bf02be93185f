#pragma once

#include <optional>
#include <string>

#include "core/base/Data.hpp"
#include "core/base/Defaults.hpp"
#include "core/configuration/ApprovalKeyStore.hpp"

namespace vz {

// Carries a user of the former product over: its defaults, copied once, and its approval key.
struct RenameMigration {
    static constexpr const char* oldDomain = "app.morvanet.Morvanet";
    static constexpr const char* flagKey = "migratedFromMorvanet";
    static constexpr const char* oldApprovalService = "app.morvanet.Morvanet.actions";
    static constexpr const char* oldEnvironmentPrefix = "MORVANET_";

    // The former product's defaults domain, read through the given defaults; none when absent.
    static std::optional<DefaultsValue::Dictionary> oldPersistentDomain(const Defaults& defaults);
    // Copies every former key the current domain does not hold yet, once; answers how many.
    static int migrateDefaults(const std::optional<DefaultsValue::Dictionary>& old,
                               Defaults& defaults);
    // The approval key: the current item when it holds at least 32 bytes, else the former item
    // copied under the current service; none when neither holds a usable key.
    static std::optional<Data> migrateApprovalKey(ApprovalKeyStore& store,
                                                  const std::string& newService,
                                                  const std::string& account);
};

}  // namespace vz
