// The running program on a real X display with a window manager (Openbox), a tray (the test's
// own, see TrayHost) and Mousepad in front, used through XTest only, with the program's widgets
// found on the accessibility bus as a screen reader finds them:
// - the pointer resting on a strip key whose label is cut shows a tooltip window with the
//   command's whole name, and Mousepad keeps the keyboard;
// - quit (Control-Q), SIGTERM, SIGINT and SIGHUP end the program through its termination
//   sequence whatever sheet, dialog, message box, file dialog or menu is open, and what it saved
//   while that was open is in its settings file afterwards.
// Runs inside tools/desktop-session.sh; waits on conditions, each with a bound, never on the
// clock alone. How long each end took is printed, not judged: the figures go to the notes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <QProcess>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>

#include "tests/desktop/e2e/ProgramSession.hpp"
#include "tests/program/ProgramProcess.hpp"

namespace vz {
namespace {

using testing::AccessibilityReader;
using Object = AccessibilityReader::Object;

// The session: Openbox, the tray, Mousepad in front, the accessibility bus switched on.
class Session : public testing::ProgramDesktop {
  public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startDesktop());
        // A file that is no strip, where the import's file dialog opens.
        std::ofstream(std::string(std::getenv("HOME")) + "/Broken Strip.json") << "not a strip\n";
        ASSERT_NO_FATAL_FAILURE(startMousepad());
    }

    // Two links for every app (one on the strip, one only offered) and six of Mousepad's
    // commands on its strip; nothing else. Written afresh before every start of the program, so
    // that each start finds the same settings.
    static void writeSettings() {
        ProgramDesktop::writeSettings(
            {AppSetItem::menu({"File", "New Window"}),
             AppSetItem::menu({"Edit", "Paste Special", "Paste from History"}),
             AppSetItem::menu({"Search", "Find Previous"}), AppSetItem::menu({"Edit", "Copy"}),
             AppSetItem::menu({"Edit", "Paste"}), AppSetItem::menu({"Edit", "Select All"})});
    }
};

// One start of the program in the session, and what a person does with it.
class ProgramEndToEnd : public testing::ProgramSessionTest {
  protected:
    std::unique_ptr<testing::Child> program;
    // How far the program's output has been read for its test-mode lines.
    std::size_t read = 0;

    void TearDown() override { program.reset(); }

    testing::Child& runningProgram() const override { return *program; }

    // Mousepad in front, then the program started with the session's settings and its test
    // mode on, running and on the accessibility bus with its status icon docked.
    void start() {
        bringMousepadForward();
        ASSERT_FALSE(HasFatalFailure());
        Session::writeSettings();
        ASSERT_FALSE(HasFatalFailure());
        launch(program, {"VUVIDUZO_TEST_EVENTS=1"});
    }

    // The settings window, as a person opens it: the status icon in the tray, then "Settings…"
    // in its menu.
    void openSettings() {
        clickStatusIcon();
        ASSERT_FALSE(HasFatalFailure());
        walkMenuTo([](const QString& name) { return name == QString::fromUtf8("Settings…"); });
        ASSERT_FALSE(HasFatalFailure());
        person.type(Keys::Code::returnKey);
        ASSERT_FALSE(appeared("Custom Commands").isEmpty()) << "the settings window did not open\n"
                                                            << program->output();
    }

    // The Strip Editor page with Mousepad's six commands in its row.
    void openStripEditor() {
        openSettings();
        ASSERT_FALSE(HasFatalFailure());
        person.click(appeared("Strip Editor").center());
        ASSERT_FALSE(appeared([](const QString& name) {
                         return name.startsWith("Select All, place ");
                     }).isEmpty())
            << "the Strip Editor shows no row for Mousepad\n"
            << program->output();
    }

    // The Strip Editor's More menu, walked to the item whose name begins with `item` and chosen.
    void chooseMore(const QString& item) {
        openStripEditor();
        ASSERT_FALSE(HasFatalFailure());
        person.click(appeared("More: Import, Export, Reset").center());
        walkMenuTo([&](const QString& name) { return name.startsWith(item); });
        ASSERT_FALSE(HasFatalFailure());
        person.type(Keys::Code::returnKey);
    }

    void openCustomCommands() {
        openSettings();
        ASSERT_FALSE(HasFatalFailure());
        person.click(appeared("Custom Commands").center());
        ASSERT_FALSE(appeared(QString::fromUtf8("New Custom Command…")).isEmpty());
    }

    // The strip over Mousepad, opened with its hot key, come to rest.
    void openStrip() { ProgramSessionTest::openStrip(read); }
};

// The fault on the real desktop: the strip's window never becomes active, and a tooltip
// showed only over the active window.
TEST_F(ProgramEndToEnd, ACutKeyShowsItsWholeNameInATooltipAndTheAppInFrontKeepsTheKeyboard) {
    start();
    ASSERT_FALSE(HasFatalFailure());
    openStrip();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(person.focusedProcess(), std::optional(mousepadPid())) << "Mousepad has the keyboard";

    // "New Window" is cut to fit its key: "New Wi…".
    QRect key;
    ASSERT_TRUE(eventually([&] {
        return !(key = stripKey([](const QString& name) {
                     return name == "New Window";
                 })).isEmpty();
    })) << "no key for New Window on the strip\n"
        << program->output();
    // The pointer comes onto the key and rests there.
    person.moveTo(key.center() - QPoint(key.width() / 4, 0));
    person.moveTo(key.center());

    const QString whole = QString::fromUtf8("File > New Window  Ctrl+Shift+N");
    std::optional<Object> tip;
    ASSERT_TRUE(eventually([&] {
        const auto app = application();
        if (!app) {
            return false;
        }
        for (const Object& child : reader.children(*app)) {
            if (reader.roleName(child) == "tool tip" && reader.name(child).startsWith(whole)) {
                tip = child;
            }
        }
        return tip.has_value();
    })) << "no tooltip with the whole name\n"
        << program->output();
    xcb_window_t window = 0;
    ASSERT_TRUE(eventually([&] {
        return (window = person.unmanagedWindow(programPid(), "_NET_WM_WINDOW_TYPE_TOOLTIP")) != 0;
    })) << "the tooltip is no window on the screen";
    const auto frame = person.frame(window);
    ASSERT_TRUE(frame);
    EXPECT_LT((frame->center() - key.center()).manhattanLength(), 200)
        << "the tooltip stands by the key";

    EXPECT_EQ(person.focusedProcess(), std::optional(mousepadPid()))
        << "the keyboard went elsewhere";
    EXPECT_EQ(person.display().activeProcess(), std::optional(mousepadPid()))
        << "another window became active";
    const auto strip = person.frame(person.rootChild("Vuviduzo Strip"));
    ASSERT_TRUE(strip);
    keepPicture(strip->united(*frame).adjusted(-16, 0, 16, 16).intersected(QRect(0, 0, 1280, 800)),
                "strip-key-tooltip.png");
}

// ---- The end of the program, whatever is open -----------------------------------------------

// How the program is asked to end.
enum class Way { quit, sigterm, sigint, sighup };

const char* wayName(Way way) {
    switch (way) {
        case Way::quit:
            return "Quit";
        case Way::sigterm:
            return "SIGTERM";
        case Way::sigint:
            return "SIGINT";
        case Way::sighup:
            return "SIGHUP";
    }
    return "";
}

struct Ending;

class ProgramEnds : public ProgramEndToEnd, public ::testing::WithParamInterface<Ending> {
  public:
    // Each step of a person's way to what is open, as the fixture's own.
    void newCommand() {
        openCustomCommands();
        ASSERT_FALSE(HasFatalFailure());
        person.click(appeared(QString::fromUtf8("New Custom Command…")).center());
    }
    void chooseApp() {
        newCommand();
        ASSERT_FALSE(HasFatalFailure());
        // Tab walks the sheet's controls to the kind it runs, where Down picks opening an app.
        ASSERT_TRUE(eventually([&] { return focusedName() == "Name"; }))
            << "the new command's name field did not take the keys";
        tabTo("Open Link");
        ASSERT_FALSE(HasFatalFailure());
        person.type(Keys::Code::downArrow);
        person.click(appeared(QString::fromUtf8("Choose…")).center());
        ASSERT_FALSE(appeared("Search apps").isEmpty()) << "the app chooser did not open";
    }
    void deleteCommand() {
        openCustomCommands();
        ASSERT_FALSE(HasFatalFailure());
        person.click(appeared("Delete Debian Site").center());
    }
    void importFile() { chooseMore("Import Strip"); }
    void exportFile() { chooseMore("Export Mousepad"); }
    void resetQuestion() { chooseMore("Reset Mousepad"); }
    void importResult() {
        importFile();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(eventually([&] { return person.managedWindow(programPid(), "Import Strip"); }));
        person.click(appeared("Broken Strip.json").center());
        person.type(Keys::Code::returnKey);
    }
    void slotMenu() {
        openStripEditor();
        ASSERT_FALSE(HasFatalFailure());
        person.click(
            appeared([](const QString& name) { return name.startsWith("Copy, place "); }).center(),
            3);
    }
    void cardMenu() {
        openStripEditor();
        ASSERT_FALSE(HasFatalFailure());
        person.click(appeared("Debian Wiki").center(), 3);
    }
    void commandsMenu() {
        openStripEditor();
        ASSERT_FALSE(HasFatalFailure());
        person.click(appeared(QString::fromUtf8("Browse all of Mousepad’s commands")).center());
        // A row of the panel's own, not the editor's slot of the same command.
        QRect row;
        ASSERT_TRUE(eventually([&] {
            const auto app = application();
            if (!app) {
                return false;
            }
            for (const Object& window : reader.children(*app)) {
                if (reader.name(window) != QString::fromUtf8("All of Mousepad’s Commands")) {
                    continue;
                }
                for (const Object& found : reader.find(window, [](const QString& name) {
                         return name.startsWith("New Window");
                     })) {
                    if (const auto box = reader.extents(found); box && !box->isEmpty()) {
                        row = *box;
                        return true;
                    }
                }
            }
            return false;
        })) << "the panel of all of Mousepad's commands shows no New Window";
        person.click(row.center(), 3);
    }
    void stripKeyMenu() {
        openStrip();
        ASSERT_FALSE(HasFatalFailure());
        QRect key;
        ASSERT_TRUE(eventually([&] {
            return !(key = stripKey([](const QString& name) {
                         return name == "New Window";
                     })).isEmpty();
        }));
        person.click(key.center(), 3);
    }

    // Asks the program to end as `way` does; Control-Q goes to whatever has the keyboard.
    void askToEnd(Way way) {
        switch (way) {
            case Way::quit:
                ASSERT_TRUE(person.type(Keys::Code::q, Keys::Modifier::command));
                break;
            case Way::sigterm:
                program->signal(SIGTERM);
                break;
            case Way::sigint:
                program->signal(SIGINT);
                break;
            case Way::sighup:
                program->signal(SIGHUP);
                break;
        }
    }

    // Saves a change while the thing is open, as another program may: the strip snoozed through
    // the program's actions on the session bus, which it writes to its settings at once.
    void snoozeFromOutside() {
        QProcess gdbus;
        gdbus.start("gdbus", {"call", "--session", "--dest", "app.vuviduzo.Vuviduzo",
                              "--object-path", "/app/vuviduzo/Vuviduzo", "--method",
                              "app.vuviduzo.Vuviduzo.Intents.SnoozeStrip"});
        ASSERT_TRUE(gdbus.waitForFinished(20000)) << "the program did not answer on the bus";
        ASSERT_EQ(gdbus.exitCode(), 0) << gdbus.readAllStandardError().toStdString();
    }
};

// What is open when the program is asked to end: how a person opens it, and the title of its
// window, or none for a menu.
struct Open {
    const char* name;
    void (ProgramEnds::*open)();
    std::optional<std::string> window;
};

struct Ending {
    const Open* open;
    Way way;
};

const Open opens[] = {
    {"NewCustomCommandSheet", &ProgramEnds::newCommand, "New Custom Command"},
    {"AppChooser", &ProgramEnds::chooseApp, "Choose an App"},
    {"DeleteQuestion", &ProgramEnds::deleteCommand, "Delete Custom Command"},
    {"ImportFileDialog", &ProgramEnds::importFile, "Import Strip"},
    {"ExportFileDialog", &ProgramEnds::exportFile, "Export Strip"},
    {"ResetQuestion", &ProgramEnds::resetQuestion, "Vuviduzo"},
    {"ImportFailedMessage", &ProgramEnds::importResult, "Vuviduzo"},
    {"StripKeyMenu", &ProgramEnds::stripKeyMenu, std::nullopt},
    {"EditorSlotMenu", &ProgramEnds::slotMenu, std::nullopt},
    {"SuggestionCardMenu", &ProgramEnds::cardMenu, std::nullopt},
    {"AllCommandsRowMenu", &ProgramEnds::commandsMenu, std::nullopt},
};

std::vector<Ending> endings() {
    std::vector<Ending> out;
    for (const Open& open : opens) {
        for (Way way : {Way::quit, Way::sigterm, Way::sigint, Way::sighup}) {
            out.push_back({&open, way});
        }
    }
    return out;
}

TEST_P(ProgramEnds, ThroughItsTerminationSequenceKeepingWhatItSaved) {
    const Ending& ending = GetParam();
    start();
    ASSERT_FALSE(HasFatalFailure());
    (this->*ending.open->open)();
    ASSERT_FALSE(HasFatalFailure());
    const auto isOpen = [&] {
        return ending.open->window ? person.managedWindow(programPid(), *ending.open->window) != 0
                                   : menuWindow() != 0;
    };
    if (!eventually(isOpen)) {
        // What the screen shows instead, kept with the test's output.
        keepPicture(QRect(0, 0, 1280, 800), std::string(ending.open->name) + "-not-open.png");
        FAIL() << ending.open->name << " did not open\n" << program->output();
    }

    snoozeFromOutside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(isOpen()) << ending.open->name << " closed before the end was asked for";

    const auto asked = std::chrono::steady_clock::now();
    askToEnd(ending.way);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(program->waitFor("Vuviduzo stopped.")) << program->output();
    const int status = program->exitStatus();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - asked);
    std::printf("%s, %s: ended after %lld ms\n", ending.open->name, wayName(ending.way),
                static_cast<long long>(took.count()));
    RecordProperty("milliseconds", static_cast<int>(took.count()));
    ASSERT_TRUE(WIFEXITED(status)) << program->output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << program->output();
    EXPECT_TRUE(Session::storedSettings()->date(SettingsStore::Key::snoozedUntil).has_value())
        << "the snooze saved while " << ending.open->name << " was open is lost";
}

INSTANTIATE_TEST_SUITE_P(WhateverIsOpen, ProgramEnds, ::testing::ValuesIn(endings()),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.open->name) + "_" +
                                    wayName(info.param.way);
                         });

}  // namespace
}  // namespace vz

int main(int argc, char** argv) {
    return vz::testing::programSessionMain(argc, argv, new vz::Session);
}
