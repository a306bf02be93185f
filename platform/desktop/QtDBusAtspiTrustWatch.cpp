/*
 * Keeps the session's accessibility status known without any caller waiting on D-Bus. A worker
 * object, moved to a thread of its own, opens a private session connection, watches the
 * accessibility service's owner and its PropertiesChanged signal, and on each change asks again
 * with asynchronous calls. When the last answer of a round arrives, the result goes into a
 * mutex-guarded state shared with the watch, which callers read through status() and which calls
 * the observer only when the value really changes. The watch's constructor, enable and destructor
 * reach the worker only through queued calls, or after its thread has ended.
 */
#include "platform/desktop/QtDBusAtspiTrustWatch.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QThread>
#include <atomic>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/desktop/QtDBusAtspiSession.hpp"

namespace vz {

namespace {

// The slot as SLOT() writes it, normalized: Qt D-Bus looks the text up as it is.
constexpr const char* propertiesChangedSlot = "1propertiesChanged(QDBusMessage)";

// Each watch gets its own connection name so that its private connection can be dropped by name in
// the destructor without touching another watch's; the counter is atomic because watches may be
// made on different threads.
std::string trustConnectionName() {
    static std::atomic<int> counter{0};
    return "vuviduzo-atspi-trust-" + std::to_string(++counter);
}

}  // namespace

// Status and observer shared between the watch, read from any thread, and the worker, which writes
// from its thread; the mutex guards both.
struct AtspiTrustShared {
    using Status = AtspiTrustWatch::Status;

    mutable std::mutex mutex;
    Status status;
    AtspiTrustWatch::Observer observer;

    Status current() const {
        std::lock_guard lock(mutex);
        return status;
    }

    // Equal statuses are not published again. The observer is copied under the lock and called
    // after it is released, so an observer that calls status() does not deadlock on the
    // non-recursive mutex.
    void publish(const Status& next) {
        AtspiTrustWatch::Observer tell;
        {
            std::lock_guard lock(mutex);
            if (status == next) {
                return;
            }
            status = next;
            tell = observer;
        }
        if (tell) {
            tell(next);
        }
    }
};

// Everything that touches the session bus; lives on the watch's thread.
class AtspiTrustWorker final : public QObject {
    Q_OBJECT
    using Enabling = AtspiTrustWatch::Enabling;

  public:
    AtspiTrustWorker(std::shared_ptr<AtspiTrustShared> shared, bool busGiven,
                     QString connectionName)
        : shared_(std::move(shared)), busGiven_(busGiven), name_(std::move(connectionName)) {}

    // Must run on the worker's thread: the constructor queues it there, so the connection belongs
    // to that thread.
    void start() {
        bus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name_);
        // Without a session bus the status is final: the bus counts as offered only when the
        // environment names it, support counts as off, and later refreshes return at once because
        // the connection is not connected.
        if (!bus_->isConnected()) {
            shared_->publish({.known = true, .busOffered = busGiven_, .enabled = false});
            return;
        }
        // Any change of the service's owner, such as the service starting or restarting, starts a
        // new round.
        auto* services = new QDBusServiceWatcher(atspi::a11yService, *bus_,
                                                 QDBusServiceWatcher::WatchForOwnerChange, this);
        QObject::connect(services, &QDBusServiceWatcher::serviceOwnerChanged, this,
                         [this] { refresh(); });
        bus_->connect(atspi::a11yService, atspi::a11yPath, atspi::properties,
                      QStringLiteral("PropertiesChanged"), this, propertiesChangedSlot);
        refresh();
    }

    // Asks again for everything; answers of an earlier round that come late are ignored.
    void refresh() {
        if (!bus_ || !bus_->isConnected()) {
            return;
        }
        // Replacing answers_ also resets the waiting count to zero; answers of older rounds return
        // before touching it, so only this round's calls count down.
        const int round = ++round_;
        answers_ = Answers{};
        if (busGiven_) {
            answers_.offered = true;
        } else {
            ask(QDBusMessage::createMethodCall(atspi::a11yService, atspi::a11yPath,
                                               atspi::a11yService, "GetAddress"),
                round, [this](const QDBusMessage& reply) {
                    // The bus counts as offered only when GetAddress answers with a non-empty
                    // address; an error or timeout counts as not offered.
                    answers_.offered = reply.type() == QDBusMessage::ReplyMessage &&
                                       !reply.arguments().isEmpty() &&
                                       !reply.arguments().constFirst().toString().isEmpty();
                });
        }
        for (const char* name : {"IsEnabled", "ScreenReaderEnabled"}) {
            QDBusMessage get = QDBusMessage::createMethodCall(atspi::a11yService, atspi::a11yPath,
                                                              atspi::properties, "Get");
            get << atspi::a11yStatus << QString::fromLatin1(name);
            ask(get, round, [this](const QDBusMessage& reply) {
                const bool on = reply.type() == QDBusMessage::ReplyMessage &&
                                !reply.arguments().isEmpty() &&
                                atspi::unwrapped(reply.arguments().constFirst()).toBool();
                // Support counts as on when either switch is on: with IsEnabled false and
                // ScreenReaderEnabled true, enabled ends up true. A failed Get counts as off and
                // cannot clear the other switch's answer.
                answers_.enabled = answers_.enabled.value_or(false) || on;
            });
        }
    }

    // Waits for the round of questions under way, if any, so that a support already on is
    // not switched again.
    void enable(std::function<void(Enabling)> done) {
        // Queued calls are replayed from ask() once the round's last answer is in, so they decide
        // on a fresh status.
        if (answers_.waiting > 0) {
            waitingEnables_.push_back(std::move(done));
            return;
        }
        const AtspiTrustWatch::Status status = shared_->current();
        if (!status.busOffered) {
            done(Enabling::noBus);
            return;
        }
        if (status.enabled) {
            done(Enabling::alreadyOn);
            return;
        }
        if (!bus_ || !bus_->isConnected()) {
            done(Enabling::refused);
            return;
        }
        QDBusMessage set = QDBusMessage::createMethodCall(atspi::a11yService, atspi::a11yPath,
                                                          atspi::properties, "Set");
        set << atspi::a11yStatus << QStringLiteral("IsEnabled")
            << QVariant::fromValue(QDBusVariant(true));
        // The call's watcher is a child of the worker, so it ends with it if the reply never comes
        // first.
        auto* pending = new QDBusPendingCallWatcher(bus_->asyncCall(set, callTimeoutMs), this);
        QObject::connect(pending, &QDBusPendingCallWatcher::finished, this,
                         [this, done = std::move(done)](QDBusPendingCallWatcher* call) {
                             call->deleteLater();
                             const bool ok = call->reply().type() == QDBusMessage::ReplyMessage;
                             // The outcome rests on the Set reply alone; the refresh that follows
                             // publishes whatever the service now reports.
                             refresh();
                             done(ok ? Enabling::switchedOn : Enabling::refused);
                         });
    }

  public Q_SLOTS:
    void propertiesChanged(const QDBusMessage& message) {
        // The first argument of PropertiesChanged names the interface whose properties changed;
        // only the status interface starts a new round.
        if (message.arguments().value(0).toString() == atspi::a11yStatus) {
            refresh();
        }
    }

  private:
    // The answers of the current round; `waiting` counts the calls not yet answered.
    struct Answers {
        std::optional<bool> offered;
        std::optional<bool> enabled;
        int waiting = 0;
    };

    template <typename Take>
    void ask(const QDBusMessage& message, int round, Take take) {
        // Counted before the call is sent, so an answer can never bring the count to zero while
        // other questions of the round are still being sent.
        ++answers_.waiting;
        auto* pending = new QDBusPendingCallWatcher(bus_->asyncCall(message, callTimeoutMs), this);
        QObject::connect(pending, &QDBusPendingCallWatcher::finished, this,
                         [this, round, take](QDBusPendingCallWatcher* call) {
                             call->deleteLater();
                             if (round != round_) {
                                 return;
                             }
                             take(call->reply());
                             if (--answers_.waiting == 0) {
                                 shared_->publish({.known = true,
                                                   .busOffered = answers_.offered.value_or(false),
                                                   .enabled = answers_.enabled.value_or(false)});
                                 // The queue is emptied before the replay, so the loop does not
                                 // run over a vector that the replayed calls change.
                                 for (auto& done : std::exchange(waitingEnables_, {})) {
                                     enable(std::move(done));
                                 }
                             }
                         });
    }

    static constexpr int callTimeoutMs = QtDBusAtspiTrustWatch::callTimeoutMs;

    std::shared_ptr<AtspiTrustShared> shared_;
    bool busGiven_;
    QString name_;
    std::optional<QDBusConnection> bus_;
    int round_ = 0;
    Answers answers_;
    std::vector<std::function<void(Enabling)>> waitingEnables_;
};

// The worker is made on the calling thread and moved before the thread starts; start() is queued
// so it runs on the new thread.
QtDBusAtspiTrustWatch::QtDBusAtspiTrustWatch(bool busGiven)
    : shared_(std::make_shared<AtspiTrustShared>()),
      thread_(std::make_unique<QThread>()),
      connectionName_(trustConnectionName()) {
    thread_->setObjectName(QStringLiteral("vuviduzo.atspi.trust"));
    worker_ = new AtspiTrustWorker(shared_, busGiven, QString::fromStdString(connectionName_));
    worker_->moveToThread(thread_.get());
    thread_->start();
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { worker->start(); }, Qt::QueuedConnection);
}

// The observer is cleared first, so a publish still under way on the worker's thread tells no one
// once destruction has begun.
QtDBusAtspiTrustWatch::~QtDBusAtspiTrustWatch() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->observer = nullptr;
    }
    thread_->quit();
    thread_->wait();
    // The thread has ended, so its objects may go from here.
    delete worker_;
    // Drops the named connection that start() opened, after the worker holding its handle is gone.
    QDBusConnection::disconnectFromBus(QString::fromStdString(connectionName_));
}

AtspiTrustWatch::Status QtDBusAtspiTrustWatch::status() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->status;
}

void QtDBusAtspiTrustWatch::setObserver(Observer observer) {
    std::lock_guard lock(shared_->mutex);
    shared_->observer = std::move(observer);
}

// Queued to the worker's thread, so `done` is called there, never on the caller's thread.
void QtDBusAtspiTrustWatch::enable(std::function<void(Enabling)> done) {
    QMetaObject::invokeMethod(
        worker_,
        [worker = worker_, done = std::move(done)]() mutable { worker->enable(std::move(done)); },
        Qt::QueuedConnection);
}

}  // namespace vz

#include "QtDBusAtspiTrustWatch.moc"
