/*
 * Carries accessibility-bus questions over Qt's D-Bus. Each AtspiCall kind becomes one method
 * call, and each answer is turned back into an AtspiReply or an AtspiFailure. The transport keeps
 * two connections under its own names: one to the session bus, and one to the accessibility bus.
 * The accessibility bus's address comes from AT_SPI_BUS_ADDRESS or from asking the session bus.
 * Both connections are made lazily under mutex_ and rebuilt when they are down, and attempts to
 * reach the accessibility bus are spaced by retryAfter. call sends a whole batch before waiting
 * for the answers in order. Every public question first refuses the thread registered through
 * refuseThread.
 */
#include "platform/desktop/QtDBusAtspiTransport.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QString>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/desktop/AtspiConstants.hpp"
#include "platform/desktop/QtDBusAtspiSession.hpp"

namespace vz {

namespace {

const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString action = QStringLiteral("org.a11y.atspi.Action");
// Bound, in milliseconds, on each blocking session-bus call.
constexpr int sessionTimeoutMs = 2000;
// Minimum gap between attempts to reach the accessibility bus after the last one.
constexpr auto retryAfter = std::chrono::seconds(1);

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The target's bus name and path become the destination and object path, except that applications
// asks the registry and processID asks the bus daemon.
QDBusMessage message(const AtspiCall& call) {
    const QString bus = q(call.target.bus);
    const QString path = q(call.target.path);
    // Properties are read through the standard Get(interface, name), whose answer is a variant
    // that reply unwraps.
    auto property = [&](const char* name) {
        QDBusMessage m = QDBusMessage::createMethodCall(bus, path, atspi::properties, "Get");
        m << accessible << QString::fromLatin1(name);
        return m;
    };
    switch (call.kind) {
        case AtspiCall::Kind::children:
            return QDBusMessage::createMethodCall(bus, path, accessible, "GetChildren");
        case AtspiCall::Kind::role:
            return QDBusMessage::createMethodCall(bus, path, accessible, "GetRole");
        case AtspiCall::Kind::name:
            return property("Name");
        case AtspiCall::Kind::description:
            return property("Description");
        case AtspiCall::Kind::childCount:
            return property("ChildCount");
        case AtspiCall::Kind::states:
            return QDBusMessage::createMethodCall(bus, path, accessible, "GetState");
        case AtspiCall::Kind::keyBinding: {
            QDBusMessage m = QDBusMessage::createMethodCall(bus, path, action, "GetKeyBinding");
            // Index 0 names the object's first action.
            m << 0;
            return m;
        }
        case AtspiCall::Kind::doAction: {
            QDBusMessage m = QDBusMessage::createMethodCall(bus, path, action, "DoAction");
            m << 0;
            return m;
        }
        case AtspiCall::Kind::applications:
            return QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                                                  QString::fromLatin1(atspi::rootPath), accessible,
                                                  "GetChildren");
        case AtspiCall::Kind::documentAddress:
            return QDBusMessage::createMethodCall(
                bus, path, QStringLiteral("org.a11y.atspi.Document"), "GetAttributes");
        case AtspiCall::Kind::extents: {
            QDBusMessage m = QDBusMessage::createMethodCall(
                bus, path, QStringLiteral("org.a11y.atspi.Component"), "GetExtents");
            constexpr uint screenCoordinates = 0;
            m << screenCoordinates;
            return m;
        }
        case AtspiCall::Kind::focusedObjects: {
            // A match rule (states, attributes, roles, interfaces, each with how it matches,
            // and whether to invert) asking for every object with the focused state.
            constexpr int matchAll = 1;
            constexpr uint canonicalOrder = 1;
            QDBusArgument rule;
            rule.beginStructure();
            // The state set is sent as two words, with only the focused bit in the first.
            rule << QList<int>{1 << atspi::stateFocused, 0} << matchAll;
            // An empty attribute map, typed string-to-string so the structure keeps its signature.
            rule.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QString>());
            rule.endMap();
            // Empty role and interface lists, followed by false for not inverting the match.
            rule << matchAll << QList<int>{} << matchAll << QStringList{} << matchAll << false;
            rule.endStructure();
            QDBusMessage m = QDBusMessage::createMethodCall(
                bus, path, QStringLiteral("org.a11y.atspi.Collection"), "GetMatches");
            // Canonical order, at most maxFocusedObjects results, and true to search below the
            // object.
            m << QVariant::fromValue(rule) << canonicalOrder << AtspiCall::maxFocusedObjects
              << true;
            return m;
        }
        case AtspiCall::Kind::processID: {
            QDBusMessage m = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), "GetConnectionUnixProcessID");
            // Asks the bus daemon which process owns the target's bus name.
            m << bus;
            return m;
        }
    }
    return {};
}

// Timeouts become timedOut, and names saying the peer, object, method or interface is gone become
// vanished. Everything else becomes refused, including errors outside the
// org.freedesktop.DBus.Error namespace. For example, ...Error.ServiceUnknown gives vanished.
AtspiFailure failureFor(const QString& error) {
    static const QString prefix = QStringLiteral("org.freedesktop.DBus.Error.");
    if (!error.startsWith(prefix)) {
        return AtspiFailure::refused;
    }
    const QString name = error.mid(prefix.size());
    if (name == "NoReply" || name == "Timeout" || name == "TimedOut") {
        return AtspiFailure::timedOut;
    }
    if (name == "ServiceUnknown" || name == "UnknownObject" || name == "UnknownMethod" ||
        name == "UnknownInterface" || name == "NameHasNoOwner" || name == "Disconnected") {
        return AtspiFailure::vanished;
    }
    return AtspiFailure::refused;
}

// Reads an array of (bus name, object path) pairs. Any other signature gives none, which reply
// treats as refused; an empty array gives an empty vector.
std::optional<std::vector<AtspiRef>> refs(const QVariant& argument) {
    if (!argument.canConvert<QDBusArgument>()) {
        return std::nullopt;
    }
    const auto list = argument.value<QDBusArgument>();
    if (list.currentSignature() != QLatin1String("a(so)")) {
        return std::nullopt;
    }
    std::vector<AtspiRef> out;
    list.beginArray();
    while (!list.atEnd()) {
        QString bus;
        QDBusObjectPath path;
        list.beginStructure();
        list >> bus >> path;
        list.endStructure();
        out.push_back({bus.toStdString(), path.path().toStdString()});
    }
    list.endArray();
    return out;
}

// Packs the first two words into 64 bits, word 0 low and word 1 high. Later words are read but
// ignored, and a shorter array leaves the high bits zero. For example, [0x2, 0x1] gives
// 0x100000002.
std::optional<std::uint64_t> states(const QVariant& argument) {
    if (!argument.canConvert<QDBusArgument>()) {
        return std::nullopt;
    }
    const auto list = argument.value<QDBusArgument>();
    if (list.currentSignature() != QLatin1String("au")) {
        return std::nullopt;
    }
    std::uint64_t bits = 0;
    int word = 0;
    list.beginArray();
    while (!list.atEnd()) {
        uint value = 0;
        list >> value;
        if (word < 2) {
            bits |= static_cast<std::uint64_t>(value) << (32 * word);
        }
        ++word;
    }
    list.endArray();
    return bits;
}

// A box given as (x, y, width, height).
std::optional<AtspiBox> box(const QVariant& argument) {
    if (!argument.canConvert<QDBusArgument>()) {
        return std::nullopt;
    }
    const auto value = argument.value<QDBusArgument>();
    // Any other shape, including a different count of integers, gives none.
    if (value.currentSignature() != QLatin1String("(iiii)")) {
        return std::nullopt;
    }
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    value.beginStructure();
    value >> x >> y >> width >> height;
    value.endStructure();
    return AtspiBox{x, y, width, height};
}

// A document's address among its attributes: "URI" (Chromium) or "DocURL" (Firefox, GTK).
std::optional<std::string> documentAddress(const QVariant& argument) {
    if (!argument.canConvert<QDBusArgument>()) {
        return std::nullopt;
    }
    const auto map = argument.value<QDBusArgument>();
    if (map.currentSignature() != QLatin1String("a{ss}")) {
        return std::nullopt;
    }
    QMap<QString, QString> attributes;
    map >> attributes;
    for (const char* key : {"URI", "DocURL"}) {
        if (const QString value = attributes.value(QString::fromLatin1(key)); !value.isEmpty()) {
            return value.toStdString();
        }
    }
    // A map with neither key, or with only empty values, gives an empty address rather than none,
    // so the reply still succeeds.
    return std::string();
}

// Error answers go through failureFor. A reply with no arguments, or a message of any other type,
// is refused, and so is a first argument whose shape does not fit the kind.
AtspiReply reply(AtspiCall::Kind kind, const QDBusMessage& answer) {
    if (answer.type() == QDBusMessage::ErrorMessage) {
        return failureFor(answer.errorName());
    }
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
        return AtspiFailure::refused;
    }
    const QVariant first = answer.arguments().constFirst();
    switch (kind) {
        case AtspiCall::Kind::children:
        case AtspiCall::Kind::applications:
        case AtspiCall::Kind::focusedObjects:
            if (auto found = refs(first)) {
                return std::move(*found);
            }
            break;
        case AtspiCall::Kind::role:
        // These come back as plain integers. childCount, in contrast, arrives as a property that
        // must be unwrapped from its variant first.
        case AtspiCall::Kind::processID: {
            bool ok = false;
            const qlonglong number = first.toLongLong(&ok);
            if (ok) {
                return static_cast<std::int64_t>(number);
            }
            break;
        }
        case AtspiCall::Kind::childCount: {
            bool ok = false;
            const qlonglong number = atspi::unwrapped(first).toLongLong(&ok);
            if (ok) {
                return static_cast<std::int64_t>(number);
            }
            break;
        }
        case AtspiCall::Kind::name:
        case AtspiCall::Kind::description: {
            const QVariant inner = atspi::unwrapped(first);
            if (inner.typeId() == QMetaType::QString) {
                return inner.toString().toStdString();
            }
            break;
        }
        case AtspiCall::Kind::keyBinding:
            // GetKeyBinding answers a plain string directly, not a property variant.
            if (first.typeId() == QMetaType::QString) {
                return first.toString().toStdString();
            }
            break;
        case AtspiCall::Kind::states:
            if (auto bits = states(first)) {
                return *bits;
            }
            break;
        case AtspiCall::Kind::doAction:
            if (first.typeId() == QMetaType::Bool) {
                return first.toBool();
            }
            break;
        case AtspiCall::Kind::documentAddress:
            if (auto address = documentAddress(first)) {
                return std::move(*address);
            }
            break;
        case AtspiCall::Kind::extents:
            if (auto found = box(first)) {
                return *found;
            }
            break;
    }
    return AtspiFailure::refused;
}

// Set by refuseThread. A default-constructed id matches no running thread, so nothing is refused
// until a thread is registered.
std::atomic<std::thread::id> refusedThread{};

// Every question here waits on another process, which the program's main thread never does:
// entered there, the transport refuses (debug builds stop), and says so once.
bool enteredOnRefusedThread() {
    if (std::this_thread::get_id() != refusedThread.load()) {
        return false;
    }
    // Only the first refusal prints, whichever call triggers it.
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) {
        std::fputs(
            "Vuviduzo: the accessibility bus was asked from the main thread; the question is "
            "refused.\n",
            stderr);
    }
    // Builds without NDEBUG stop here; other builds return and the caller answers with a refusal.
    assert(!"the accessibility bus's transport is entered on the main thread");
    return true;
}

// The counter is shared across the process, so each transport gets its own connection names and
// one transport's disconnectFromBus cannot close another's connection.
std::string atspiConnectionName() {
    static std::atomic<int> counter{0};
    return "vuviduzo-atspi-" + std::to_string(++counter);
}

}  // namespace

void QtDBusAtspiTransport::refuseThread(std::thread::id thread) {
    refusedThread.store(thread);
}

QtDBusAtspiTransport::QtDBusAtspiTransport() : name_(atspiConnectionName()) {}

QtDBusAtspiTransport::~QtDBusAtspiTransport() {
    std::lock_guard lock(mutex_);
    bus_.reset();
    session_.reset();
    // The owned handles are reset before the named connections are removed from Qt's registry.
    QDBusConnection::disconnectFromBus(q(name_ + "-bus"));
    QDBusConnection::disconnectFromBus(q(name_ + "-session"));
}

// Needs mutex_ held. The old name is disconnected first, because connectToBus with a name already
// registered hands back that same connection. Returns null if the new connection is down too.
QDBusConnection* QtDBusAtspiTransport::session() {
    if (session_ && session_->isConnected()) {
        return session_.get();
    }
    const QString name = q(name_ + "-session");
    QDBusConnection::disconnectFromBus(name);
    session_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, name));
    return session_->isConnected() ? session_.get() : nullptr;
}

// Needs mutex_ held. Attempts are at least retryAfter apart: after an attempt at t, a call at
// t+0.4 s answers null at once, while a call at t+1.2 s tries again.
QDBusConnection* QtDBusAtspiTransport::accessibilityBus() {
    if (bus_ && bus_->isConnected()) {
        return bus_.get();
    }
    const auto now = std::chrono::steady_clock::now();
    if (lastAttempt_ && now - *lastAttempt_ < retryAfter) {
        return nullptr;
    }
    lastAttempt_ = now;
    QString address;
    // An address in the environment takes precedence; only without one is the session bus asked.
    if (const char* given = std::getenv("AT_SPI_BUS_ADDRESS"); given && *given) {
        address = QString::fromLocal8Bit(given);
    } else if (QDBusConnection* sessionBus = session()) {
        const QDBusMessage answer =
            sessionBus->call(QDBusMessage::createMethodCall(atspi::a11yService, atspi::a11yPath,
                                                            atspi::a11yService, "GetAddress"),
                             QDBus::Block, sessionTimeoutMs);
        if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()) {
            address = answer.arguments().constFirst().toString();
        }
    }
    if (address.isEmpty()) {
        return nullptr;
    }
    const QString name = q(name_ + "-bus");
    QDBusConnection::disconnectFromBus(name);
    bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, name));
    return bus_->isConnected() ? bus_.get() : nullptr;
}

bool QtDBusAtspiTransport::isReachable() {
    if (enteredOnRefusedThread()) {
        return false;
    }
    std::lock_guard lock(mutex_);
    return accessibilityBus() != nullptr;
}

// A switch that gives no reply or no boolean is skipped. The result is none if neither answers
// usably, true if either is true, and false otherwise.
std::optional<bool> QtDBusAtspiTransport::isEnabled() {
    if (enteredOnRefusedThread()) {
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    QDBusConnection* sessionBus = session();
    if (!sessionBus) {
        return std::nullopt;
    }
    // Either switch turns the toolkits' accessibility on.
    std::optional<bool> enabled;
    for (const char* name : {"IsEnabled", "ScreenReaderEnabled"}) {
        QDBusMessage get = QDBusMessage::createMethodCall(atspi::a11yService, atspi::a11yPath,
                                                          atspi::properties, "Get");
        get << atspi::a11yStatus << QString::fromLatin1(name);
        const QDBusMessage answer = sessionBus->call(get, QDBus::Block, sessionTimeoutMs);
        if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
            continue;
        }
        const QVariant value = atspi::unwrapped(answer.arguments().constFirst());
        if (value.typeId() == QMetaType::Bool) {
            enabled = enabled.value_or(false) || value.toBool();
        }
    }
    return enabled;
}

// Sets only IsEnabled, wrapped in a variant as Set expects. Any non-error reply counts as success.
bool QtDBusAtspiTransport::enable() {
    if (enteredOnRefusedThread()) {
        return false;
    }
    std::lock_guard lock(mutex_);
    QDBusConnection* sessionBus = session();
    if (!sessionBus) {
        return false;
    }
    QDBusMessage set = QDBusMessage::createMethodCall(atspi::a11yService, atspi::a11yPath,
                                                      atspi::properties, "Set");
    set << atspi::a11yStatus << QStringLiteral("IsEnabled")
        << QVariant::fromValue(QDBusVariant(true));
    const QDBusMessage answer = sessionBus->call(set, QDBus::Block, sessionTimeoutMs);
    return answer.type() == QDBusMessage::ReplyMessage;
}

// Answers one reply per call, in the same order. An empty batch returns at once, a refused thread
// gets refused for every call, and an unreachable bus gives unreachable for every call.
std::vector<AtspiReply> QtDBusAtspiTransport::call(std::span<const AtspiCall> calls,
                                                   float timeout) {
    std::vector<AtspiReply> out;
    out.reserve(calls.size());
    if (calls.empty()) {
        return out;
    }
    if (enteredOnRefusedThread()) {
        out.assign(calls.size(), AtspiFailure::refused);
        return out;
    }
    // A copy of the connection's handle, so that a reconnection elsewhere cannot pull it away.
    std::optional<QDBusConnection> bus;
    {
        std::lock_guard lock(mutex_);
        if (QDBusConnection* connected = accessibilityBus()) {
            bus = *connected;
        }
    }
    // The lock is already released, so the waits below do not hold up other questions.
    if (!bus) {
        out.assign(calls.size(), AtspiFailure::unreachable);
        return out;
    }
    // Seconds to milliseconds, at least 1: 0.25 gives 250, and 0 or a negative value gives 1.
    const int timeoutMs = std::max(1, static_cast<int>(timeout * 1000.0f));
    std::vector<QDBusPendingCall> pending;
    pending.reserve(calls.size());
    // Every message is queued before the first wait, so later answers can arrive while earlier
    // ones are awaited.
    for (const AtspiCall& call : calls) {
        pending.push_back(bus->asyncCall(message(call), timeoutMs));
    }
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // Each wait is bounded by the per-call timeout. A timed-out call ends in a NoReply error
        // answer, which failureFor maps to timedOut.
        pending[i].waitForFinished();
        out.push_back(reply(calls[i].kind, pending[i].reply()));
    }
    return out;
}

}  // namespace vz
