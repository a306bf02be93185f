/*
 * Works out whether the desktop is light or dark from the portal, GTK_THEME, GNOME's gsettings and
 * kdeglobals, and tells observers when that answer moves. `State` holds each source's latest word.
 * `readFallbacks` folds the non-portal sources into one fallback in a fixed order, and `current`
 * prefers the portal's answer whenever it has one. Every change runs through `State::update`,
 * which compares the scheme before and after and calls observers only on a move. The constructor
 * starts the asynchronous reads; their callbacks run on the Qt event loop and reach `State` by
 * reference.
 */
#include "platform/desktop/DesktopAppearance.hpp"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/api/OutsideFile.hpp"
#include "platform/desktop/AsciiText.hpp"

namespace vz {

namespace {

using Scheme = Appearance::Scheme;

// Quotes are stripped with the blanks, so gsettings' 'prefer-dark' reads as prefer-dark; quotes
// inside the text stay.
std::string_view trimmedSetting(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                             text.front() == '\n' || text.front() == '\'' || text.front() == '"')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n' || text.back() == '\'' || text.back() == '"')) {
        text.remove_suffix(1);
    }
    return text;
}

// A theme name that says it is the dark variant: "Adwaita:dark", "Adwaita-dark", "Breeze-Dark".
bool namesDarkTheme(std::string_view theme) {
    // "Breeze-Dark" lowers to "breeze-dark", which ends with "dark"; "Adwaita" does not, and so is
    // not dark.
    return asciiLowered(trimmedSetting(theme)).ends_with("dark");
}

// The desktop's settings file, as a file from outside: a pipe, a device or an outsized file
// in its place reads as none.
std::string readFile(const std::string& path) {
    // One mebibyte.
    constexpr std::size_t largest = std::size_t{1} << 20;
    return OutsideFile::read(path, largest).value_or(std::string());
}

std::string get(const std::map<std::string, std::string>& environment, const char* key) {
    const auto found = environment.find(key);
    return found == environment.end() ? std::string() : found->second;
}

// Takes a value out of however many variants the portal wrapped it in.
QVariant unwrappedFully(QVariant value) {
    // A loop, since the value can be wrapped more than once, as in the reply to Read.
    while (value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = qvariant_cast<QDBusVariant>(value).variant();
    }
    return value;
}

}  // namespace

// The slot as SLOT() writes it, normalized: Qt D-Bus looks the text up as it is.
constexpr const char* settingChangedSlot = "1settingChanged(QDBusMessage)";

// Receives the portal's change notices (a Qt D-Bus signal needs a slot; Qt 6.4 connects none
// that takes a QDBusVariant, so it takes the whole message).
class PortalListener final : public QObject {
    Q_OBJECT
  public:
    std::function<void(const QString&, const QString&, const QVariant&)> changed;

  public Q_SLOTS:
    void settingChanged(const QDBusMessage& message) {
        const QVariantList arguments = message.arguments();
        // Only a notice with namespace, key and value is passed on; any other shape is dropped.
        if (changed && arguments.size() == 3) {
            changed(arguments.at(0).toString(), arguments.at(1).toString(),
                    unwrappedFully(arguments.at(2)));
        }
    }
};

struct DesktopAppearance::State {
    Sources sources;
    // The portal's answer; no preference until it answers.
    Scheme portal = Scheme::noPreference;
    // What the other sources say, in their order, and which one said it.
    Scheme fallback = Scheme::noPreference;
    Source fallbackSource = Source::none;
    std::string gnomeColorScheme;
    std::string gnomeTheme;
    std::map<ObserverId, Observer> observers;
    ObserverId nextId = 1;
    // gsettings runs still answering.
    int gnomeAsked = 0;
    // Parent of the gsettings processes, the file watcher and the pending D-Bus call, so they are
    // destroyed with `State`, and so are connections that use it as context.
    PortalListener listener;

    // Asks gsettings for a key of GNOME's interface settings without waiting for it: the answer
    // is taken when it comes (a run that fails says nothing, one that hangs is ended after
    // `gnomeLimitMs`), and the scheme is published when it moves.
    void askGnome(const char* key, std::string State::*field) {
        auto* process = new QProcess(&listener);
        ++gnomeAsked;
        // Shared by both handlers so the count drops once and the process is freed once. A failed
        // start gives only `errorOccurred`, while a crash or a kill ends in `finished`, so other
        // errors are left to `finished`.
        auto ended = std::make_shared<bool>(false);
        auto end = [this, process, ended, field](bool answered) {
            if (*ended) {
                return;
            }
            *ended = true;
            --gnomeAsked;
            if (answered) {
                // Printed quoted, e.g. 'prefer-dark'. `gnomeScheme` and `gtkThemeScheme` trim the
                // quotes.
                std::string value = process->readAllStandardOutput().trimmed().toStdString();
                // `update` runs the change at once, so capturing `value` by reference is enough.
                update([this, field, &value] {
                    this->*field = std::move(value);
                    // Recomputed whole, since GTK_THEME still outranks GNOME and KDE still comes
                    // after it.
                    readFallbacks();
                });
            }
            process->deleteLater();
        };
        QObject::connect(process, &QProcess::finished, &listener,
                         [end](int code, QProcess::ExitStatus status) {
                             end(status == QProcess::NormalExit && code == 0);
                         });
        QObject::connect(process, &QProcess::errorOccurred, &listener,
                         [end](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart) {
                                 end(false);
                             }
                         });
        // The process is the timer's context, so the kill is dropped once the process is gone. A
        // kill ends in `finished` with a crash exit, which counts as no answer.
        QTimer::singleShot(gnomeLimitMs, process, [process] { process->kill(); });
        process->start(QString::fromStdString(sources.gsettings),
                       {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                        QString::fromLatin1(key)});
    }

    // A portal saying "no preference" leaves the decision to the fallback.
    Scheme current() const { return portal != Scheme::noPreference ? portal : fallback; }

    // The fallback is reset first, so a source that stops saying anything clears it. kdeglobals is
    // read from disk again on every call, including after each gsettings answer.
    void readFallbacks() {
        fallback = Scheme::noPreference;
        fallbackSource = Source::none;
        if (const Scheme gtk = gtkThemeScheme(sources.gtkTheme); gtk != Scheme::noPreference) {
            fallback = gtk;
            fallbackSource = Source::gtkTheme;
            return;
        }
        if (const Scheme gnome = gnomeScheme(gnomeColorScheme, gnomeTheme);
            gnome != Scheme::noPreference) {
            fallback = gnome;
            fallbackSource = Source::gnome;
            return;
        }
        if (!sources.kdeGlobals.empty()) {
            if (const Scheme kde = kdeScheme(readFile(sources.kdeGlobals));
                kde != Scheme::noPreference) {
                fallback = kde;
                fallbackSource = Source::kde;
            }
        }
    }

    // Runs `change` and tells the observers when the scheme moved.
    template <typename Change>
    void update(Change change) {
        const Scheme before = current();
        change();
        if (current() == before) {
            return;
        }
        // Observers are called from a copy so an observer may add or remove others. One removed
        // earlier in the round is skipped, and one added during the round waits for the next move.
        auto copy = observers;
        for (auto& [id, observer] : copy) {
            if (observers.contains(id)) {
                observer();
            }
        }
    }
};

DesktopAppearance::Sources DesktopAppearance::Sources::standard(
    const std::map<std::string, std::string>& environment) {
    Sources sources;
    sources.gtkTheme = get(environment, "GTK_THEME");
    std::string path = get(environment, "PATH");
    // With no PATH, gsettings is looked for in these usual folders.
    if (path.empty()) {
        path = "/usr/local/bin:/usr/bin:/bin";
    }
    std::istringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        // Only absolute folders are tried, and the first that holds an executable gsettings is
        // used.
        if (!folder.empty() && folder.front() == '/' &&
            ::access((folder + "/gsettings").c_str(), X_OK) == 0) {
            sources.gsettings = folder + "/gsettings";
            break;
        }
    }
    std::string config = get(environment, "XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require. Without
    // HOME, kdeglobals stays empty and KDE is not read.
    if (config.empty() || config.front() != '/') {
        const std::string home = get(environment, "HOME");
        config = home.empty() ? std::string() : home + "/.config";
    }
    if (!config.empty()) {
        sources.kdeGlobals = config + "/kdeglobals";
    }
    return sources;
}

DesktopAppearance::DesktopAppearance(Sources sources) : state_(std::make_unique<State>()) {
    State& state = *state_;
    state.sources = std::move(sources);
    // Read at once so `scheme()` answers from GTK_THEME and kdeglobals before any asynchronous
    // answer comes.
    state.readFallbacks();
    if (!state.sources.gsettings.empty()) {
        state.askGnome("color-scheme", &State::gnomeColorScheme);
        state.askGnome("gtk-theme", &State::gnomeTheme);
    }

    if (!state.sources.kdeGlobals.empty()) {
        // The folder too: the file is replaced whole when KDE writes it, and may not exist yet.
        auto* watcher = new QFileSystemWatcher(&state.listener);
        const QString file = QString::fromStdString(state.sources.kdeGlobals);
        watcher->addPath(QFileInfo(file).absolutePath());
        if (QFileInfo::exists(file)) {
            watcher->addPath(file);
        }
        // A file that was replaced or first created is no longer, or not yet, in the watcher's
        // list, so the folder's notice adds it again.
        auto reread = [&state, watcher, file] {
            if (QFileInfo::exists(file) && !watcher->files().contains(file)) {
                watcher->addPath(file);
            }
            state.update([&state] { state.readFallbacks(); });
        };
        QObject::connect(watcher, &QFileSystemWatcher::fileChanged, &state.listener, reread);
        QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, &state.listener, reread);
    }

    if (!state.sources.portal) {
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    state.listener.changed = [&state](const QString& space, const QString& key,
                                      const QVariant& value) {
        if (space == QLatin1String(appearanceNamespace) && key == QLatin1String(colorSchemeKey)) {
            state.update([&state, &value] { state.portal = portalScheme(value.toUInt()); });
        }
    };
    // Subscribing before the Read is sent leaves no gap in which a change would go unheard.
    bus.connect(QString::fromLatin1(portalService), QString::fromLatin1(portalPath),
                QString::fromLatin1(portalInterface), QStringLiteral("SettingChanged"),
                &state.listener, settingChangedSlot);
    QDBusMessage read = QDBusMessage::createMethodCall(
        QString::fromLatin1(portalService), QString::fromLatin1(portalPath),
        QString::fromLatin1(portalInterface), QStringLiteral("Read"));
    read << QString::fromLatin1(appearanceNamespace) << QString::fromLatin1(colorSchemeKey);
    auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(read), &state.listener);
    QObject::connect(
        pending, &QDBusPendingCallWatcher::finished, &state.listener,
        [&state](QDBusPendingCallWatcher* call) {
            const QDBusMessage reply = call->reply();
            call->deleteLater();
            // An error reply or an empty answer leaves the portal at no preference, so the
            // fallbacks keep deciding.
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
                return;  // no portal, or one without the setting
            }
            const QVariant value = unwrappedFully(reply.arguments().front());
            // A value of 1 gives dark and 2 gives light. 0 and anything else give no preference.
            state.update([&state, &value] { state.portal = portalScheme(value.toUInt()); });
        });
}

DesktopAppearance::~DesktopAppearance() {
    // The session bus connection outlives this object, so the subscription is taken back with the
    // same normalized slot text it was made with.
    QDBusConnection::sessionBus().disconnect(
        QString::fromLatin1(portalService), QString::fromLatin1(portalPath),
        QString::fromLatin1(portalInterface), QStringLiteral("SettingChanged"), &state_->listener,
        settingChangedSlot);
}

Appearance::Scheme DesktopAppearance::scheme() const {
    return state_->current();
}

bool DesktopAppearance::readingGnome() const {
    return state_->gnomeAsked > 0;
}

DesktopAppearance::Source DesktopAppearance::source() const {
    // Follows `current()`: the portal when it states a scheme, else whichever fallback did.
    return state_->portal != Scheme::noPreference ? Source::portal : state_->fallbackSource;
}

Appearance::ObserverId DesktopAppearance::addObserver(Observer observer) {
    // Ids start at 1 and only increase, so a removed id is not handed out again.
    const ObserverId id = state_->nextId++;
    state_->observers.emplace(id, std::move(observer));
    return id;
}

void DesktopAppearance::removeObserver(ObserverId id) {
    state_->observers.erase(id);
}

Appearance::Scheme DesktopAppearance::portalScheme(std::uint32_t value) {
    switch (value) {
        case 1:
            return Scheme::dark;
        case 2:
            return Scheme::light;
        default:
            return Scheme::noPreference;
    }
}

Appearance::Scheme DesktopAppearance::gtkThemeScheme(std::string_view theme) {
    theme = trimmedSetting(theme);
    // An empty GTK_THEME says nothing. Any other name is light unless it ends in "dark".
    if (theme.empty()) {
        return Scheme::noPreference;
    }
    return namesDarkTheme(theme) ? Scheme::dark : Scheme::light;
}

Appearance::Scheme DesktopAppearance::gnomeScheme(std::string_view colorScheme,
                                                  std::string_view gtkTheme) {
    const std::string scheme = asciiLowered(trimmedSetting(colorScheme));
    if (scheme == "prefer-dark") {
        return Scheme::dark;
    }
    if (scheme == "prefer-light") {
        return Scheme::light;
    }
    // "default": the GTK theme may still be a dark one.
    return !trimmedSetting(gtkTheme).empty() && namesDarkTheme(gtkTheme) ? Scheme::dark
                                                                         : Scheme::noPreference;
}

Appearance::Scheme DesktopAppearance::kdeScheme(std::string_view kdeGlobals) {
    std::string section;
    std::optional<std::string> schemeName;
    std::optional<std::string> windowColor;
    std::istringstream lines{std::string(kdeGlobals)};
    // For a key given twice in its section, the later line wins.
    for (std::string line; std::getline(lines, line);) {
        const std::string_view text = trimmedSetting(line);
        if (text.empty() || text.front() == '#') {
            continue;
        }
        if (text.front() == '[') {
            section = std::string(text);
            continue;
        }
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = trimmedSetting(text.substr(0, equals));
        const std::string_view value = trimmedSetting(text.substr(equals + 1));
        if (section == "[General]" && key == "ColorScheme") {
            schemeName = std::string(value);
        } else if (section == "[Colors:Window]" && key == "BackgroundNormal") {
            windowColor = std::string(value);
        }
    }
    // The window colour outranks the scheme's name when both are present.
    if (windowColor) {
        // "r,g,b": dark when its lightness is below the middle.
        int channels[3] = {0, 0, 0};
        int count = 0;
        std::istringstream parts(*windowColor);
        // Parts after the third are ignored. A part that is not wholly an integer resets the
        // count, so the name decides.
        for (std::string part; count < 3 && std::getline(parts, part, ',');) {
            const std::string_view digits = trimmedSetting(part);
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), channels[count]);
            if (error != std::errc() || end != digits.data() + digits.size()) {
                count = 0;
                break;
            }
            ++count;
        }
        if (count == 3) {
            const int high = std::max({channels[0], channels[1], channels[2]});
            const int low = std::min({channels[0], channels[1], channels[2]});
            // The lightness is (max + min) / 2. For 49,54,59 that is (59 + 49) / 2 = 54, so dark;
            // for 239,240,241 it is 240, so light.
            return (high + low) / 2 < 128 ? Scheme::dark : Scheme::light;
        }
    }
    if (schemeName) {
        // A named scheme is light unless its name ends in "dark", e.g. "BreezeDark" is dark and
        // "BreezeLight" is light.
        return namesDarkTheme(*schemeName) ? Scheme::dark : Scheme::light;
    }
    return Scheme::noPreference;
}

}  // namespace vz

#include "DesktopAppearance.moc"
