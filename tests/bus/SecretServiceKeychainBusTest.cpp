// Whether a keyring can keep the approval key, asked of a private session bus (each case runs in
// one of its own, which starts only the services this test gives it): no Secret Service, then one
// that this test stands in for by taking its name, then one the bus could start. Nothing is read
// from or stored in any keyring.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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

TEST(SecretServiceKeychainBus, ASecretServiceTheBusCanStartCounts) {
    testing::qtApp();
    const char* services = std::getenv("VUVIDUZO_BUS_SERVICES");
    if (services == nullptr) {
        GTEST_SKIP() << "run under tools/private-bus.sh (CTest does)";
    }
    SecretServiceKeychain keychain;
    EXPECT_FALSE(keychain.isAvailable()) << "no keyring on this bus";

    // A service file the bus reads again when told to; what it would start is never started.
    std::ofstream(std::filesystem::path(services) / "org.freedesktop.secrets.service")
        << "[D-BUS Service]\nName=org.freedesktop.secrets\nExec=/bin/false\n";
    const QDBusMessage reloaded = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReloadConfig")));
    ASSERT_EQ(reloaded.type(), QDBusMessage::ReplyMessage) << reloaded.errorMessage().toStdString();
    EXPECT_TRUE(keychain.isAvailable());
}

}  // namespace
}  // namespace vz
