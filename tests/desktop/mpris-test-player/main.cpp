// A media player on the session bus for the tests: it offers the MPRIS interface under
// "org.mpris.MediaPlayer2.NAME" and plays nothing. Its state comes from the command line, the
// calls that change it move it as a player would, and each such call is written to standard
// output as one line ("PlayPause", "SetPosition TRACK MICROSECONDS", "Seek MICROSECONDS"), after
// a first line "ready" once the name is taken.
//
//   vuviduzo_mpris_test_player --name NAME [--identity TEXT [--identity-padding COUNT]]
//       [--desktop-entry ID]
//       [--status Playing|Paused|Stopped] [--position SECONDS] [--length SECONDS]
//       [--track PATH | --no-track] [--no-length] [--deny]
//
// --deny answers every call with the bus's AccessDenied error. --identity-padding adds COUNT
// letters "x" to the identity (longer than a command line may carry).

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QVariantMap>
#include <cstdio>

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

  private:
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
};

qlonglong microseconds(const QString& seconds) {
    return static_cast<qlonglong>(seconds.toDouble() * 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    State state;
    QString name;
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
        }
    }
    if (name.isEmpty()) {
        std::fputs("usage: vuviduzo_mpris_test_player --name NAME [options]\n", stderr);
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    Player player(state);
    if (!bus.registerVirtualObject(QStringLiteral("/org/mpris/MediaPlayer2"), &player) ||
        !bus.registerService(QStringLiteral("org.mpris.MediaPlayer2.") + name)) {
        std::fputs("the player could not take its name on the session bus\n", stderr);
        return 1;
    }
    say(QStringLiteral("ready"));
    return app.exec();
}
