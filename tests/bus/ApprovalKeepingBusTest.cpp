// Whether approvals can be kept, as the running program learns it on a private session bus (each
// case runs in one of its own): a keyring that starts after the launch, and one that stops, are
// seen without a script's prompt, so the words of the editor and the settings that say so follow.
// The keyring is a stand-in that takes the Secret Service's name; nothing is stored in it.
#include <gtest/gtest.h>

#include <QDBusConnection>

#include "core/onboarding/OnboardingRecord.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/posix/SecretServiceKeychain.hpp"
#include "support/Eventually.hpp"
#include "support/QtTestApp.hpp"
#include "support/ShellFixture.hpp"
#include "ui/base/QtMainLoop.hpp"

namespace vz {
namespace {

TEST(ApprovalKeepingOnTheBus, AKeyringThatStartsOrStopsAfterTheLaunchIsSeenWithoutAPrompt) {
    testing::qtApp();
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        GTEST_SKIP() << "run under tools/private-bus.sh (CTest does)";
    }
    QtMainLoop loop;
    testing::Shell<QtMainLoop> shell{loop, SystemClock::shared()};
    OnboardingRecord::markDone(*shell.defaults);
    shell.delegate->applicationDidFinishLaunching();
    // The model the launch built, with the desktop's keychain behind its commands.
    StripModel& model = *shell.delegate->model();
    auto kept = [&] { return *model.approvalsKept(); };

    // The editor asks as it opens: no keyring on this bus.
    model.learnApprovalKeeping();
    ASSERT_TRUE(testing::eventually([&] { return kept().has_value(); }));
    EXPECT_EQ(kept(), std::optional(false));

    QDBusConnection keyring = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                            QStringLiteral("keyring-stand-in"));
    ASSERT_TRUE(keyring.registerService(QString::fromLatin1(SecretServiceKeychain::serviceName)));
    EXPECT_TRUE(testing::eventually([&] { return kept() == std::optional(true); }))
        << "a keyring that started after the launch is not seen";

    ASSERT_TRUE(keyring.unregisterService(QString::fromLatin1(SecretServiceKeychain::serviceName)));
    EXPECT_TRUE(testing::eventually([&] { return kept() == std::optional(false); }))
        << "a keyring that stopped is still counted";

    QDBusConnection::disconnectFromBus(QStringLiteral("keyring-stand-in"));
    shell.delegate->applicationWillTerminate();
}

}  // namespace
}  // namespace vz
