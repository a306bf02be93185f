// A media player on the session bus for the tests: it offers the MPRIS interface under
// "org.mpris.MediaPlayer2.NAME" and plays nothing. Its state comes from the command line, the
// calls that change it move it as a player would, and each such call is written to standard
// output as one line ("PlayPause", "SetPosition TRACK MICROSECONDS", "Seek MICROSECONDS"), after
// a first line "ready UNIQUE" once the names are taken (UNIQUE: the bus name of its first
// connection, where the object below is).
//
//   vuviduzo_mpris_test_player --name NAME [--names COUNT [--connections COUNT]]
//       [--identity TEXT [--identity-padding COUNT]] [--desktop-entry ID]
//       [--status Playing|Paused|Stopped] [--position SECONDS] [--length SECONDS]
//       [--track PATH | --no-track] [--no-length] [--deny | --silent]
//
// --deny answers every call with the bus's AccessDenied error. --identity-padding adds COUNT
// letters "x" to the identity (longer than a command line may carry). --names takes COUNT names,
// NAME followed by 0, 1, … instead of NAME alone; --connections spreads them over that many
// connections of their own, each one another owner on the bus. Each name is taken from any
// owner that holds it, and given up to any owner that asks for it.
//
// --silent answers no call to the player: each one is held, and so stays pending on the bus.
// The object /org/vuviduzo/TestPlayer (interface org.vuviduzo.TestPlayer) tells the test about
// them: Held() gives how many calls are held now, Received() how many came in all (silent or
// not), and Answer() answers every held call (late) and gives how many it answered. It also
// moves the names: Rotate() gives up every name and takes as many fresh ones (numbered on from
// the last), Take() takes the names again from whoever holds them now; both give how many names
// it holds. The player handles the bus's messages in the order they arrive, so a count asked
// after a call to any of its names has been answered by another player includes every call sent
// before it.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QVariantMap>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

struct State {
    QString identity = QStringLiteral("Test Player");
    QString desktopEntry;
    QString status = QStringLiteral("Playing");
    qlonglong position = 0;  // microseconds
    qlonglong length = 0;    // microseconds
    bool hasLength = true;
    QString track = QStringLiteral("/org/vuviduzo/track/1");
    bool deny = false;
    bool silent = false;
};

void say(const QString& line) {
    std::fputs((line + '\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class Player final : public QDBusVirtualObject {
  public:
    explicit Player(State state) : state_(std::move(state)) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        ++received_;
        if (state_.silent) {
            held_.emplace_back(message, connection);
            return true;  // no answer for now
        }
        return respond(message, connection);
    }

    qlonglong held() const { return static_cast<qlonglong>(held_.size()); }
    qlonglong received() const { return received_; }
    // Answers every held call on the connection it came in on.
    qlonglong answer() {
        const auto calls = std::exchange(held_, {});
        for (const auto& [call, connection] : calls) {
            if (!respond(call, connection)) {
                connection.send(call.createErrorReply(
                    QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), "No such method"));
            }
        }
        return static_cast<qlonglong>(calls.size());
    }

  private:
    bool respond(const QDBusMessage& message, const QDBusConnection& connection) {
        if (state_.deny) {
            connection.send(message.createErrorReply(
                QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), QStringLiteral("No.")));
            return true;
        }
        const QString member = message.member();
        const QList<QVariant> arguments = message.arguments();
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
            member == QLatin1String("Get") && arguments.size() == 2) {
            const QVariant value = property(arguments[1].toString());
            if (!value.isValid()) {
                connection.send(message.createErrorReply(
                    QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), "No such property"));
            } else {
                connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
            }
            return true;
        }
        if (message.interface() != QLatin1String("org.mpris.MediaPlayer2.Player")) {
            return false;
        }
        if (member == QLatin1String("PlayPause")) {
            state_.status = state_.status == QLatin1String("Playing") ? QStringLiteral("Paused")
                                                                      : QStringLiteral("Playing");
            say(QStringLiteral("PlayPause"));
        } else if (member == QLatin1String("SetPosition") && arguments.size() == 2) {
            const QString track = arguments[0].value<QDBusObjectPath>().path();
            const qlonglong to = arguments[1].toLongLong();
            // As the interface says: a stale track or a position past the end changes nothing.
            if (track == state_.track && to >= 0 && (!state_.hasLength || to <= state_.length)) {
                state_.position = to;
            }
            say(QStringLiteral("SetPosition %1 %2").arg(track).arg(to));
        } else if (member == QLatin1String("Seek") && arguments.size() == 1) {
            const qlonglong by = arguments[0].toLongLong();
            state_.position = std::max<qlonglong>(0, state_.position + by);
            say(QStringLiteral("Seek %1").arg(by));
        } else {
            return false;
        }
        connection.send(message.createReply());
        return true;
    }

    QVariant property(const QString& name) const {
        if (name == QLatin1String("Identity")) {
            return state_.identity;
        }
        if (name == QLatin1String("DesktopEntry")) {
            return state_.desktopEntry.isEmpty() ? QVariant() : QVariant(state_.desktopEntry);
        }
        if (name == QLatin1String("PlaybackStatus")) {
            return state_.status;
        }
        if (name == QLatin1String("Position")) {
            return state_.position;
        }
        if (name == QLatin1String("Metadata")) {
            QVariantMap metadata;
            if (!state_.track.isEmpty()) {
                metadata.insert("mpris:trackid",
                                QVariant::fromValue(QDBusObjectPath(state_.track)));
            }
            if (state_.hasLength) {
                metadata.insert("mpris:length", state_.length);
            }
            metadata.insert("xesam:title", QStringLiteral("Test Tone"));
            return metadata;
        }
        return {};
    }

    State state_;
    std::vector<std::pair<QDBusMessage, QDBusConnection>> held_;
    qlonglong received_ = 0;
};

// The player's names on the bus, each held by one of its connections.
class Names {
  public:
    Names(std::vector<QDBusConnection> connections, QString stem)
        : connections_(std::move(connections)), stem_(std::move(stem)) {}

    // Takes NAME alone (count 0) or NAME0 … NAME(count-1), spread over the connections.
    bool take(int count) {
        if (count == 0) {
            return add(0, stem_);
        }
        for (int i = 0; i < count; ++i) {
            if (!add(static_cast<std::size_t>(i) % connections_.size(), fresh())) {
                return false;
            }
        }
        return true;
    }

    // Gives up every name and takes as many fresh ones, each on the connection that held the
    // one it stands for.
    qlonglong rotate() {
        const auto before = std::exchange(held_, {});
        for (const auto& [connection, name] : before) {
            connections_[connection].interface()->unregisterService(service(name));
        }
        for (const auto& held : before) {
            add(held.first, fresh());
        }
        return static_cast<qlonglong>(held_.size());
    }

    // Takes every name again from whoever holds it now.
    qlonglong retake() {
        for (const auto& [connection, name] : held_) {
            claim(connection, name);
        }
        return static_cast<qlonglong>(held_.size());
    }

  private:
    QString fresh() { return stem_ + QString::number(next_++); }
    static QString service(const QString& name) {
        return QStringLiteral("org.mpris.MediaPlayer2.") + name;
    }

    bool claim(std::size_t connection, const QString& name) {
        const auto reply = connections_[connection].interface()->registerService(
            service(name), QDBusConnectionInterface::ReplaceExistingService,
            QDBusConnectionInterface::AllowReplacement);
        return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    }

    bool add(std::size_t connection, const QString& name) {
        held_.emplace_back(connection, name);
        return claim(connection, name);
    }

    std::vector<QDBusConnection> connections_;
    QString stem_;
    int next_ = 0;
    std::vector<std::pair<std::size_t, QString>> held_;
};

// What the test asks of the player.
class Control final : public QDBusVirtualObject {
  public:
    Control(Player& player, Names& names) : player_(player), names_(names) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        qlonglong count = 0;
        if (member == QLatin1String("Held")) {
            count = player_.held();
        } else if (member == QLatin1String("Received")) {
            count = player_.received();
        } else if (member == QLatin1String("Answer")) {
            count = player_.answer();
        } else if (member == QLatin1String("Rotate")) {
            count = names_.rotate();
        } else if (member == QLatin1String("Take")) {
            count = names_.retake();
        } else {
            return false;
        }
        connection.send(message.createReply(count));
        return true;
    }

  private:
    Player& player_;
    Names& names_;
};

qlonglong microseconds(const QString& seconds) {
    return static_cast<qlonglong>(seconds.toDouble() * 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    State state;
    QString name;
    int names = 0;
    int connections = 1;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& flag = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (flag == "--name") {
            name = value, ++i;
        } else if (flag == "--identity") {
            state.identity = value, ++i;
        } else if (flag == "--identity-padding") {
            state.identity += QString(value.toLongLong(), QLatin1Char('x')), ++i;
        } else if (flag == "--desktop-entry") {
            state.desktopEntry = value, ++i;
        } else if (flag == "--status") {
            state.status = value, ++i;
        } else if (flag == "--position") {
            state.position = microseconds(value), ++i;
        } else if (flag == "--length") {
            state.length = microseconds(value), ++i;
        } else if (flag == "--track") {
            state.track = value, ++i;
        } else if (flag == "--no-track") {
            state.track.clear();
        } else if (flag == "--no-length") {
            state.hasLength = false;
        } else if (flag == "--deny") {
            state.deny = true;
        } else if (flag == "--silent") {
            state.silent = true;
        } else if (flag == "--names") {
            names = value.toInt(), ++i;
        } else if (flag == "--connections") {
            connections = value.toInt(), ++i;
        }
    }
    if (name.isEmpty() || names < 0 || connections < 1 || (names == 0 && connections > 1)) {
        std::fputs("usage: vuviduzo_mpris_test_player --name NAME [options]\n", stderr);
        return 2;
    }
    std::vector<QDBusConnection> buses{QDBusConnection::sessionBus()};
    for (int i = 1; i < connections; ++i) {
        buses.push_back(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                      QStringLiteral("owner%1").arg(i)));
    }
    Player player(state);
    Names held(buses, name);
    Control control(player, held);
    bool ok =
        buses.front().registerVirtualObject(QStringLiteral("/org/vuviduzo/TestPlayer"), &control);
    for (QDBusConnection& bus : buses) {
        ok = ok && bus.registerVirtualObject(QStringLiteral("/org/mpris/MediaPlayer2"), &player);
    }
    if (!ok || !held.take(names)) {
        std::fputs("the player could not take its names on the session bus\n", stderr);
        return 1;
    }
    say(QStringLiteral("ready ") + buses.front().baseService());
    return app.exec();
}
