// Custom commands run by their own hot keys in the running program, on a real X display with a
// window manager (Openbox), a tray and Mousepad in front, every key pressed through XTest as a
// keyboard would. A command that sends Shift+H types exactly "H" whether its hot key is held
// until the program has acted or only tapped, and a menu command's hot key still presses its
// item (Mousepad's File > New). A link or an app that cannot be opened (the desktop's link opener
// and app launcher are stand-ins that fail, then are missing) brings the strip up with the
// reason, and a caller on the session bus gets an error. Mousepad's text is read through the
// accessibility bus; the program's test mode says when a hot key ran and which notice the strip
// shows. Runs inside tools/desktop-session.sh; waits on conditions, each with a bound, never on
// the clock alone.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/UUID.hpp"
#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/CustomActionStore.hpp"
#include "core/hotkeys/ButtonHotKey.hpp"
#include "platform/desktop/X11Display.hpp"
#include "platform/desktop/X11KeyMap.hpp"
#include "tests/desktop/e2e/ProgramSession.hpp"
#include "tests/program/ProgramProcess.hpp"

namespace vz {
namespace {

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

// The session: Openbox, the tray, Mousepad in front, the desktop's link opener and app launcher
// as stand-ins that fail, and the program with the commands and their hot keys.
class Session : public testing::ProgramDesktop {
  public:
    using Object = testing::AccessibilityReader::Object;

    static inline std::unique_ptr<testing::Child> program;
    static inline std::filesystem::path standIns;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startDesktop());

        // The stand-ins: a link opener as xdg-open fails when no browser can run, and a
        // launcher that cannot start the app.
        standIns = std::filesystem::path(std::getenv("VUVIDUZO_DESKTOP_SESSION")) / "stand-ins";
        write(standIns / "xdg-open", "#!/bin/sh\nexit 4\n", true);
        write(standIns / "gio",
              "#!/bin/sh\necho \"gio: Unable to load application information for \u201C$2\u201D\" "
              ">&2\nexit 1\n",
              true);
        write(std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "applications" /
                  (quokkaID + ".desktop"),
              "[Desktop Entry]\nType=Application\nName=" + quokkaName + "\nExec=mousepad\n");

        {
            const auto defaults = freshSettings();
            ASSERT_TRUE(defaults);
            CustomActionStore::save({capitalH, debianSite, quokka}, *defaults);
            AppSetStore sets;
            sets.store(AppSet{mousepadID, "Mousepad", {AppSetItem::menu({"File", "New"})}, false});
            sets.store(AppSet{quokkaID, quokkaName, {}, false});
            sets.save(*defaults);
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
            keys.save(*defaults);
            defaults->synchronize();
        }

        ASSERT_NO_FATAL_FAILURE(startMousepad());
        ASSERT_TRUE(eventually([] { return document() == ""; }))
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
        view.reset();
        ProgramDesktop::TearDown();
    }

    // The text of Mousepad's document, as a screen reader reads it; none until its text view is
    // found.
    static std::optional<std::string> document() {
        if (!view && !(view = findView())) {
            return std::nullopt;
        }
        const auto text = reader->text(*view);
        return text ? std::optional(text->toStdString()) : std::nullopt;
    }

  private:
    static inline std::optional<Object> view;

    // The first object of Mousepad in tree order whose role is text: the document.
    static std::optional<Object> findView() {
        const auto app = reader->application(mousepad->processId());
        if (!app) {
            return std::nullopt;
        }
        std::deque<Object> level{*app};
        for (int visited = 0; !level.empty() && visited < 2000; ++visited) {
            const Object object = level.front();
            level.pop_front();
            if (reader->roleName(object) == "text") {
                return object;
            }
            for (const Object& child : reader->children(object)) {
                level.push_back(child);
            }
        }
        return std::nullopt;
    }
};

class CommandsEndToEnd : public testing::ProgramSessionTest {
  protected:
    X11Display& user = person.display();
    testing::Child& program = *Session::program;
    // Where the program's output is read from next.
    static inline std::size_t outputRead = 0;

    testing::Child& runningProgram() const override { return *Session::program; }

    // The X keys of a home key with home modifiers: the modifiers first, then the key.
    std::vector<std::uint8_t> keys(std::uint16_t keyCode, std::uint32_t modifiers) {
        const auto keys = person.keysOf(keyCode, modifiers);
        EXPECT_TRUE(keys);
        return keys.value_or(std::vector<std::uint8_t>{0});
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
        return Session::document();
    }

    // The name of the window in front.
    std::string activeWindowName() {
        program.waitFor("\n\n\n", 1);
        const auto window = user.activeWindow();
        return window ? person.title(*window) : std::string();
    }

    // Whether the strip's window (an unmanaged child of the root with its name) is on screen.
    bool stripShown() const {
        const xcb_window_t strip = person.rootChild("Vuviduzo Strip");
        return strip != 0 && person.viewable(strip);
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
            person.press(hotKey);
            if (!held) {
                person.release(hotKey);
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
                person.release(hotKey);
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
    // gio's own first line, which names the entry it was given.
    const std::string launcherFailed = "Unable to load application information for \u201C" +
                                       std::string(std::getenv("XDG_DATA_HOME")) +
                                       "/applications/" + quokkaID +
                                       ".desktop\u201D (gio ended with status 1).";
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

    // The status menu's Check for Updates… opens the download page through the same opener: a
    // box says why it could not.
    chooseInStatusMenu(QString::fromUtf8("Check for Updates…"));
    ASSERT_FALSE(HasFatalFailure());
    const QString pageFailed = QString::fromUtf8(
        "Vuviduzo could not open https://vuviduzo.app/download: the program this desktop opens "
        "such links with failed (xdg-open ended with status 4).");
    const QRect told = appeared(pageFailed);
    ASSERT_FALSE(told.isEmpty()) << "no box says why the page did not open\n" << program.output();
    EXPECT_FALSE(appeared("The download page could not be opened").isEmpty());
    const xcb_window_t box = user.activeWindow().value_or(0);
    const auto frame = box != 0 ? person.frame(box) : std::nullopt;
    ASSERT_TRUE(frame && frame->contains(told)) << "the box is in front";
    keepPicture(*frame, "update-page-failed-on-x11.png");
    // Return presses its one button.
    EXPECT_TRUE(person.type(Keys::Code::returnKey));
    EXPECT_TRUE(eventually([&] { return !shown(pageFailed); })) << "the box closes";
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

TEST_F(CommandsEndToEnd, ALauncherThatNeverEndsHoldsNoThreadOfTheProgram) {
    // gio runs on, as one that waits for something that never comes; each names itself.
    const std::filesystem::path pidFile = Session::standIns / "gio.pids";
    write(Session::standIns / "gio",
          "#!/bin/sh\necho $$ >> '" + pidFile.string() + "'\nexec sleep 3041\n", true);
    const auto threads = [&] {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator(
                 "/proc/" + std::to_string(program.pid()) + "/task")) {
            ++count;
        }
        return count;
    };
    const std::size_t before = threads();

    // Six callers on the bus open the saved strip at once; each fails once gio has run past
    // its limit, and gio runs on.
    constexpr int launches = 6;
    QDBusMessage call =
        QDBusMessage::createMethodCall("app.vuviduzo.Vuviduzo", "/app/vuviduzo/Vuviduzo",
                                       "app.vuviduzo.Vuviduzo.Intents", "OpenSavedStrip");
    call << QString::fromStdString(quokkaID);
    std::vector<QDBusPendingCall> calls;
    for (int i = 0; i < launches; ++i) {
        calls.push_back(QDBusConnection::sessionBus().asyncCall(call, 60000));
    }
    for (QDBusPendingCall& each : calls) {
        each.waitForFinished();
        EXPECT_EQ(each.error().message().toStdString(),
                  quokkaName + " could not be opened: gio did not finish within 10 seconds.");
    }
    // One thread watches them all (there may be one more now than before the first was left).
    EXPECT_LE(threads(), before + 1) << "a thread is held for each launcher that runs on";

    std::vector<pid_t> pids;
    ASSERT_TRUE(eventually([&] {
        pids.clear();
        std::ifstream in(pidFile);
        for (long pid = 0; in >> pid;) {
            pids.push_back(static_cast<pid_t>(pid));
        }
        return pids.size() == launches;
    })) << "each gio names itself";
    for (const pid_t pid : pids) {
        ::kill(pid, SIGKILL);
    }
    // Once they end, the program reaps them.
    EXPECT_TRUE(eventually([&] {
        return std::all_of(pids.begin(), pids.end(),
                           [](pid_t pid) { return ::kill(pid, 0) == -1 && errno == ESRCH; });
    })) << "the program left a launcher unreaped";
    EXPECT_LE(threads(), before + 1);
}

}  // namespace
}  // namespace vz

int main(int argc, char** argv) {
    return vz::testing::programSessionMain(argc, argv, new vz::Session);
}
