#include "platform/desktop/MprisMediaScripting.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QVariantMap>
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>

#include "platform/api/MediaScriptText.hpp"
#include "platform/desktop/AsciiText.hpp"

namespace vz {

namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString noTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
constexpr int timeoutMs = static_cast<int>(MprisMediaScripting::callTimeout * 1000);

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QDBusMessage getProperty(const std::string& service, const QString& interface, const char* name) {
    QDBusMessage m = QDBusMessage::createMethodCall(q(service), objectPath, properties, "Get");
    m << interface << QString::fromLatin1(name);
    return m;
}

QVariant unwrapped(const QDBusMessage& answer) {
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
        return {};
    }
    QVariant first = answer.arguments().constFirst();
    if (first.canConvert<QDBusVariant>()) {
        first = first.value<QDBusVariant>().variant();
    }
    return first;
}

// A name a player gives, kept no longer than any view shows it (players may send anything).
std::string boundedName(const QVariant& value) {
    constexpr qsizetype longest = 256;
    QString name = value.toString();
    if (name.size() > longest) {
        name.truncate(name.at(longest - 1).isHighSurrogate() ? longest - 1 : longest);
    }
    return name.toStdString();
}

std::optional<std::int64_t> integer(const QVariant& value) {
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(number) : std::nullopt;
}

QVariantMap metadata(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) {
        QVariantMap map;
        value.value<QDBusArgument>() >> map;
        return map;
    }
    return value.toMap();
}

// A number as the state reply writes it: a point as decimal separator, as few digits as it takes.
std::string numberText(double value) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed);
    return error == std::errc{} ? std::string(buffer.data(), end) : "0";
}

std::string mprisConnectionName() {
    static std::atomic<int> counter{0};
    return "vuviduzo-mpris-" + std::to_string(++counter);
}

MediaScripting::Result failure(const QDBusMessage& answer) {
    if (answer.type() == QDBusMessage::ErrorMessage &&
        answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.AccessDenied")) {
        return unexpected(MediaScripting::ScriptError{MprisMediaScripting::notPermitted});
    }
    return unexpected(MediaScripting::ScriptError{std::nullopt});
}

}  // namespace

// The connection, made when first needed and made again when it was lost.
struct MprisMediaScripting::Bus {
    std::string address;
    std::string name = mprisConnectionName();
    std::optional<QDBusConnection> connection;

    ~Bus() {
        connection.reset();
        QDBusConnection::disconnectFromBus(q(name));
    }

    QDBusConnection* get() {
        if (connection && connection->isConnected()) {
            return &*connection;
        }
        connection.reset();
        QDBusConnection::disconnectFromBus(q(name));
        connection = address.empty()
                         ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, q(name))
                         : QDBusConnection::connectToBus(q(address), q(name));
        return connection->isConnected() ? &*connection : nullptr;
    }

    // Sends every message, then waits for all answers.
    std::vector<QDBusMessage> call(const std::vector<QDBusMessage>& messages) {
        std::vector<QDBusMessage> out;
        QDBusConnection* bus = get();
        if (!bus) {
            out.assign(
                messages.size(),
                QDBusMessage::createError(QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
                                          QStringLiteral("No session bus")));
            return out;
        }
        std::vector<QDBusPendingCall> pending;
        for (const QDBusMessage& message : messages) {
            pending.push_back(bus->asyncCall(message, timeoutMs));
        }
        for (QDBusPendingCall& call : pending) {
            call.waitForFinished();
            out.push_back(call.reply());
        }
        return out;
    }

    QDBusMessage call(const QDBusMessage& message) { return call(std::vector{message}).front(); }
};

MprisMediaScripting::MprisMediaScripting(std::string address) : bus_(std::make_unique<Bus>()) {
    bus_->address = std::move(address);
}

MprisMediaScripting::~MprisMediaScripting() = default;

bool MprisMediaScripting::isSpotify(const Player& player) {
    std::string_view own = player.service;
    if (own.starts_with(servicePrefix)) {
        own.remove_prefix(servicePrefix.size());
    }
    const std::string first = asciiLowered(std::string(own.substr(0, own.find('.'))));
    return first == "spotify" || player.desktopEntry == "spotify" ||
           player.desktopEntry == "com.spotify.Client";
}

std::optional<std::string> MprisMediaScripting::choose(const std::vector<Player>& players,
                                                       std::string_view bundleID,
                                                       const std::optional<std::string>& last) {
    if (bundleID == spotifyBundleID) {
        for (const Player& player : players) {
            if (isSpotify(player)) {
                return player.service;
            }
        }
        return std::nullopt;
    }
    if (bundleID != musicBundleID) {
        return std::nullopt;
    }
    const Player* first = nullptr;
    const Player* playing = nullptr;
    const Player* previous = nullptr;
    for (const Player& player : players) {
        if (isSpotify(player)) {
            continue;
        }
        first = first ? first : &player;
        if (!playing && player.status == "Playing") {
            playing = &player;
        }
        if (last && player.service == *last) {
            previous = &player;
        }
    }
    if (previous && (previous->status == "Playing" || !playing)) {
        return previous->service;
    }
    const Player* chosen = playing ? playing : first;
    return chosen ? std::optional(chosen->service) : std::nullopt;
}

std::vector<MprisMediaScripting::Player> MprisMediaScripting::players() const {
    std::vector<Player> out;
    const QDBusMessage names = bus_->call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), "ListNames"));
    if (names.type() != QDBusMessage::ReplyMessage || names.arguments().isEmpty()) {
        return out;
    }
    QStringList services;
    for (const QString& name : names.arguments().constFirst().toStringList()) {
        if (name.startsWith(q(servicePrefix))) {
            services.push_back(name);
        }
    }
    services.sort();
    std::vector<QDBusMessage> questions;
    for (const QString& service : services) {
        const std::string id = service.toStdString();
        questions.push_back(getProperty(id, playerInterface, "PlaybackStatus"));
        questions.push_back(getProperty(id, rootInterface, "DesktopEntry"));
        questions.push_back(getProperty(id, rootInterface, "Identity"));
    }
    const std::vector<QDBusMessage> answers = bus_->call(questions);
    for (qsizetype i = 0; i < services.size(); ++i) {
        const auto at = static_cast<std::size_t>(i) * 3;
        const QDBusMessage& status = answers[at];
        if (status.type() == QDBusMessage::ErrorMessage &&
            status.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")) {
            continue;  // it left meanwhile
        }
        out.push_back(Player{.service = services[i].toStdString(),
                             .status = unwrapped(status).toString().toStdString(),
                             .desktopEntry = boundedName(unwrapped(answers[at + 1])),
                             .identity = boundedName(unwrapped(answers[at + 2]))});
    }
    return out;
}

std::optional<MprisMediaScripting::Player> MprisMediaScripting::playerFor(
    std::string_view bundleID) const {
    std::lock_guard lock(mutex_);
    const std::vector<Player> found = players();
    const auto service = choose(found, bundleID, lastMusic_);
    if (!service) {
        lastChosen_.erase(std::string(bundleID));
        return std::nullopt;
    }
    if (bundleID == musicBundleID) {
        lastMusic_ = service;
    }
    Player chosen = *std::find_if(found.begin(), found.end(),
                                  [&](const Player& player) { return player.service == *service; });
    lastChosen_[std::string(bundleID)] = chosen;
    return chosen;
}

bool MprisMediaScripting::isRunning(const std::string& bundleID) const {
    return playerFor(bundleID).has_value();
}

std::optional<std::string> MprisMediaScripting::playerName(const std::string& bundleID) const {
    if (bundleID != musicBundleID) {
        return std::nullopt;  // Spotify answers for itself
    }
    std::optional<Player> player;
    {
        // The player the last script to that id went to, without asking the bus again.
        std::lock_guard lock(mutex_);
        if (auto found = lastChosen_.find(bundleID); found != lastChosen_.end()) {
            player = found->second;
        }
    }
    if (!player) {
        player = playerFor(bundleID);
    }
    if (!player || player->identity.empty()) {
        return std::nullopt;
    }
    return player->identity;
}

MediaScripting::Result MprisMediaScripting::run(const std::string& source) {
    const auto script = MediaScriptText::read(source);
    if (!script || (script->bundleID != musicBundleID && script->bundleID != spotifyBundleID)) {
        return unexpected(ScriptError{MediaScriptText::syntaxError});
    }
    const auto player = playerFor(script->bundleID);
    switch (script->kind) {
        case MediaScriptText::Kind::state:
            if (!player) {
                return std::optional<std::string>("stopped|0|0");
            }
            return state(*player, script->bundleID == spotifyBundleID);
        case MediaScriptText::Kind::playPause:
            return player ? playPause(*player) : std::optional<std::string>("");
        case MediaScriptText::Kind::setPosition:
            return player ? setPosition(*player, script->position) : std::optional<std::string>("");
    }
    return unexpected(ScriptError{MediaScriptText::syntaxError});
}

MediaScripting::Result MprisMediaScripting::state(const Player& player, bool milliseconds) const {
    std::lock_guard lock(mutex_);
    const std::vector<QDBusMessage> answers = bus_->call({
        getProperty(player.service, playerInterface, "PlaybackStatus"),
        getProperty(player.service, playerInterface, "Position"),
        getProperty(player.service, playerInterface, "Metadata"),
    });
    if (answers[0].type() != QDBusMessage::ReplyMessage) {
        if (answers[0].errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")) {
            return std::optional<std::string>("stopped|0|0");  // it quit meanwhile
        }
        return failure(answers[0]);
    }
    const std::string status = asciiLowered(unwrapped(answers[0]).toString().toStdString());
    const auto position = integer(unwrapped(answers[1]));
    const auto length = integer(metadata(unwrapped(answers[2])).value("mpris:length"));
    // As the state script does, a position or duration that cannot be read gives both as 0.
    if (!position || !length) {
        return std::optional<std::string>(status + "|0|0");
    }
    const double seconds = static_cast<double>(*position) / 1e6;
    const double duration = static_cast<double>(*length) / (milliseconds ? 1e3 : 1e6);
    return std::optional<std::string>(status + "|" + numberText(seconds) + "|" +
                                      numberText(duration));
}

MediaScripting::Result MprisMediaScripting::playPause(const Player& player) const {
    std::lock_guard lock(mutex_);
    const QDBusMessage answer = bus_->call(QDBusMessage::createMethodCall(
        q(player.service), objectPath, playerInterface, "PlayPause"));
    if (answer.type() != QDBusMessage::ReplyMessage) {
        return failure(answer);
    }
    return std::optional<std::string>("");
}

MediaScripting::Result MprisMediaScripting::setPosition(const Player& player,
                                                        double seconds) const {
    std::lock_guard lock(mutex_);
    // Microseconds, kept within what the bus's 64-bit position can hold.
    constexpr double latest = 9.0e18;
    const auto target =
        static_cast<qlonglong>(std::llround(std::clamp(seconds * 1e6, 0.0, latest)));
    const std::vector<QDBusMessage> answers = bus_->call({
        getProperty(player.service, playerInterface, "Metadata"),
        getProperty(player.service, playerInterface, "Position"),
    });
    const QVariant track = metadata(unwrapped(answers[0])).value("mpris:trackid");
    QString trackID;
    if (track.canConvert<QDBusObjectPath>()) {
        trackID = track.value<QDBusObjectPath>().path();
    }
    if (trackID.isEmpty()) {
        trackID = track.toString();
    }
    QDBusMessage move;
    if (!trackID.isEmpty() && trackID != noTrack) {
        move = QDBusMessage::createMethodCall(q(player.service), objectPath, playerInterface,
                                              "SetPosition");
        move << QVariant::fromValue(QDBusObjectPath(trackID)) << target;
    } else if (const auto position = integer(unwrapped(answers[1]))) {
        // Without a track id only a relative move can be asked for.
        move =
            QDBusMessage::createMethodCall(q(player.service), objectPath, playerInterface, "Seek");
        move << static_cast<qlonglong>(target - std::max<std::int64_t>(*position, 0));
    } else {
        return failure(answers[1]);
    }
    const QDBusMessage answer = bus_->call(move);
    if (answer.type() != QDBusMessage::ReplyMessage) {
        return failure(answer);
    }
    return std::optional<std::string>("");
}

}  // namespace vz
