#include "platform/posix/SecretServiceKeychain.hpp"

#include <libsecret/secret.h>

namespace vz {

namespace {

const SecretSchema* schema() {
    static const SecretSchema value = {
        "app.vuviduzo.Keychain",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &value;
}

}  // namespace

std::optional<Keychain::Bytes> SecretServiceKeychain::readGenericPassword(
    const std::string& service, const std::string& account) {
    GError* error = nullptr;
    SecretValue* value = secret_password_lookup_binary_sync(
        schema(), nullptr, &error, "service", service.c_str(), "account", account.c_str(), nullptr);
    if (error) {
        g_error_free(error);
    }
    if (!value) {
        return std::nullopt;
    }
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    Bytes out(reinterpret_cast<const std::uint8_t*>(bytes),
              reinterpret_cast<const std::uint8_t*>(bytes) + length);
    secret_value_unref(value);
    return out;
}

bool SecretServiceKeychain::addGenericPassword(const std::string& service,
                                               const std::string& account, const Bytes& secret) {
    // The service replaces an existing item on store; an add must not.
    GError* error = nullptr;
    SecretValue* existing = secret_password_lookup_binary_sync(
        schema(), nullptr, &error, "service", service.c_str(), "account", account.c_str(), nullptr);
    if (error) {
        g_error_free(error);
        return false;
    }
    if (existing) {
        secret_value_unref(existing);
        return false;
    }
    SecretValue* value =
        secret_value_new(reinterpret_cast<const gchar*>(secret.data()),
                         static_cast<gssize>(secret.size()), "application/octet-stream");
    const std::string label = "Vuviduzo (" + service + ")";
    gboolean stored = secret_password_store_binary_sync(
        schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value, nullptr, &error, "service",
        service.c_str(), "account", account.c_str(), nullptr);
    secret_value_unref(value);
    if (error) {
        g_error_free(error);
        return false;
    }
    return stored;
}

}  // namespace vz
