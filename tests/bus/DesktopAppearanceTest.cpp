// The desktop's light or dark style from each of its sources: the desktop portal on a private
// session bus (a stand-in portal of this test's own, on a second connection), GTK_THEME, GNOME's
// settings through a stand-in gsettings, and KDE's kdeglobals.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "platform/desktop/DesktopAppearance.hpp"
#include "support/QtTestApp.hpp"
#include "support/TempDir.hpp"

namespace vz {
namespace {

using Scheme = Appearance::Scheme;
using Source = DesktopAppearance::Source;

// Serves the portal's Read of the colour scheme and sends its change notices.
class StandInPortal final : public QDBusVirtualObject {
  public:
    // The value is the portal's colour-scheme number as the test chooses it: the cases below show
    // 1 read as dark, 2 as light and 0 as no preference.
    explicit StandInPortal(std::uint32_t value) : value_(value) {}

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false for any other interface or member leaves the message unhandled by this
        // object.
        if (message.interface() != QLatin1String(DesktopAppearance::portalInterface) ||
            message.member() != QLatin1String("Read")) {
            return false;
        }
        const auto arguments = message.arguments();
        if (arguments.value(0).toString() != DesktopAppearance::appearanceNamespace ||
            arguments.value(1).toString() != DesktopAppearance::colorSchemeKey) {
            connection.send(message.createErrorReply(
                QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("none")));
            return true;
        }
        // The portal's Read wraps the value in a second variant.
        const QVariant inner = QVariant::fromValue(QDBusVariant(QVariant(value_)));
        // The reply carries a variant whose content is itself a variant, so the client must unwrap
        // two levels; the change notice below carries only one.
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(inner))));
        return true;
    }

    void change(QDBusConnection& connection, std::uint32_t value) {
        // value_ is updated before the signal goes out, so a Read that arrives after the notice
        // agrees with it.
        value_ = value;
        QDBusMessage signal =
            QDBusMessage::createSignal(QString::fromLatin1(DesktopAppearance::portalPath),
                                       QString::fromLatin1(DesktopAppearance::portalInterface),
                                       QStringLiteral("SettingChanged"));
        signal << QString::fromLatin1(DesktopAppearance::appearanceNamespace)
               << QString::fromLatin1(DesktopAppearance::colorSchemeKey)
               << QVariant::fromValue(QDBusVariant(QVariant(value)));
        connection.send(signal);
    }

  private:
    std::uint32_t value_;
};

void write(const std::string& path, const std::string& text) {
    // The temporary stream truncates and writes at once and is closed at the end of the statement,
    // so the file is complete before the next line runs.
    std::ofstream(path, std::ios::trunc) << text;
}

struct DesktopAppearanceTest : ::testing::Test {
    QApplication& app = testing::qtApp();

    // Serves the loop until the appearance has told its observers `count` times in all (or a
    // generous guard ends the wait, and the expectations that follow fail).
    static void waitForNotices(QEventLoop& loop, const int& notices, int count) {
        // notices is taken by reference so each processEvents turn sees the count the observer has
        // raised; the 20-second guard only ends the wait, and the caller's expectations then fail.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        guard.start(20000);
        while (notices < count && guard.isActive()) {
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    // Serves the loop until gsettings has answered (or the same guard ends the wait).
    static bool answered(const DesktopAppearance& appearance) {
        QEventLoop loop;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        guard.start(20000);
        while (appearance.readingGnome() && guard.isActive()) {
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        }
        // True only when gsettings answered, not when the guard ran out.
        return !appearance.readingGnome();
    }
};

TEST_F(DesktopAppearanceTest, ThePortalDecidesAndItsNoticesAreFollowed) {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        GTEST_SKIP()
            << "run on a session bus of its own (CTest runs it under tools/private-bus.sh)";
    }
    // A connection of its own, so the portal's name belongs to a different bus client from the one
    // the appearance talks through; it is disconnected at the end of the test.
    QDBusConnection portalBus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stand-in"));
    StandInPortal portal(1);
    ASSERT_TRUE(portalBus.registerVirtualObject(QString::fromLatin1(DesktopAppearance::portalPath),
                                                &portal));
    ASSERT_TRUE(portalBus.registerService(QString::fromLatin1(DesktopAppearance::portalService)));

    // GTK_THEME says light; the portal, once it answers, says dark.
    DesktopAppearance appearance({.portal = true, .gtkTheme = "Adwaita"});
    EXPECT_EQ(appearance.scheme(), Scheme::light);
    EXPECT_EQ(appearance.source(), Source::gtkTheme);
    int notices = 0;
    appearance.addObserver([&notices] { ++notices; });
    QEventLoop loop;
    waitForNotices(loop, notices, 1);
    EXPECT_EQ(appearance.scheme(), Scheme::dark);
    EXPECT_EQ(appearance.source(), Source::portal);

    // 2 makes the portal say light, which is the second notice.
    portal.change(portalBus, 2);
    waitForNotices(loop, notices, 2);
    EXPECT_EQ(appearance.scheme(), Scheme::light);
    EXPECT_EQ(appearance.source(), Source::portal);

    // "No preference": GTK_THEME decides again, and it also says light, so no one is told.
    portal.change(portalBus, 0);
    // Trace: after 0, GTK_THEME decides and still says light, so the scheme does not change and no
    // notice is sent; 1 then gives dark, the third notice. The exact count of 3 shows the 0 told
    // no one.
    portal.change(portalBus, 1);
    waitForNotices(loop, notices, 3);
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(appearance.scheme(), Scheme::dark);

    portalBus.unregisterService(QString::fromLatin1(DesktopAppearance::portalService));
    QDBusConnection::disconnectFromBus(QStringLiteral("stand-in"));
}

TEST_F(DesktopAppearanceTest, GtkThemeNamesTheVariant) {
    // ":dark", "-dark" and "-Dark" all mean dark, a bare theme name or ":light" means light, and
    // an empty GTK_THEME states nothing.
    const std::pair<const char*, Scheme> cases[] = {
        {"Adwaita:dark", Scheme::dark},   {"Adwaita-dark", Scheme::dark},
        {"Breeze-Dark", Scheme::dark},    {"Adwaita", Scheme::light},
        {"Adwaita:light", Scheme::light}, {"", Scheme::noPreference},
    };
    for (const auto& [theme, scheme] : cases) {
        EXPECT_EQ(DesktopAppearance::gtkThemeScheme(theme), scheme) << theme;
    }
    // With the portal off, GTK_THEME is the only source and decides at construction.
    DesktopAppearance appearance({.portal = false, .gtkTheme = "Adwaita:dark"});
    EXPECT_EQ(appearance.scheme(), Scheme::dark);
    EXPECT_EQ(appearance.source(), Source::gtkTheme);
}

TEST_F(DesktopAppearanceTest, GnomeSettingsAreReadThroughGsettings) {
    // color-scheme decides when it prefers dark or light; with 'default' the theme's name is used,
    // and a plain theme name then gives no preference.
    EXPECT_EQ(DesktopAppearance::gnomeScheme("'prefer-dark'", "'Adwaita'"), Scheme::dark);
    EXPECT_EQ(DesktopAppearance::gnomeScheme("'prefer-light'", "'Adwaita-dark'"), Scheme::light);
    EXPECT_EQ(DesktopAppearance::gnomeScheme("'default'", "'Adwaita-dark'"), Scheme::dark);
    EXPECT_EQ(DesktopAppearance::gnomeScheme("'default'", "'Adwaita'"), Scheme::noPreference);
    EXPECT_EQ(DesktopAppearance::gnomeScheme("", ""), Scheme::noPreference);

    testing::TempDir dir;
    const std::string program = dir.file("gsettings");
    // The script only answers "get org.gnome.desktop.interface" with color-scheme or gtk-theme and
    // exits 1 for anything else, so any other question the appearance asks fails.
    write(program,
          "#!/bin/sh\n"
          "[ \"$1 $2\" = 'get org.gnome.desktop.interface' ] || exit 1\n"
          "case \"$3\" in color-scheme) echo \"'prefer-dark'\";; gtk-theme) echo \"'Adwaita'\";;"
          " *) exit 1;; esac\n");
    // Setting owner_all replaces the file's permissions and makes the script executable.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // gsettings is not waited for: its answers come with the events, and the change is told.
    DesktopAppearance appearance({.portal = false, .gsettings = program});
    int told = 0;
    appearance.addObserver([&told] { ++told; });
    EXPECT_TRUE(appearance.readingGnome()) << "asked, not waited for";
    // Until gsettings answers, no source has spoken, so the scheme is no preference.
    EXPECT_EQ(appearance.scheme(), Scheme::noPreference);
    ASSERT_TRUE(answered(appearance));
    EXPECT_EQ(appearance.scheme(), Scheme::dark);
    EXPECT_EQ(appearance.source(), Source::gnome);
    // The answer's arrival counts as exactly one change told to observers.
    EXPECT_EQ(told, 1);

    // GTK_THEME comes first.
    DesktopAppearance themed({.portal = false, .gtkTheme = "Adwaita", .gsettings = program});
    // gsettings is still asked and answers 'prefer-dark', yet GTK_THEME's light is kept.
    ASSERT_TRUE(answered(themed));
    EXPECT_EQ(themed.scheme(), Scheme::light);
    EXPECT_EQ(themed.source(), Source::gtkTheme);

    // A gsettings that fails (no GNOME schemas) says nothing.
    write(program, "#!/bin/sh\necho 'No such schema' >&2\nexit 1\n");
    DesktopAppearance failing({.portal = false, .gsettings = program});
    ASSERT_TRUE(answered(failing));
    EXPECT_EQ(failing.scheme(), Scheme::noPreference);
    EXPECT_EQ(failing.source(), Source::none);
}

TEST_F(DesktopAppearanceTest, KdeColoursAreReadAndFollowed) {
    const std::pair<const char*, Scheme> cases[] = {
        {"[General]\nColorScheme=BreezeDark\n", Scheme::dark},
        {"[General]\nColorScheme=BreezeLight\n", Scheme::light},
        // The window colour decides over the scheme's name.
        {"[Colors:Window]\nBackgroundNormal=32,35,38\n[General]\nColorScheme=Custom\n",
         Scheme::dark},
        {"[Colors:Window]\nBackgroundNormal=239,240,241\n", Scheme::light},
        {"[Colors:Window]\nBackgroundNormal=oops\n[General]\nColorScheme=Nordic-darker\n",
         Scheme::light},
        {"[KDE]\nSingleClick=false\n", Scheme::noPreference},
        {"", Scheme::noPreference},
    };
    for (const auto& [text, scheme] : cases) {
        EXPECT_EQ(DesktopAppearance::kdeScheme(text), scheme) << text;
    }

    testing::TempDir dir;
    const std::string globals = dir.file("kdeglobals");
    write(globals, "[General]\nColorScheme=BreezeDark\n");
    DesktopAppearance appearance({.portal = false, .kdeGlobals = globals});
    EXPECT_EQ(appearance.scheme(), Scheme::dark);
    EXPECT_EQ(appearance.source(), Source::kde);

    // KDE writes a new file in place of the old one.
    int notices = 0;
    appearance.addObserver([&notices] { ++notices; });
    // Writing a new file and renaming it over the old one replaces the file rather than changing
    // it, so the watch must still see the change after the rename; exactly one notice is expected.
    write(globals + ".new", "[General]\nColorScheme=BreezeLight\n");
    std::filesystem::rename(globals + ".new", globals);
    QEventLoop loop;
    waitForNotices(loop, notices, 1);
    EXPECT_EQ(appearance.scheme(), Scheme::light);
    EXPECT_EQ(notices, 1);
}

TEST_F(DesktopAppearanceTest, TheStandardSourcesComeFromTheEnvironment) {
    // PATH points at a directory that does not exist, so no gsettings is found and that source
    // stays empty; HOME gives the kdeglobals path under .config.
    const auto sources = DesktopAppearance::Sources::standard(
        {{"GTK_THEME", "Adwaita:dark"}, {"HOME", "/home/ada"}, {"PATH", "/nonexistent"}});
    // The portal is asked for even though nothing in the environment names it.
    EXPECT_TRUE(sources.portal);
    EXPECT_EQ(sources.gtkTheme, "Adwaita:dark");
    EXPECT_EQ(sources.gsettings, "");
    EXPECT_EQ(sources.kdeGlobals, "/home/ada/.config/kdeglobals");
    // XDG_CONFIG_HOME, when set, replaces HOME's .config as the directory of kdeglobals.
    EXPECT_EQ(DesktopAppearance::Sources::standard({{"XDG_CONFIG_HOME", "/cfg"}}).kdeGlobals,
              "/cfg/kdeglobals");
}

}  // namespace
}  // namespace vz
