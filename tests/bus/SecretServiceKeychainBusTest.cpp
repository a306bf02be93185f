// Whether a keyring can keep the approval key, asked of a private session bus (each case runs in
// one of its own, which starts only the services this test gives it): no Secret Service, then one
// that this test stands in for by taking its name, then one the bus could start; and a keyring
// that appears after the first failed attempt, which the next attempt uses.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "core/commands/KeychainApprovalKey.hpp"
#include "core/configuration/ApprovalKeyStore.hpp"
#include "platform/posix/SecretServiceKeychain.hpp"
#include "support/Eventually.hpp"
#include "support/QtTestApp.hpp"

namespace vz::standin {

// A secret as the Secret Service sends it: (oayays).
struct Secret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Secret& secret) {
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Secret& secret) {
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

}  // namespace vz::standin

Q_DECLARE_METATYPE(vz::standin::Secret)

namespace vz {
namespace {

using standin::Secret;
using Attributes = QMap<QString, QString>;

const QString secretsPath = QStringLiteral("/org/freedesktop/secrets");
const QString collectionPath = QStringLiteral("/org/freedesktop/secrets/collection/login");
const QString defaultAlias = QStringLiteral("/org/freedesktop/secrets/aliases/default");
const QString sessionPath = QStringLiteral("/org/freedesktop/secrets/session/1");

// The part of the Secret Service that storing and reading a password takes: a plain session, one
// unlocked collection, also reached by its "default" alias, items made in it, searched and read. It
// runs on the test's main thread, so it answers while the test turns the loop.
class StandInSecretService final : public QDBusVirtualObject {
  public:
    struct Item {
        Attributes attributes;
        QByteArray value;
    };
    std::map<QString, Item> items;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        const QVariantList arguments = message.arguments();
        if (member == QLatin1String("GetAll")) {
            const QVariantMap properties{
                {QStringLiteral("Collections"),
                 QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(collectionPath)})}};
            return connection.send(message.createReply(properties));
        }
        if (member == QLatin1String("OpenSession")) {
            // Secrets travel in the clear: the client falls back to that when refused the rest.
            if (arguments.value(0).toString() != QLatin1String("plain")) {
                return connection.send(message.createErrorReply(
                    QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                    QStringLiteral("Only plain sessions are offered.")));
            }
            return connection.send(
                message.createReply({QVariant::fromValue(QDBusVariant(QString())),
                                     QVariant::fromValue(QDBusObjectPath(sessionPath))}));
        }
        if (member == QLatin1String("SearchItems")) {
            const auto wanted = qdbus_cast<Attributes>(arguments.value(0));
            QList<QDBusObjectPath> found;
            for (const auto& [path, item] : items) {
                bool matches = true;
                for (auto it = wanted.begin(); it != wanted.end(); ++it) {
                    matches = matches && item.attributes.value(it.key()) == it.value();
                }
                if (matches) {
                    found.push_back(QDBusObjectPath(path));
                }
            }
            return connection.send(message.createReply(
                {QVariant::fromValue(found), QVariant::fromValue(QList<QDBusObjectPath>{})}));
        }
        if (member == QLatin1String("GetSecrets")) {
            QDBusArgument secrets;
            secrets.beginMap(QMetaType::fromType<QDBusObjectPath>(), QMetaType::fromType<Secret>());
            for (const QDBusObjectPath& path :
                 qdbus_cast<QList<QDBusObjectPath>>(arguments.value(0))) {
                if (auto item = items.find(path.path()); item != items.end()) {
                    secrets.beginMapEntry();
                    secrets << path
                            << Secret{QDBusObjectPath(sessionPath),
                                      {},
                                      item->second.value,
                                      QStringLiteral("application/octet-stream")};
                    secrets.endMapEntry();
                }
            }
            secrets.endMap();
            return connection.send(message.createReply(QVariant::fromValue(secrets)));
        }
        // The collection by its path or by its alias.
        if (member == QLatin1String("CreateItem") &&
            (message.path() == collectionPath || message.path() == defaultAlias)) {
            const auto properties = qdbus_cast<QVariantMap>(arguments.value(0));
            const QVariant attributes =
                properties.value(QStringLiteral("org.freedesktop.Secret.Item.Attributes"));
            const QString path = collectionPath + QStringLiteral("/%1").arg(items.size() + 1);
            items[path] = Item{qdbus_cast<Attributes>(attributes),
                               qdbus_cast<Secret>(arguments.value(1)).value};
            return connection.send(
                message.createReply({QVariant::fromValue(QDBusObjectPath(path)),
                                     QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))}));
        }
        return false;
    }
};

// Runs `work` on a thread of its own (the keychain's calls wait for the bus) while this thread
// serves the stand-in; false when it did not end within the bound.
template <class Work>
bool offTheMainThread(Work work) {
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
    });
    const bool ended = testing::eventually([&] { return done.load(); }, 30.0);
    worker.join();
    return ended;
}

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

// A keyring that starts while the program runs: the approval key the first attempt could not
// keep is made and kept by the next, and read back as after a restart.
TEST(SecretServiceKeychainBus, AKeyringThatAppearsAfterAFailedAttemptKeepsTheNextKey) {
    testing::qtApp();
    qDBusRegisterMetaType<Secret>();
    qDBusRegisterMetaType<Attributes>();
    auto keys = std::make_shared<KeychainApprovalKey>(
        std::make_shared<SystemKeychainStore>(std::make_shared<SecretServiceKeychain>()));

    std::optional<Data> before;
    bool keptBefore = true;
    ASSERT_TRUE(offTheMainThread([&] {
        keptBefore = keys->canKeep();
        before = keys->key();
    }));
    EXPECT_FALSE(keptBefore);
    EXPECT_EQ(before, std::nullopt) << "no keyring on this bus";

    QDBusConnection keyring = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                            QStringLiteral("keyring-stand-in"));
    StandInSecretService standIn;
    ASSERT_TRUE(keyring.registerVirtualObject(secretsPath, &standIn, QDBusConnection::SubPath));
    ASSERT_TRUE(keyring.registerService(QStringLiteral("org.freedesktop.secrets")));

    std::optional<Data> made;
    bool keptAfter = false;
    ASSERT_TRUE(offTheMainThread([&] {
        keptAfter = keys->canKeep();
        made = keys->key();
    }));
    EXPECT_TRUE(keptAfter);
    ASSERT_TRUE(made.has_value()) << "the keyring that appeared was not used";
    EXPECT_EQ(made->size(), KeychainApprovalKey::keyLength);
    ASSERT_EQ(standIn.items.size(), 1U);
    EXPECT_EQ(standIn.items.begin()->second.attributes.value(QStringLiteral("service")),
              QString::fromLatin1(KeychainApprovalKey::service));

    // As after a restart: a new provider reads the key that was kept.
    auto again = std::make_shared<KeychainApprovalKey>(
        std::make_shared<SystemKeychainStore>(std::make_shared<SecretServiceKeychain>()));
    std::optional<Data> read;
    ASSERT_TRUE(offTheMainThread([&] { read = again->key(); }));
    EXPECT_EQ(read, made);
    EXPECT_EQ(standIn.items.size(), 1U) << "nothing more is stored";

    keyring.unregisterService(QStringLiteral("org.freedesktop.secrets"));
    keyring.unregisterObject(secretsPath, QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus(QStringLiteral("keyring-stand-in"));
}

}  // namespace
}  // namespace vz
