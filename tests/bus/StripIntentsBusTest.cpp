// The strip actions as another program calls them: `gdbus call` on a private session bus (each
// case runs on a bus of its own, under tools/private-bus.sh), against the delegate over a real
// strip model and a stand-in strip panel.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <fstream>

#include "app/StripIntents.hpp"
#include "core/base/FileDefaults.hpp"
#include "core/shell/SettingsProblemNotice.hpp"
#include "support/FailingFileStore.hpp"
#include "support/QtTestApp.hpp"
#include "support/ShellFixture.hpp"
#include "support/TempDir.hpp"
#include "ui/base/QtMainLoop.hpp"

namespace vz {
namespace {

using testing::Shell;

// What a call answered: the exit status of gdbus, its output and its error output.
struct Answer {
    // Stays at -1 unless gdbus ended with a normal exit, so a timeout, a failed start or a crash
    // shows up here rather than as an exit code.
    int status = -1;
    std::string out;
    std::string err;
};

// Each case builds its own QtMainLoop and Shell on the system clock, and launching the shell is
// what puts the intents on the session bus named by DBUS_SESSION_BUS_ADDRESS.
struct StripIntentsOnTheBus : ::testing::Test {
    // Made before anything else of the test.
    QApplication& app = testing::qtApp();
    // Without a bus address no case runs, so a plain test run skips these instead of failing to
    // connect.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
            GTEST_SKIP()
                << "run on a session bus of its own (CTest runs it under tools/private-bus.sh)";
        }
    }

    // The loop is declared before the shell so it is constructed first and destroyed last,
    // outliving the shell that holds a reference to it.
    QtMainLoop loop;
    Shell<QtMainLoop> shell{loop, SystemClock::shared()};
    // Dereferences the shell's delegate, so it needs the Shell to hold one.
    AppDelegate& delegate() { return *shell.delegate; }

    // An ASSERT inside this helper only returns from the helper, so the calling test keeps running
    // after a failed launch; the failure message is the shell's last said line, or empty if it
    // said nothing.
    void launch() {
        shell.launch();
        ASSERT_NE(delegate().intents(), nullptr)
            << (shell.said.empty() ? std::string() : shell.said.back());
    }

    // Calls a method of the intents as another program would, waiting (at most 20 s) for it to
    // end while this program's loop serves the call. `as` runs gdbus through another program
    // (another user's, say).
    Answer call(const QString& method, const QStringList& arguments = {},
                const QStringList& as = {}) {
        // The local loop quits on whichever comes first: gdbus finishing, a process error, or 20 s
        // passing. While it runs, this thread keeps dispatching events, so the bus call gdbus
        // makes is answered in this same process.
        QProcess gdbus;
        QEventLoop wait;
        QObject::connect(&gdbus, &QProcess::finished, &wait, &QEventLoop::quit);
        QObject::connect(&gdbus, &QProcess::errorOccurred, &wait, &QEventLoop::quit);
        QTimer::singleShot(20000, &wait, &QEventLoop::quit);
        // With `as` empty the program is gdbus itself; with a prefix such as {"setpriv", ...,
        // "env", "DBUS_SESSION_BUS_ADDRESS=..."} its first element becomes the program and gdbus
        // becomes one of its arguments. The method is qualified with the interface name.
        QStringList command = as +
                              QStringList{"gdbus",
                                          "call",
                                          "--session",
                                          "--dest",
                                          StripIntents::serviceName,
                                          "--object-path",
                                          StripIntents::objectPath,
                                          "--method",
                                          QString(StripIntents::interfaceName) + "." + method} +
                              arguments;
        // The list is never empty, since the gdbus words always follow `as`.
        const QString program = command.takeFirst();
        gdbus.start(program, command);
        wait.exec();
        Answer answer;
        // Only a process that has ended and exited normally reports a status. Otherwise it is
        // killed and given up to 1 s to finish before its output is read.
        if (gdbus.state() == QProcess::NotRunning && gdbus.exitStatus() == QProcess::NormalExit) {
            answer.status = gdbus.exitCode();
        } else {
            gdbus.kill();
            gdbus.waitForFinished(1000);
        }
        // Trimmed so tests can compare against gdbus's printed result, e.g. "()" for a method that
        // returns nothing.
        answer.out = gdbus.readAllStandardOutput().trimmed().toStdString();
        answer.err = gdbus.readAllStandardError().trimmed().toStdString();
        return answer;
    }

    // Builds the whole error line gdbus prints for the Failed error, so tests can compare err
    // exactly.
    static std::string failure(const std::string& text) {
        return "Error: GDBus.Error:app.vuviduzo.Vuviduzo.Error.Failed: " + text;
    }
};

// The sequence is: show answers "()" and records "show(force)"; snooze sets a pause and records
// "hide"; show while snoozed is refused; resume clears snoozedUntil; show works again.
TEST_F(StripIntentsOnTheBus, ShowSnoozeAndResumeAnswerAsTheStripAllows) {
    launch();
    Answer shown = call("ShowStrip");
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, "()");
    EXPECT_EQ(shell.strip->calls, std::vector<std::string>{"show(force)"});

    EXPECT_EQ(call("SnoozeStrip").status, 0);
    EXPECT_TRUE(shell.model().pause()->isSnoozed(SystemClock::shared().now()));
    EXPECT_EQ(shell.strip->calls.back(), "hide");

    Answer refused = call("ShowStrip");
    EXPECT_NE(refused.status, 0);
    EXPECT_EQ(refused.err, failure("The strip is snoozed. Run Resume Strip to bring it back."));
    // The two calls are the earlier "show(force)" and "hide"; the refused show adds none.
    EXPECT_EQ(shell.strip->calls.size(), 2u) << "a refused call changes nothing";

    EXPECT_EQ(call("ResumeStrip").status, 0);
    EXPECT_EQ(shell.model().pause()->snoozedUntil, std::nullopt);
    EXPECT_EQ(call("ShowStrip").status, 0);
}

// A change other programs ask for is answered once it is written to the settings file; one that
// could not be is answered with an error (it was made all the same), and the person is told once.
TEST_F(StripIntentsOnTheBus, AChangeThatCannotBeSavedIsAnsweredWithAnError) {
    // This case uses a second Shell, `saving`, over FileDefaults opened on a FailingFileStore in a
    // temp folder. Its model and alerts are the ones checked; the fixture's shell is never
    // launched here.
    testing::TempDir folder;
    auto files = std::make_shared<testing::FailingFileStore>();
    Shell<QtMainLoop> saving{loop, SystemClock::shared(),
                             *FileDefaults::open(files, folder.path())};
    saving.launch();
    ASSERT_NE(saving.delegate->intents(), nullptr);

    // While the store is full, snooze and resume both still change the pause but answer the
    // not-saved error. Show stores nothing and succeeds. Across the two failed saves only one
    // alert is shown.
    files->full = true;
    const std::string notSaved = failure("The change was made, but Vuviduzo could not save it.");
    Answer snoozed = call("SnoozeStrip");
    EXPECT_NE(snoozed.status, 0);
    EXPECT_EQ(snoozed.err, notSaved);
    EXPECT_TRUE(saving.model().pause()->isSnoozed(SystemClock::shared().now()));
    EXPECT_EQ(call("ResumeStrip").err, notSaved);
    EXPECT_EQ(saving.model().pause()->snoozedUntil, std::nullopt);
    EXPECT_EQ(call("ShowStrip").status, 0) << "showing the strip stores nothing";
    ASSERT_EQ(saving.alerts->shown.size(), 1u);
    EXPECT_EQ(saving.alerts->shown[0].message, SettingsProblemNotice::notSavedTitle);

    // Once the store accepts writes again, a snooze answers "()" and the file named after the
    // standard domain plus ".json" contains snoozedUntil.
    files->full = false;
    Answer saved = call("SnoozeStrip");
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "()");
    EXPECT_NE(testing::readFile(folder.file(std::string(Defaults::standardDomain) + ".json"))
                  .find("snoozedUntil"),
              std::string::npos);
}

TEST_F(StripIntentsOnTheBus, EveryCallAnswersNotReadyWithoutTheStripPanel) {
    // The strip panel is set to null before launch, so every strip method, OpenSavedStrip
    // included, answers not-ready and no snooze is recorded.
    delegate().useStrip(delegate().model(), nullptr);
    launch();
    const std::string notReady = failure("Vuviduzo isn't ready yet. Try again in a moment.");
    for (const char* method : {"ShowStrip", "SnoozeStrip", "ResumeStrip"}) {
        EXPECT_EQ(call(method).err, notReady) << method;
    }
    EXPECT_EQ(call("OpenSavedStrip", {"com.example.editor"}).err, notReady);
    EXPECT_EQ(shell.model().pause()->snoozedUntil, std::nullopt);
}

TEST_F(StripIntentsOnTheBus, OpenSavedStripOpensOnlyAnInstalledAppWithASavedStrip) {
    // Two strips are saved but only one app is installed. An unknown id names no strip. A saved
    // but uninstalled app gets an error with its saved title. Neither opens anything, and only the
    // installed one opens its desktop path and forces the strip shown.
    shell.saveStrips({{"com.example.editor", "Editor"}, {"com.example.gone", "Gone App"}});
    shell.workspace->install("com.example.editor", "/apps/editor.desktop");
    launch();

    EXPECT_EQ(call("OpenSavedStrip", {"org.example.other"}).err,
              failure("Vuviduzo has no saved strip for that app."));
    EXPECT_EQ(call("OpenSavedStrip", {"com.example.gone"}).err,
              failure("Gone App isn't on this computer."));
    EXPECT_TRUE(shell.workspace->openedApplications().empty());

    Answer opened = call("OpenSavedStrip", {"com.example.editor"});
    EXPECT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(shell.workspace->openedApplications(),
              std::vector<std::string>{"/apps/editor.desktop"});
    EXPECT_EQ(shell.strip->calls, std::vector<std::string>{"show(force)"});
}

// Ids with markup, shell substitution, escape text, a right-to-left override and 100,000
// characters all get the same fixed message, so no part of a sent id appears in the reply.
TEST_F(StripIntentsOnTheBus, NothingACallerSendsComesBackToIt) {
    shell.saveStrips({{"com.example.editor", "Editor"}});
    launch();
    const std::string noStrip = failure("Vuviduzo has no saved strip for that app.");
    for (const QString& id :
         {QStringLiteral("<b>x</b>"), QStringLiteral("$(touch /tmp/x)"), QStringLiteral("a\\nb"),
          QStringLiteral("\u202egnp.exe"), QStringLiteral("\\u001b[31mred"),
          QString(100'000, QLatin1Char('x'))}) {
        // The single quotes make gdbus parse the id as a string value.
        Answer answer = call("OpenSavedStrip", {"'" + id + "'"});
        EXPECT_EQ(answer.err, noStrip) << id.left(40).toStdString();
    }
    EXPECT_TRUE(shell.workspace->openedApplications().empty());

    // Ids longer than any bundle id name no saved strip; too many at once are refused.
    const QString longID = "'" + QString(StripIntents::maxIDLength + 1, QLatin1Char('c')) + "'";
    EXPECT_EQ(call("SavedStripsFor", {"['com.example.editor', " + longID + "]"}).out,
              "([('com.example.editor', 'Editor')],)");
    QStringList many;
    // Runs maxIDs + 1 times (i from 0 through maxIDs), one over the limit.
    for (qsizetype i = 0; i <= StripIntents::maxIDs; ++i) {
        many << "'com.example.editor'";
    }
    EXPECT_EQ(call("SavedStripsFor", {"[" + many.join(", ") + "]"}).err,
              failure("Ask for at most 256 saved strips at once."));
}

TEST_F(StripIntentsOnTheBus, SavedStripsAndTheActionsAreListedForOtherPrograms) {
    // Saved titles come back trimmed (" Alpha " becomes "Alpha") and SavedStrips orders by id.
    // SavedStripsFor keeps request order and duplicates and drops the unknown 'x'. An empty typed
    // array "@as []" yields an empty typed "@a(ss) []".
    shell.saveStrips({{"b.id", "beta"}, {"a.id", " Alpha "}});
    launch();
    EXPECT_EQ(call("SavedStrips").out, "([('a.id', 'Alpha'), ('b.id', 'beta')],)");
    EXPECT_EQ(call("SavedStripsFor", {"['b.id', 'x', 'a.id', 'b.id']"}).out,
              "([('b.id', 'beta'), ('a.id', 'Alpha'), ('b.id', 'beta')],)");
    EXPECT_EQ(call("SavedStripsFor", {"@as []"}).out, "(@a(ss) [],)");
    // Each action is a tuple of four strings in a fixed order; only OpenSavedStrip has a non-empty
    // third string and an empty fourth.
    EXPECT_EQ(call("Intents").out,
              "([('ShowStrip', 'Show Strip', '', 'Show Vuviduzo strip'), "
              "('SnoozeStrip', 'Snooze Strip for 1 Hour', '', 'Snooze Vuviduzo'), "
              "('ResumeStrip', 'Resume Strip', '', 'Resume Vuviduzo'), "
              "('OpenSavedStrip', 'Open Saved Strip', 'Saved Strip', '')],)");
}

TEST_F(StripIntentsOnTheBus, CallersOfAnotherUserAreDeniedOnABusThatAdmitsThem) {
    // Running as uid and gid 65534 needs both root and setpriv on the path.
    if (::getuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty()) {
        GTEST_SKIP() << "needs root and setpriv to call as another user";
    }
    // A bus of this case's own that lets every user connect.
    testing::TempDir folder;
    ::chmod(folder.path().c_str(), 0755);
    const std::string socket = folder.file("bus");
    {
        std::ofstream config(folder.file("bus.conf"));
        // The policy lets every user connect, send, receive and own names, so any refusal seen
        // below comes from the program rather than the bus.
        config << "<busconfig><type>session</type><listen>unix:path=" << socket
               << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                  "<allow user=\"*\"/><allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
                  "<allow own=\"*\"/>"
                  "</policy></busconfig>";
    }
    QProcess daemon;
    daemon.start("/bin/sh", {"-c",
                             "umask 0; exec dbus-daemon --nofork --print-address=1 "
                             "--config-file=" +
                                 QString::fromStdString(folder.file("bus.conf"))});
    // With --print-address=1 the daemon writes its address to stdout, and the first line read is
    // that address. It replaces the session bus address before launch, so the shell registers on
    // this bus.
    ASSERT_TRUE(daemon.waitForReadyRead(20000)) << daemon.readAllStandardError().toStdString();
    const QByteArray address = daemon.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    launch();

    // setpriv drops to uid and gid 65534 with no supplementary groups, and env hands gdbus the
    // same bus address explicitly.
    const QStringList nobody{
        "setpriv",       "--reuid=65534",
        "--regid=65534", "--clear-groups",
        "env",           "DBUS_SESSION_BUS_ADDRESS=" + QString::fromUtf8(address)};
    // Even the read-only SavedStrips is denied with AccessDenied and the user-check message; the
    // strip sees no calls and nothing gets snoozed.
    for (const char* method : {"ShowStrip", "SnoozeStrip", "SavedStrips"}) {
        Answer denied = call(method, {}, nobody);
        EXPECT_NE(denied.status, 0) << method;
        EXPECT_NE(denied.err.find("org.freedesktop.DBus.Error.AccessDenied: Only programs of the "
                                  "user running Vuviduzo may call it."),
                  std::string::npos)
            << method << ": " << denied.err;
    }
    EXPECT_TRUE(shell.strip->calls.empty());
    EXPECT_EQ(shell.model().pause()->snoozedUntil, std::nullopt);

    // This user is served on the same bus.
    EXPECT_EQ(call("ShowStrip").status, 0);
    EXPECT_EQ(shell.strip->calls, std::vector<std::string>{"show(force)"});
    daemon.kill();
    daemon.waitForFinished();
}

TEST_F(StripIntentsOnTheBus, NothingElseOnTheObjectIsCallable) {
    launch();
    // A method outside the interface, even when given an argument, gets the bus's UnknownMethod
    // error.
    Answer unknown = call("Launch", {"'/bin/sh'"});
    EXPECT_NE(unknown.status, 0);
    EXPECT_NE(unknown.err.find("org.freedesktop.DBus.Error.UnknownMethod"), std::string::npos)
        << unknown.err;
}

TEST_F(StripIntentsOnTheBus, ANameHeldByAnotherProgramIsReportedAndTheProgramRunsWithout) {
    // A separate named connection takes the service name first. Launch then leaves intents null
    // and the shell's last said line explains why; the named connection is dropped at the end.
    QDBusConnection other =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, "another-program");
    ASSERT_TRUE(other.registerService(StripIntents::serviceName));
    shell.launch();
    EXPECT_EQ(delegate().intents(), nullptr);
    ASSERT_FALSE(shell.said.empty());
    EXPECT_TRUE(shell.said.back().starts_with(
        "the strip's actions are not offered to other programs: the name app.vuviduzo.Vuviduzo "
        "is taken on the session bus"))
        << shell.said.back();
    QDBusConnection::disconnectFromBus("another-program");
}

}  // namespace
}  // namespace vz
