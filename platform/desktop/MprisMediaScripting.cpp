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
#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <thread>

#include "platform/api/MediaScriptText.hpp"
#include "platform/desktop/AsciiText.hpp"

namespace vz {

namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString noTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
const QString serviceUnknown = QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown");
constexpr int timeoutMs = static_cast<int>(MprisMediaScripting::callTimeout * 1000);
// A call without a time limit of its own (the bus library's "infinite").
constexpr int untilAnswered = std::numeric_limits<int>::max();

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

// The connection, made when first needed and made again when it was lost, and the calls to
// the players on it. Calls go to the owner of a player name (the unique bus name of the
// connection that holds it), so that what is known of a call and of a pause belongs to the
// player that got it, whatever names it takes or hands on.
struct MprisMediaScripting::Bus {
    // An owner that did not answer in time: not asked before `until`.
    struct Pause {
        double until = 0;
        double length = 0;
    };

    std::string name = mprisConnectionName();
    Now now;
    std::optional<QDBusConnection> connection;
    // The owner of each player name, as last looked up.
    std::map<QString, QString> owners;
    // The call in flight to each owner, until it ends.
    std::map<QString, QDBusPendingCall> inFlight;
    std::map<QString, Pause> pauses;
    // The owners whose last call was answered in time: asked first when not all can be.
    std::set<QString> answered;

    ~Bus() { close(); }

    // Closes the connection; the bus forgets every call still pending on it.
    void close() {
        inFlight.clear();
        connection.reset();
        QDBusConnection::disconnectFromBus(q(name));
    }

    QDBusConnection* get() {
        if (connection && connection->isConnected()) {
            return &*connection;
        }
        close();
        connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, q(name));
        return connection->isConnected() ? &*connection : nullptr;
    }

    static QDBusMessage disconnected() {
        return QDBusMessage::createError(QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
                                         QStringLiteral("No session bus"));
    }

    static QDBusMessage gone() {
        return QDBusMessage::createError(serviceUnknown, QStringLiteral("The player left"));
    }

    static QDBusMessage toBus(const char* method) {
        return QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QString::fromLatin1(method));
    }

    // A question to the bus itself, which always answers.
    QDBusMessage callBus(const QDBusMessage& message) {
        QDBusConnection* bus = get();
        return bus ? bus->call(message, QDBus::Block, timeoutMs) : disconnected();
    }

    // Looks up the owner of every player name at once, and forgets what is known of owners that
    // hold none any more: which answered, and a pause once it has ended (a call still in flight
    // stays counted: the bus keeps it until that owner answers or leaves).
    void lookUpOwners(const QStringList& services) {
        owners.clear();
        QDBusConnection* bus = get();
        if (bus) {
            std::vector<std::pair<QString, QDBusPendingCall>> lookups;
            for (const QString& service : services) {
                QDBusMessage question = toBus("GetNameOwner");
                question << service;
                lookups.emplace_back(service, bus->asyncCall(question, timeoutMs));
            }
            waitForAnswers(lookups);
            for (const auto& [service, lookup] : lookups) {
                const QString owner =
                    lookup.isFinished() ? unwrapped(lookup.reply()).toString() : QString();
                if (!owner.isEmpty()) {
                    owners.emplace(service, owner);
                }
            }
        }
        std::set<QString> present;
        for (const auto& entry : owners) {
            present.insert(entry.second);
        }
        std::erase_if(inFlight, [](const auto& entry) { return entry.second.isFinished(); });
        const double time = now();
        std::erase_if(pauses, [&](const auto& entry) {
            return !present.contains(entry.first) && !inFlight.contains(entry.first) &&
                   time >= entry.second.until;
        });
        std::erase_if(answered, [&](const QString& owner) { return !present.contains(owner); });
    }

    // The owner of a player name: as looked up last, or now for a name not seen then; empty when
    // none holds it.
    QString ownerOf(const QString& service) {
        if (const auto found = owners.find(service); found != owners.end()) {
            return found->second;
        }
        QDBusMessage question = toBus("GetNameOwner");
        question << service;
        const QString owner = unwrapped(callBus(question)).toString();
        if (!owner.isEmpty()) {
            owners.emplace(service, owner);
        }
        return owner;
    }

    // Whether an owner may be asked now: its last call has ended and no pause holds it.
    bool askable(const QString& owner, double time) const {
        if (inFlight.contains(owner)) {
            return false;
        }
        const auto pause = pauses.find(owner);
        return pause == pauses.end() || time >= pause->second.until;
    }

    static bool sameQuestion(const QDBusMessage& a, const QDBusMessage& b) {
        return a.interface() == b.interface() && a.member() == b.member() &&
               a.arguments() == b.arguments();
    }

    // Asks each player name's owner its question (at most one call per owner, shared by the
    // same question to its other names; an owner not askable now is left out), waits for the
    // answers up to the time limit, and gives each answer, or none for a question not asked or
    // not answered in time. No more than `mostCallsHeld` calls are held in all: when this round
    // would pass that, the calls held so far go with the connection, and owners past the bound
    // wait for a later round.
    std::vector<std::optional<QDBusMessage>> ask(const std::vector<QDBusMessage>& questions) {
        std::vector<std::optional<QDBusMessage>> out(questions.size());
        if (!get()) {
            std::fill(out.begin(), out.end(), disconnected());
            return out;
        }
        const double asked = now();
        std::erase_if(inFlight, [](const auto& entry) { return entry.second.isFinished(); });
        std::vector<QString> to(questions.size());
        std::vector<std::size_t> first;  // the first question to each owner that may be asked
        std::set<QString> seen;
        for (std::size_t i = 0; i < questions.size(); ++i) {
            to[i] = ownerOf(questions[i].service());
            if (to[i].isEmpty()) {
                out[i] = gone();
            } else if (seen.insert(to[i]).second && askable(to[i], asked)) {
                first.push_back(i);
            }
        }
        std::stable_partition(first.begin(), first.end(),
                              [&](std::size_t i) { return answered.contains(to[i]); });
        if (!inFlight.empty() && inFlight.size() + first.size() > mostCallsHeld) {
            close();
        }
        QDBusConnection* bus = get();
        if (!bus) {
            std::fill(out.begin(), out.end(), disconnected());
            return out;
        }
        first.resize(std::min(first.size(), mostCallsHeld));

        std::vector<std::pair<std::size_t, QDBusPendingCall>> sent;
        for (const std::size_t i : first) {
            QDBusMessage question = QDBusMessage::createMethodCall(
                to[i], questions[i].path(), questions[i].interface(), questions[i].member());
            question.setArguments(questions[i].arguments());
            // No time limit of its own: the call stays known here for as long as the bus keeps
            // it pending, however late it ends.
            QDBusPendingCall call = bus->asyncCall(question, untilAnswered);
            inFlight.insert_or_assign(to[i], call);
            sent.emplace_back(i, std::move(call));
        }
        waitForAnswers(sent);
        const double time = now();
        std::map<QString, std::size_t> askedBy;  // the question each owner was asked
        for (auto& [i, call] : sent) {
            const QString& owner = to[i];
            askedBy.emplace(owner, i);
            if (call.isFinished()) {
                inFlight.erase(owner);
                pauses.erase(owner);
                answered.insert(owner);
                out[i] = call.reply();
                continue;
            }
            answered.erase(owner);
            Pause& pause = pauses[owner];
            pause.length = pause.length > 0 ? std::min(pause.length * 2, longestPause) : firstPause;
            pause.until = time + pause.length;
        }
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const auto by = askedBy.find(to[i]);
            if (!out[i] && by != askedBy.end() &&
                sameQuestion(questions[i], questions[by->second])) {
                out[i] = out[by->second];
            }
        }
        return out;
    }

    std::optional<QDBusMessage> ask(const QDBusMessage& question) {
        return ask(std::vector{question}).front();
    }

    // Waits until every call has ended or the time limit has passed.
    template <class Key>
    static void waitForAnswers(const std::vector<std::pair<Key, QDBusPendingCall>>& sent) {
        using namespace std::chrono;
        const auto deadline = steady_clock::now() +
                              duration_cast<steady_clock::duration>(duration<double>(callTimeout));
        auto nap = microseconds(50);
        while (std::any_of(sent.begin(), sent.end(),
                           [](const auto& call) { return !call.second.isFinished(); })) {
            const auto left = deadline - steady_clock::now();
            if (left <= steady_clock::duration::zero()) {
                return;
            }
            // Qt's own wait has no time limit; answers arrive on its bus thread meanwhile.
            std::this_thread::sleep_for(std::min<steady_clock::duration>(nap, left));
            nap = std::min(nap * 2, microseconds(milliseconds(4)));
        }
    }
};

MprisMediaScripting::MprisMediaScripting(Now now) : bus_(std::make_unique<Bus>()) {
    bus_->now = now ? std::move(now) : [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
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
    std::lock_guard lock(mutex_);
    return listPlayers();
}

std::size_t MprisMediaScripting::callsInFlight() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(bus_->inFlight.begin(), bus_->inFlight.end(),
                      [](const auto& entry) { return !entry.second.isFinished(); }));
}

std::vector<MprisMediaScripting::Player> MprisMediaScripting::listPlayers() const {
    std::vector<Player> out;
    const QDBusMessage names = bus_->callBus(Bus::toBus("ListNames"));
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
    bus_->lookUpOwners(services);

    // One question at a time per player: its state first, then its names, only once it answered.
    auto askEach = [&](const QString& interface, const char* property) {
        std::vector<QDBusMessage> questions;
        for (const Player& player : out) {
            questions.push_back(getProperty(player.service, interface, property));
        }
        return bus_->ask(questions);
    };
    for (const QString& service : services) {
        out.push_back(Player{
            .service = service.toStdString(), .status = {}, .desktopEntry = {}, .identity = {}});
    }
    const auto statuses = askEach(playerInterface, "PlaybackStatus");
    std::vector<Player> answering;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& status = statuses[i];
        if (!status || (status->type() == QDBusMessage::ErrorMessage &&
                        status->errorName() == serviceUnknown)) {
            continue;  // it does not answer, or it left meanwhile
        }
        out[i].status = unwrapped(*status).toString().toStdString();
        answering.push_back(std::move(out[i]));
    }
    out = std::move(answering);
    const auto entries = askEach(rootInterface, "DesktopEntry");
    const auto identities = askEach(rootInterface, "Identity");
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (entries[i]) {
            out[i].desktopEntry = boundedName(unwrapped(*entries[i]));
        }
        if (identities[i]) {
            out[i].identity = boundedName(unwrapped(*identities[i]));
        }
    }
    return out;
}

std::optional<MprisMediaScripting::Player> MprisMediaScripting::playerFor(
    std::string_view bundleID) const {
    std::lock_guard lock(mutex_);
    const std::vector<Player> found = listPlayers();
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
    const auto status = bus_->ask(getProperty(player.service, playerInterface, "PlaybackStatus"));
    if (!status) {
        return unexpected(ScriptError{std::nullopt});  // it does not answer
    }
    if (status->type() != QDBusMessage::ReplyMessage) {
        if (status->errorName() == serviceUnknown) {
            return std::optional<std::string>("stopped|0|0");  // it quit meanwhile
        }
        return failure(*status);
    }
    const auto position = bus_->ask(getProperty(player.service, playerInterface, "Position"));
    const auto track = bus_->ask(getProperty(player.service, playerInterface, "Metadata"));
    const std::string text = asciiLowered(unwrapped(*status).toString().toStdString());
    const auto at = position ? integer(unwrapped(*position)) : std::nullopt;
    const auto length =
        track ? integer(metadata(unwrapped(*track)).value("mpris:length")) : std::nullopt;
    // As the state script does, a position or duration that cannot be read gives both as 0.
    if (!at || !length) {
        return std::optional<std::string>(text + "|0|0");
    }
    const double seconds = static_cast<double>(*at) / 1e6;
    const double duration = static_cast<double>(*length) / (milliseconds ? 1e3 : 1e6);
    return std::optional<std::string>(text + "|" + numberText(seconds) + "|" +
                                      numberText(duration));
}

MediaScripting::Result MprisMediaScripting::playPause(const Player& player) const {
    std::lock_guard lock(mutex_);
    const auto answer = bus_->ask(QDBusMessage::createMethodCall(q(player.service), objectPath,
                                                                 playerInterface, "PlayPause"));
    if (!answer || answer->type() != QDBusMessage::ReplyMessage) {
        return answer ? failure(*answer) : unexpected(ScriptError{std::nullopt});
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
    const auto track = bus_->ask(getProperty(player.service, playerInterface, "Metadata"));
    if (!track) {
        return unexpected(ScriptError{std::nullopt});
    }
    const QVariant id = metadata(unwrapped(*track)).value("mpris:trackid");
    QString trackID;
    if (id.canConvert<QDBusObjectPath>()) {
        trackID = id.value<QDBusObjectPath>().path();
    }
    if (trackID.isEmpty()) {
        trackID = id.toString();
    }
    QDBusMessage move;
    if (!trackID.isEmpty() && trackID != noTrack) {
        move = QDBusMessage::createMethodCall(q(player.service), objectPath, playerInterface,
                                              "SetPosition");
        move << QVariant::fromValue(QDBusObjectPath(trackID)) << target;
    } else {
        // Without a track id only a relative move can be asked for.
        const auto now = bus_->ask(getProperty(player.service, playerInterface, "Position"));
        const auto position = now ? integer(unwrapped(*now)) : std::nullopt;
        if (!position) {
            return now ? failure(*now) : unexpected(ScriptError{std::nullopt});
        }
        move =
            QDBusMessage::createMethodCall(q(player.service), objectPath, playerInterface, "Seek");
        move << static_cast<qlonglong>(target - std::max<std::int64_t>(*position, 0));
    }
    const auto answer = bus_->ask(move);
    if (!answer || answer->type() != QDBusMessage::ReplyMessage) {
        return answer ? failure(*answer) : unexpected(ScriptError{std::nullopt});
    }
    return std::optional<std::string>("");
}

}  // namespace vz
