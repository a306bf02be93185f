// Custom commands run by their own hot keys in the running program, on a real X display with a
// window manager (Openbox) and Mousepad in front, every key pressed through XTest as a keyboard
// would. A command that sends Shift+H types exactly "H" whether its hot key is held until the
// program has acted or only tapped, and a menu command's hot key still presses its item
// (Mousepad's File > New). A link
// or an app that cannot be opened (the desktop's link opener and app launcher are stand-ins that
// fail, then are missing) brings the strip up with the reason, and a caller on the session bus
// gets an error. Mousepad's text is read through the accessibility bus; the program's test mode
// says when a hot key ran and which notice the strip shows. Runs inside tools/desktop-session.sh;
// waits on conditions, each with a bound, never on the clock alone.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/FileDefaults.hpp"
#include "core/base/UUID.hpp"
#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/CustomActionStore.hpp"
#include "core/configuration/SettingsStore.hpp"
#include "core/hotkeys/ButtonHotKey.hpp"
#include "core/panel/HideTiming.hpp"
#include "platform/api/Keys.hpp"
#include "platform/desktop/X11Display.hpp"
#include "platform/desktop/X11KeyMap.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "tests/program/ProgramProcess.hpp"
#include "tests/support/Eventually.hpp"

namespace vz {
namespace {

// Waits as long as this test's events take at most, on a busy machine.
template <class Condition>
bool eventually(Condition condition, double seconds = 15.0) {
    return testing::eventually(condition, seconds, std::chrono::milliseconds(10));
}

const std::string mousepadID = "org.xfce.mousepad";
// An app installed for this session's user only, with a saved strip.
const std::string quokkaID = "quokka";
const std::string quokkaName = "Quokka Notes";

constexpr std::uint32_t ctrlAlt = HotKey::command | HotKey::option;
constexpr std::uint16_t keyH = 4;
constexpr std::uint16_t keyJ = 38;
constexpr std::uint16_t keyK = 40;
constexpr std::uint16_t keyN = 45;

const CustomAction capitalH(UUID::nameBased("Capital H"), "Capital H", "keyboard",
                            CustomActionKind::keystroke,
                            Keystroke(keyH, HotKey::shift, "H").payload());
const CustomAction debianSite(UUID::nameBased("Debian Site"), "Debian Site", "link",
                              CustomActionKind::url, "https://www.debian.org");
const CustomAction quokka(UUID::nameBased("Quokka"), "Quokka", "app", CustomActionKind::app,
                          quokkaID);

void write(const std::filesystem::path& path, const std::string& text, bool executable = false) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
    if (executable) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
}

// Mousepad's document as a screen reader reads it, through the accessibility bus.
class MousepadText {
  public:
    bool connect() {
        QDBusMessage set = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                          "org.freedesktop.DBus.Properties", "Set");
        set << QString("org.a11y.Status") << QString("IsEnabled")
            << QVariant::fromValue(QDBusVariant(true));
        if (QDBusConnection::sessionBus().call(set).type() == QDBusMessage::ErrorMessage) {
            return false;
        }
        const QDBusMessage address =
            QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty()) {
            return false;
        }
        bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            address.arguments().front().toString(), "vuviduzo-commands-a11y"));
        return bus_->isConnected();
    }

    // The text of Mousepad's document; none until its text view is found.
    std::optional<std::string> read(qint64 pid) {
        if (!view_ && !(view_ = findView(pid))) {
            return std::nullopt;
        }
        QDBusMessage get = QDBusMessage::createMethodCall(view_->first, view_->second,
                                                          "org.a11y.atspi.Text", "GetText");
        get << 0 << -1;
        const QDBusMessage reply = bus_->call(get, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return std::nullopt;
        }
        return reply.arguments().front().toString().toStdString();
    }

  private:
    using Object = std::pair<QString, QString>;

    QDBusMessage call(const Object& object, const char* interface, const char* method) {
        return bus_->call(
            QDBusMessage::createMethodCall(object.first, object.second, interface, method),
            QDBus::Block, 5000);
    }

    std::vector<Object> children(const Object& object) {
        const QDBusMessage reply = call(object, "org.a11y.atspi.Accessible", "GetChildren");
        std::vector<Object> out;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return out;
        }
        const auto list = reply.arguments().front().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString bus;
            QDBusObjectPath path;
            list.beginStructure();
            list >> bus >> path;
            list.endStructure();
            out.emplace_back(bus, path.path());
        }
        list.endArray();
        return out;
    }

    // The first object of the app in tree order whose role is text (61): the document.
    std::optional<Object> findView(qint64 pid) {
        std::deque<Object> level;
        for (const Object& app :
             children({"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"})) {
            const QDBusMessage owner = bus_->call(
                QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus", "GetConnectionUnixProcessID")
                << app.first);
            if (!owner.arguments().isEmpty() && owner.arguments().front().toLongLong() == pid) {
                level.push_back(app);
            }
        }
        for (int visited = 0; !level.empty() && visited < 2000; ++visited) {
            const Object object = level.front();
            level.pop_front();
            const QDBusMessage role = call(object, "org.a11y.atspi.Accessible", "GetRole");
            if (!role.arguments().isEmpty() && role.arguments().front().toUInt() == 61) {
                return object;
            }
            for (const Object& child : children(object)) {
                level.push_back(child);
            }
        }
        return std::nullopt;
    }

    std::unique_ptr<QDBusConnection> bus_;
    std::optional<Object> view_;
};

// The session: Openbox, Mousepad in front, the desktop's link opener and app launcher as
// stand-ins that fail, and the program with the commands and their hot keys.
class Session : public ::testing::Environment {
  public:
    static inline std::shared_ptr<X11Display> user;
    static inline std::unique_ptr<QProcess> windowManager;
    static inline std::unique_ptr<QProcess> mousepad;
    static inline std::unique_ptr<testing::Child> program;
    static inline std::unique_ptr<MousepadText> text;
    static inline std::filesystem::path standIns;

    void SetUp() override {
        const std::filesystem::path root = std::getenv("VUVIDUZO_DESKTOP_SESSION");
        user = X11Display::connect(std::nullopt);
        ASSERT_TRUE(user);
        write(root / "openbox.xml",
              "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">"
              "<focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>"
              "<keyboard></keyboard><mouse></mouse></openbox_config>\n");
        windowManager = std::make_unique<QProcess>();
        windowManager->start(QStandardPaths::findExecutable("openbox"),
                             {"--sm-disable", "--config-file",
                              QString::fromStdString((root / "openbox.xml").string())});
        ASSERT_TRUE(windowManager->waitForStarted());
        ASSERT_TRUE(eventually([] { return user->supports(X11Display::Atom::netActiveWindow); }))
            << "the window manager did not start";
        text = std::make_unique<MousepadText>();
        ASSERT_TRUE(text->connect()) << "the accessibility bus does not answer";

        // The stand-ins: a link opener as xdg-open fails when no browser can run, and a
        // launcher that cannot start the app.
        standIns = root / "stand-ins";
        write(standIns / "xdg-open", "#!/bin/sh\nexit 4\n", true);
        write(standIns / "gio", "#!/bin/sh\nexit 1\n", true);
        write(std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "applications" /
                  (quokkaID + ".desktop"),
              "[Desktop Entry]\nType=Application\nName=" + quokkaName + "\nExec=mousepad\n");

        {
            auto defaults =
                FileDefaults::open(PosixFileStore::shared(),
                                   std::string(std::getenv("XDG_CONFIG_HOME")) + "/vuviduzo");
            ASSERT_TRUE(defaults.has_value());
            (*defaults)->set(SettingsStore::Key::onboardingDone, DefaultsValue(true));
            (*defaults)->set(SettingsStore::Key::meetingMode, DefaultsValue(false));
            (*defaults)->set(SettingsStore::Key::hotKeyIdle,
                             DefaultsValue(HideTiming::hotKeyIdleMax));
            CustomActionStore::save({capitalH, debianSite, quokka}, **defaults);
            AppSetStore sets;
            sets.store(AppSet{mousepadID, "Mousepad", {AppSetItem::menu({"File", "New"})}, false});
            sets.store(AppSet{quokkaID, quokkaName, {}, false});
            sets.save(**defaults);
            ButtonHotKeyStore keys;
            const std::pair<ButtonTarget, std::uint16_t> assigned[] = {
                {ButtonTarget::action(capitalH.id), keyH},
                {ButtonTarget::action(debianSite.id), keyJ},
                {ButtonTarget::action(quokka.id), keyK},
                {ButtonTarget::menu(mousepadID, {"File", "New"}), keyN},
            };
            for (const auto& [target, code] : assigned) {
                ASSERT_FALSE(
                    keys.set(HotKey{code, ctrlAlt, ""}, target, std::nullopt, std::nullopt));
            }
            keys.save(**defaults);
            (*defaults)->synchronize();
        }

        mousepad = std::make_unique<QProcess>();
        mousepad->start(QStandardPaths::findExecutable("mousepad"), {});
        ASSERT_TRUE(mousepad->waitForStarted());
        ASSERT_TRUE(eventually([] {
            const auto pid = user->activeProcess();
            return pid && *pid == Session::mousepad->processId();
        })) << "Mousepad did not come forward";
        ASSERT_TRUE(eventually([] { return text->read(mousepad->processId()) == ""; }))
            << "Mousepad's document is not on the accessibility bus";

        program = std::make_unique<testing::Child>(
            std::vector<std::string>{VZ_PROGRAM_PATH},
            testing::environmentWith({"VUVIDUZO_", "QT_QPA_PLATFORM=", "PATH="},
                                     {"QT_QPA_PLATFORM=xcb", "VUVIDUZO_TEST_EVENTS=1",
                                      "PATH=" + standIns.string() + ":" + std::getenv("PATH")}),
            STDERR_FILENO, SIGKILL);
        ASSERT_TRUE(program->started());
        ASSERT_TRUE(program->waitFor("Vuviduzo is running.")) << program->output();
    }

    void TearDown() override {
        program.reset();
        if (mousepad) {
            mousepad->kill();
            mousepad->waitForFinished();
        }
        mousepad.reset();
        text.reset();
        if (windowManager) {
            windowManager->kill();
            windowManager->waitForFinished();
        }
        windowManager.reset();
        user.reset();
    }
};

class CommandsEndToEnd : public ::testing::Test {
  protected:
    X11Display& user = *Session::user;
    testing::Child& program = *Session::program;
    // Where the program's output is read from next.
    static inline std::size_t outputRead = 0;

    void fake(std::uint8_t type, std::uint8_t detail) {
        xcb_test_fake_input(user.connection(), type, detail, XCB_CURRENT_TIME, user.root(), 0, 0,
                            0);
        xcb_flush(user.connection());
    }

    // The X keys of a home key with home modifiers: the modifiers first, then the key.
    std::vector<std::uint8_t> keys(std::uint16_t keyCode, std::uint32_t modifiers) {
        const auto plan = X11KeyMap::plan(user.keyboardMapping(), X11KeyMap::KeysDown{}, keyCode,
                                          Keys::eventFlagsOfModifiers(modifiers));
        EXPECT_TRUE(plan);
        std::vector<std::uint8_t> out = plan ? plan->press : std::vector<std::uint8_t>{};
        out.push_back(plan ? plan->key : 0);
        return out;
    }
    void press(const std::vector<std::uint8_t>& keys) {
        for (std::uint8_t key : keys) {
            fake(XCB_KEY_PRESS, key);
        }
    }
    void release(const std::vector<std::uint8_t>& keys) {
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            fake(XCB_KEY_RELEASE, *key);
        }
    }

    // The next line of the program's test mode that begins with `prefix`, without it.
    std::optional<std::string> next(const std::string& prefix) {
        const auto line = program.nextLine("vuviduzo: " + prefix, outputRead, 15000);
        if (!line) {
            return std::nullopt;
        }
        return line->substr(std::string("vuviduzo: ").size() + prefix.size());
    }

    std::optional<std::string> document() {
        // What the program wrote meanwhile is read, so that it never waits on a full pipe.
        program.waitFor("\n\n\n", 1);
        return Session::text->read(Session::mousepad->processId());
    }

    // The name of the window in front.
    std::string activeWindowName() {
        program.waitFor("\n\n\n", 1);
        auto* c = user.connection();
        const auto window = user.activeWindow();
        if (!window) {
            return {};
        }
        const auto name = ownReply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, *window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr));
        if (!name) {
            return {};
        }
        return std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
    }

    // Whether the strip's window (an unmanaged child of the root with its name) is on screen.
    bool stripShown() const {
        auto* c = user.connection();
        const auto tree =
            ownReply(xcb_query_tree_reply(c, xcb_query_tree(c, user.root()), nullptr));
        if (!tree) {
            return false;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const auto name = ownReply(
                xcb_get_property_reply(c,
                                       xcb_get_property(c, 0, children[i], XCB_ATOM_WM_NAME,
                                                        XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
                                       nullptr));
            if (!name ||
                std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                            static_cast<std::size_t>(xcb_get_property_value_length(name.get()))) !=
                    "Vuviduzo Strip") {
                continue;
            }
            const auto attributes = ownReply(xcb_get_window_attributes_reply(
                c, xcb_get_window_attributes(c, children[i]), nullptr));
            return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        }
        return false;
    }

    // Presses the X keys of a hot key until the program runs its command: a press in the
    // quiet period after the program sent keys is dropped, and pressed again once the program
    // says the period is over. Held: let go once the program has run the command; else at
    // once.
    // `awaitKeys`: held until the program also says it waits for the keys to be let go before it
    // sends its own.
    bool run(const std::vector<std::uint8_t>& hotKey, bool held, bool awaitKeys = false) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            // The keys the program posted share the XTest keyboard with the test's: the app may
            // show the typed key before the program's key-up, and a hot key pressed meanwhile
            // would be another chord. A person never presses within those milliseconds.
            EXPECT_TRUE(eventually([&] { return user.keysDown() == X11KeyMap::KeysDown{}; }));
            press(hotKey);
            if (!held) {
                release(hotKey);
            }
            std::optional<std::string> said;
            do {
                said = next("Hot key: ");
            } while (said == "live again.");
            if (said == "run." && held && awaitKeys) {
                EXPECT_TRUE(next("Keys: waiting for the shortcut to be let go."))
                    << "the keys were sent while the shortcut was held";
            }
            if (held) {
                release(hotKey);
            }
            if (said != "dropped in the quiet period after keys were sent.") {
                return said == "run.";
            }
            if (!next("Hot key: live again.")) {
                return false;
            }
        }
        return false;
    }
    void pressAndRelease(std::uint16_t keyCode) {
        EXPECT_TRUE(run(keys(keyCode, ctrlAlt), true)) << program.output();
    }

    // Asks the program on the session bus to open a saved strip; the error's message, or
    // none when it succeeded.
    std::optional<std::string> openSavedStrip(const std::string& id) {
        QDBusMessage call =
            QDBusMessage::createMethodCall("app.vuviduzo.Vuviduzo", "/app/vuviduzo/Vuviduzo",
                                           "app.vuviduzo.Vuviduzo.Intents", "OpenSavedStrip");
        call << QString::fromStdString(id);
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 30000);
        if (reply.type() != QDBusMessage::ErrorMessage) {
            return std::nullopt;
        }
        EXPECT_EQ(reply.errorName(), "app.vuviduzo.Vuviduzo.Error.Failed");
        return reply.errorMessage().toStdString();
    }
};

TEST_F(CommandsEndToEnd, AKeystrokeCommandsHotKeyTypesExactlyWhatItRecordsHeldOrTapped) {
    std::string expected;
    constexpr int times = 20;
    const auto hotKey = keys(keyH, ctrlAlt);
    for (int i = 0; i < times; ++i) {
        // Held: the program sees the hot key and runs the command while all of it is down, and
        // comes to its keys before the hot key is let go.
        ASSERT_TRUE(run(hotKey, true, true)) << "held, press " << i << "\n" << program.output();
        expected += "H";
        EXPECT_TRUE(eventually([&] { return document() == expected; }))
            << "held, press " << i << ": Mousepad holds \"" << document().value_or("?") << "\"";
        expected = document().value_or(expected);
    }
    for (int i = 0; i < times; ++i) {
        // Tapped: let go at once, while the program is still on its way to the keys.
        ASSERT_TRUE(run(hotKey, false)) << "tapped, press " << i << "\n" << program.output();
        expected += "H";
        EXPECT_TRUE(eventually([&] { return document() == expected; }))
            << "tapped, press " << i << ": Mousepad holds \"" << document().value_or("?") << "\"";
        expected = document().value_or(expected);
    }
    EXPECT_EQ(document(), std::string(2 * times, 'H'));

    // A menu command's hot key presses its item: File > New opens a new document, which names
    // the window.
    pressAndRelease(keyN);
    EXPECT_TRUE(eventually([&] { return activeWindowName().starts_with("Untitled 2"); }))
        << "the window is named \"" << activeWindowName() << "\"\n"
        << program.output();
    EXPECT_FALSE(stripShown()) << "nothing went wrong, so the strip stays hidden";
}

TEST_F(CommandsEndToEnd, ALinkOrAnAppThatCannotOpenSaysWhyOnTheStripAndToABusCaller) {
    const std::string linkFailed = "\u201C" + debianSite.name + "\u201D could not open its link: ";
    const std::string appFailed = "\u201C" + quokka.name + "\u201D could not open the app: ";
    const std::string launcherFailed = "gio ended with status 1.";
    const std::string launcherMissing =
        "gio, which launches apps on this desktop, is not installed (Debian package "
        "libglib2.0-bin).";

    // The opener exits with status 4, as xdg-open does when the browser refuses to run.
    pressAndRelease(keyJ);
    EXPECT_EQ(next("Strip notice: "),
              linkFailed +
                  "the program this desktop opens such links with failed (xdg-open "
                  "ended with status 4).");
    EXPECT_TRUE(eventually([&] { return stripShown(); })) << "the strip comes up to say so";
    // The launcher cannot start the app.
    pressAndRelease(keyK);
    EXPECT_EQ(next("Strip notice: "), appFailed + launcherFailed);
    EXPECT_EQ(openSavedStrip(quokkaID), quokkaName + " could not be opened: " + launcherFailed);

    // Both are gone.
    std::filesystem::remove(Session::standIns / "xdg-open");
    std::filesystem::remove(Session::standIns / "gio");
    pressAndRelease(keyJ);
    EXPECT_EQ(next("Strip notice: "),
              linkFailed +
                  "xdg-open, which opens links on this desktop, is not installed "
                  "(Debian package xdg-utils).");
    pressAndRelease(keyK);
    EXPECT_EQ(next("Strip notice: "), appFailed + launcherMissing);
    EXPECT_EQ(openSavedStrip(quokkaID), quokkaName + " could not be opened: " + launcherMissing);
    EXPECT_TRUE(stripShown());
}

}  // namespace
}  // namespace vz

int main(int argc, char** argv) {
    return vz::testing::desktopSessionMain<QGuiApplication>(argc, argv, new vz::Session, true);
}
