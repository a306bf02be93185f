// Whether the accessibility bus may be read, learned without the main thread ever waiting: the
// trust watch and the transport over a private session bus, with a stand-in accessibility
// service of this test's own on a second connection (one that answers, and one that takes every
// question and never answers).
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/desktop/AtspiAccessibility.hpp"
#include "platform/desktop/QtDBusAtspiTransport.hpp"
#include "platform/desktop/QtDBusAtspiTrustWatch.hpp"
#include "support/QtTestApp.hpp"

namespace vz {
namespace {

const QString a11yService = QStringLiteral("org.a11y.Bus");
const QString a11yPath = QStringLiteral("/org/a11y/bus");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");

// The session's accessibility service: the bus's address and the two switches. It runs on the
// test's main thread, so it answers while the test turns the loop.
class StandInA11yBus final : public QDBusVirtualObject {
  public:
    bool silent = false;
    bool enabled = false;
    int questions = 0;
    int switchesSet = 0;
    bool pinged = false;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        ++questions;
        if (message.member() == QLatin1String("Ping")) {
            pinged = true;
            return true;
        }
        if (silent) {
            return true;  // taken, never answered
        }
        const auto arguments = message.arguments();
        if (message.interface() == a11yService && message.member() == QLatin1String("GetAddress")) {
            connection.send(message.createReply(QStringLiteral("unix:path=/nonexistent")));
            return true;
        }
        if (message.interface() == properties && message.member() == QLatin1String("Get")) {
            const bool on = arguments.value(1).toString() == QLatin1String("IsEnabled") && enabled;
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(on))));
            return true;
        }
        if (message.interface() == properties && message.member() == QLatin1String("Set")) {
            ++switchesSet;
            enabled = true;
            connection.send(message.createReply());
            QDBusMessage changed = QDBusMessage::createSignal(a11yPath, properties,
                                                              QStringLiteral("PropertiesChanged"));
            changed << QStringLiteral("org.a11y.Status") << QVariantMap{{"IsEnabled", true}}
                    << QStringList{};
            connection.send(changed);
            return true;
        }
        return false;
    }
};

struct AtspiTrustWatchTest : ::testing::Test {
    QApplication& app = testing::qtApp();
    QDBusConnection service =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("a11y-stand-in"));
    StandInA11yBus standIn;

    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
            GTEST_SKIP()
                << "run on a session bus of its own (CTest runs it under tools/private-bus.sh)";
        }
        ASSERT_TRUE(service.registerVirtualObject(a11yPath, &standIn));
        ASSERT_TRUE(service.registerService(a11yService));
    }

    void TearDown() override {
        service.unregisterService(a11yService);
        service.unregisterObject(a11yPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("a11y-stand-in"));
    }

    // Turns the loop until `done` holds (or a generous guard ends the wait, and the
    // expectations that follow fail). What the watch's thread does wakes no loop, so the
    // condition is also looked at every few milliseconds.
    template <typename Done>
    static void serveUntil(Done done) {
        QEventLoop loop;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        guard.start(20000);
        QTimer look;
        look.start(5);
        while (!done() && guard.isActive()) {
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    // Every question asked so far has reached the stand-in: a question of a third connection,
    // sent now, comes after any that a call which waited for its answer has sent.
    void everyQuestionArrived() {
        standIn.pinged = false;
        QDBusConnection::sessionBus().asyncCall(
            QDBusMessage::createMethodCall(a11yService, a11yPath, a11yService, "Ping"));
        serveUntil([&] { return standIn.pinged; });
    }
};

// The watch's changes reach the main loop: the observer runs on the watch's thread and wakes it.
struct Seen {
    std::mutex mutex;
    std::vector<AtspiTrustWatch::Status> statuses;

    AtspiTrustWatch::Observer observer() {
        return [this](const AtspiTrustWatch::Status& status) {
            {
                std::lock_guard lock(mutex);
                statuses.push_back(status);
            }
            QMetaObject::invokeMethod(
                qApp, [] {}, Qt::QueuedConnection);
        };
    }
    std::vector<AtspiTrustWatch::Status> all() {
        std::lock_guard lock(mutex);
        return statuses;
    }
};

TEST_F(AtspiTrustWatchTest, TheStatusIsLearnedAsynchronouslyAndEachChangePublished) {
    auto watch = std::make_shared<QtDBusAtspiTrustWatch>(false);
    Seen seen;
    watch->setObserver(seen.observer());
    AtspiAccessibility accessibility(std::make_shared<QtDBusAtspiTransport>());
    accessibility.watchTrust(watch);
    serveUntil([&] { return watch->status().known; });
    EXPECT_EQ(watch->status(),
              (AtspiTrustWatch::Status{.known = true, .busOffered = true, .enabled = false}));
    EXPECT_FALSE(accessibility.isProcessTrusted());

    // The prompt answers at once; the switch is set, its change notice followed.
    EXPECT_FALSE(accessibility.isProcessTrustedWithOptions(true));
    serveUntil([&] { return accessibility.isProcessTrusted(); });
    EXPECT_TRUE(accessibility.isProcessTrusted());
    EXPECT_EQ(standIn.switchesSet, 1);
    serveUntil([&] { return accessibility.lastPromptNotice().has_value(); });
    EXPECT_NE(accessibility.lastPromptNotice().value_or("").find("turned on"), std::string::npos);
    const auto statuses = seen.all();
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_FALSE(statuses.front().trusted());
    EXPECT_TRUE(statuses.back().trusted());

    // Prompting again while the support is on sets nothing.
    EXPECT_TRUE(accessibility.isProcessTrustedWithOptions(true));
    everyQuestionArrived();
    EXPECT_EQ(standIn.switchesSet, 1);
}

TEST_F(AtspiTrustWatchTest, AServiceThatNeverAnswersCostsTheMainThreadNothing) {
    standIn.silent = true;
    auto watch = std::make_shared<QtDBusAtspiTrustWatch>(false);
    AtspiAccessibility accessibility(std::make_shared<QtDBusAtspiTransport>());
    accessibility.watchTrust(watch);
    // The watch's own three questions go unanswered until their time limit. Meanwhile the loop
    // turns, asking for trust at every turn as the strip does; the longest turn is kept as a
    // figure (printed, not asserted: the suite runs on busy machines).
    double longestTurn = 0;
    auto lastTurn = std::chrono::steady_clock::now();
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const auto now = std::chrono::steady_clock::now();
        longestTurn = std::max(longestTurn,
                               std::chrono::duration<double, std::milli>(now - lastTurn).count());
        lastTurn = now;
        EXPECT_FALSE(accessibility.isProcessTrusted());
    });
    turns.start();
    serveUntil([&] { return watch->status().known; });
    turns.stop();
    RecordProperty("longest_turn_ms", std::to_string(longestTurn));
    std::printf("The longest turn of the loop while the service did not answer: %.1f ms\n",
                longestTurn);
    EXPECT_FALSE(watch->status().trusted());
    everyQuestionArrived();
    const int asked = standIn.questions;

    // Asking on the main thread, as the strip does when it opens and while access is missing,
    // sends nothing to the bus.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(accessibility.isProcessTrusted());
    }
    EXPECT_FALSE(accessibility.isProcessTrustedWithOptions(false));
    everyQuestionArrived();
    EXPECT_EQ(standIn.questions, asked + 1) << "only the test's own question";

    // The prompt answers at once too, and says why nothing could be switched on.
    EXPECT_FALSE(accessibility.isProcessTrustedWithOptions(true));
    serveUntil([&] { return accessibility.lastPromptNotice().has_value(); });
    EXPECT_NE(accessibility.lastPromptNotice().value_or("").find("cannot reach"),
              std::string::npos);
}

TEST_F(AtspiTrustWatchTest, TheTransportRefusesTheMainThread) {
    standIn.enabled = true;
    QtDBusAtspiTransport transport;
    // The program marks its main thread so at start.
    QtDBusAtspiTransport::refuseThread(std::this_thread::get_id());
    struct Unmark {
        ~Unmark() { QtDBusAtspiTransport::refuseThread({}); }
    } unmark;
#ifdef NDEBUG
    EXPECT_EQ(transport.isEnabled(), std::nullopt);
    EXPECT_FALSE(transport.enable());
    const std::vector<AtspiCall> calls = {{AtspiCall::Kind::applications, {}}};
    EXPECT_EQ(transport.call(calls, 1.0f), std::vector<AtspiReply>{AtspiFailure::refused});
    everyQuestionArrived();
    EXPECT_EQ(standIn.questions, 1) << "only the test's own question";
#else
    EXPECT_DEATH(transport.isEnabled(), "main thread");
#endif
    // Any other thread is answered (the stand-in answers while the loop turns).
    std::optional<bool> enabled;
    bool answered = false;
    std::thread worker([&] {
        enabled = transport.isEnabled();
        QMetaObject::invokeMethod(
            qApp, [&answered] { answered = true; }, Qt::QueuedConnection);
    });
    serveUntil([&] { return answered; });
    worker.join();
    EXPECT_EQ(enabled, true);
}

}  // namespace
}  // namespace vz
