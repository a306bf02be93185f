/*
 * Keeps the program's byte secrets in the desktop Secret Service through libsecret's blocking
 * calls, each item found by the "service" and "account" attributes of one shared schema.
 * `isAvailable` only asks the session bus, on a connection it opens and closes itself, whether the
 * service name is owned now or can be started by the bus. `readGenericPassword` copies the found
 * bytes out before releasing libsecret's value. `addGenericPassword` looks the item up first and
 * stores only when none exists, so an add never replaces a secret. Every GError is freed on the
 * spot, and a failure becomes none or false.
 */
#include "platform/posix/SecretServiceKeychain.hpp"

#include <gio/gio.h>
#include <libsecret/secret.h>

namespace vz {

namespace {

// Built once on first call as a function-local static, so every lookup and store gets the same
// pointer. SECRET_SCHEMA_DONT_MATCH_NAME lets lookups match on the two attributes alone, without
// also requiring the schema's name on the item. The entry with a null name ends the attribute
// list, and the remaining fields are reserved and left zero or null.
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

// How long the bus may take to answer.
constexpr int busTimeoutMilliseconds = 2000;

// One call to the bus itself; none (the error dropped) when it fails.
GVariant* askBus(GDBusConnection* bus, const char* method, GVariant* arguments) {
    // Any failure leaves `reply` null; the error is only freed, never reported. On success the
    // caller owns the reply and must unref it.
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        arguments, nullptr, G_DBUS_CALL_FLAGS_NONE, busTimeoutMilliseconds, nullptr, &error);
    if (error) {
        g_error_free(error);
    }
    return reply;
}

// Two questions in turn: NameHasOwner tells whether a Secret Service runs now; only when it does
// not does ListActivatableNames tell whether the bus could start one. When either call fails, that
// question counts as "no".
bool secretServiceOnBus(GDBusConnection* bus) {
    bool found = false;
    if (GVariant* reply =
            askBus(bus, "NameHasOwner", g_variant_new("(s)", SecretServiceKeychain::serviceName))) {
        gboolean owned = FALSE;
        g_variant_get(reply, "(b)", &owned);
        found = owned != FALSE;
        g_variant_unref(reply);
    }
    if (found) {
        return true;
    }
    if (GVariant* reply = askBus(bus, "ListActivatableNames", nullptr)) {
        GVariantIter* names = nullptr;
        const gchar* name = nullptr;
        // "&s" borrows each name from `reply` without copying, so the iterator must be freed and
        // the reply unreffed only after the loop; the loop stops at the first match.
        g_variant_get(reply, "(as)", &names);
        while (!found && g_variant_iter_next(names, "&s", &name)) {
            found = g_strcmp0(name, SecretServiceKeychain::serviceName) == 0;
        }
        g_variant_iter_free(names);
        g_variant_unref(reply);
    }
    return found;
}

}  // namespace

// The two flags make the connection authenticate as a client and register on the bus like an
// ordinary session connection, which the NameHasOwner and ListActivatableNames calls need. It is
// closed and released before returning, whatever was found.
bool SecretServiceKeychain::isAvailable() {
    // A private connection: the shared one ends the process when the bus goes away.
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!address) {
        if (error) {
            g_error_free(error);
        }
        return false;
    }
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_free(address);
    if (!bus) {
        if (error) {
            g_error_free(error);
        }
        return false;
    }
    const bool found = secretServiceOnBus(bus);
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return found;
}

std::optional<Keychain::Bytes> SecretServiceKeychain::readGenericPassword(
    const std::string& service, const std::string& account) {
    GError* error = nullptr;
    // Answers null both when no item matches and when the lookup fails; `error` tells the two
    // apart here only so that it can be freed.
    SecretValue* value = secret_password_lookup_binary_sync(
        schema(), nullptr, &error, "service", service.c_str(), "account", account.c_str(), nullptr);
    if (error) {
        g_error_free(error);
    }
    if (!value) {
        return std::nullopt;
    }
    gsize length = 0;
    // The pointer points into `value`, so the bytes are copied into `out` before
    // `secret_value_unref` releases them.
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
    // A failed lookup cannot tell whether an item exists, so the add is refused rather than
    // risking an overwrite.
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
    // The label is the text the keyring shows for the item; matching uses only the attributes.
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
