// Whether a keyring can keep the approval key, asked of a private session bus (each case runs in
// one of its own): no Secret Service, then one that this test stands in for by taking its name.
// Nothing is read from or stored in any keyring.
#include <gtest/gtest.h>

#include <QDBusConnection>

#include "platform/posix/SecretServiceKeychain.hpp"
#include "support/QtTestApp.hpp"

namespace vz {
namespace {

TEST(SecretServiceKeychainBus, AvailableExactlyWhileTheBusHasASecretService) {
    testing::qtApp();
    SecretServiceKeychain keychain;
    EXPECT_FALSE(keychain.isAvailable()) << "no keyring on this bus";

    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.secrets")));
    EXPECT_TRUE(keychain.isAvailable());
    ASSERT_TRUE(bus.unregisterService(QStringLiteral("org.freedesktop.secrets")));
    EXPECT_FALSE(keychain.isAvailable());
}

}  // namespace
}  // namespace vz
