// Follows and drives real apps on an X display: the workspace's running apps, the app in front
// and its notices, activation, keys posted through XTest into the Qt test program's fields, the
// secure-field and secure-input guards, and custom commands that send keys, open a link and open
// an app. Runs inside tools/desktop-session.sh (a private X server and session bus) with a window
// manager (Openbox) that the test starts; waits on conditions, each with a bound, never on the
// clock alone.

#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <QDBusConnection>
#include <QDBusMessage>

#include "app/DesktopBackend.hpp"
#include "app/ModalWindowGuard.hpp"
#include "core/accessibility/LiveAXSource.hpp"
#include "core/accessibility/MenuTree.hpp"
#include "core/accessibility/TreeMenuReader.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/commands/CustomActionPerformer.hpp"
#include "core/commands/FixedApprovalKey.hpp"
#include "core/commands/FocusedSubrole.hpp"
#include "core/commands/KeystrokeSender.hpp"
#include "platform/desktop/AtspiAccessibility.hpp"
#include "platform/desktop/AtspiConstants.hpp"
#include "platform/desktop/X11Display.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/posix/PosixProcessEnvironment.hpp"
#include "platform/posix/PosixProcessLauncher.hpp"
#include "platform/sim/SimHotKeyRegistrar.hpp"
#include "tests/desktop/e2e/XSession.hpp"
#include "tests/support/Eventually.hpp"

extern char** environ;

namespace vz {
namespace {

// Waits as long as this test's events take at most.
template <class Condition>
bool eventually(Condition condition, double seconds = 20.0) {
    return testing::eventually(condition, seconds, std::chrono::milliseconds(20));
}

using testing::processEnvironment;

using namespace std::chrono_literals;
using Event = WorkspaceEvents::Event;

// A notice as an observer saw it.
struct Notice {
    Event event;
    RunningApplication application;
};

std::string slurp(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

void write(const std::string& path, const std::string& text, bool executable = false) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
    if (executable) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
}

// The session: a window manager, accessibility switched on, the desktop's services and two
// instances of the Qt test program, one with its text field focused and one with its password
// field focused, each its own desktop entry.
class Session : public ::testing::Environment {
  public:
    static inline std::string root;
    static inline std::unique_ptr<testing::WindowManager> windowManager;
    static inline std::unique_ptr<QProcess> textApp;
    static inline std::unique_ptr<QProcess> passwordApp;
    static inline std::shared_ptr<X11Display> display;
    static inline std::unique_ptr<DesktopBackend> backend;
    static inline std::mutex noticesMutex;
    static inline std::vector<Notice> notices;

    static std::int32_t pid(const std::unique_ptr<QProcess>& process) {
        return static_cast<std::int32_t>(process->processId());
    }
    static std::string textRecord() { return root + "/text.txt"; }
    static std::string passwordRecord() { return root + "/password.txt"; }

    static std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted()) << program.toStdString();
        return process;
    }

    void SetUp() override {
        root = std::getenv("VUVIDUZO_DESKTOP_SESSION");
        const std::string data = std::getenv("XDG_DATA_HOME");
        const std::string config = std::getenv("XDG_CONFIG_HOME");
        const std::string app = VZ_MENU_TEST_APP;
        write(data + "/applications/app.vuviduzo.MenuTestApp.desktop",
              "[Desktop Entry]\nType=Application\nName=Menu Test App\nExec=" + app +
                  " --focus text --record %f\n");
        write(data + "/applications/app.vuviduzo.PasswordTestApp.desktop",
              "[Desktop Entry]\nType=Application\nName=Password Test App\nExec=" + app +
                  " --focus password --record %f\n");
        // An app that only notes that it was launched, and a browser that notes its links.
        write(root + "/probe.sh", "#!/bin/sh\necho launched >> \"" + root + "/launched.txt\"\n",
              true);
        write(data + "/applications/app.vuviduzo.LaunchProbe.desktop",
              "[Desktop Entry]\nType=Application\nName=Launch Probe\nExec=" + root + "/probe.sh\n");
        write(root + "/browser.sh",
              "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + root + "/opened.txt\"\n", true);
        write(data + "/applications/app.vuviduzo.TestBrowser.desktop",
              "[Desktop Entry]\nType=Application\nName=Test Browser\nExec=" + root +
                  "/browser.sh %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
        write(config + "/mimeapps.list",
              "[Default Applications]\nx-scheme-handler/https=app.vuviduzo.TestBrowser.desktop\n"
              "x-scheme-handler/http=app.vuviduzo.TestBrowser.desktop\n");

        display = X11Display::connect(std::nullopt);
        ASSERT_TRUE(display);
        windowManager = std::make_unique<testing::WindowManager>(display);
        ASSERT_TRUE(windowManager->started()) << "the window manager did not start";

        backend = std::make_unique<DesktopBackend>(DesktopBackend::choose(processEnvironment()));
        // Qt apps look at the accessibility switch when they start: it is turned on first (the
        // prompt answers at once; the switch is set and learned asynchronously).
        auto& accessibility = *backend->accessibility.accessibility;
        accessibility.isProcessTrustedWithOptions(true);
        ASSERT_TRUE(eventually([&accessibility] { return accessibility.isProcessTrusted(); }));
        for (Event event : {Event::activated, Event::launched, Event::terminated}) {
            backend->workspaceEvents->addObserver(event, [event](const RunningApplication& app) {
                std::lock_guard lock(noticesMutex);
                notices.push_back({event, app});
            });
        }
        textApp = start(VZ_MENU_TEST_APP,
                        {"--focus", "text", "--record", QString::fromStdString(textRecord())});
        passwordApp = start(VZ_MENU_TEST_APP, {"--focus", "password", "--record",
                                               QString::fromStdString(passwordRecord())});
        ASSERT_TRUE(eventually([] {
            int found = 0;
            for (const RunningApplication& app : backend->workspaceEvents->runningApplications()) {
                found += app.processIdentifier == pid(textApp) ||
                         app.processIdentifier == pid(passwordApp);
            }
            return found == 2;
        })) << "the test apps' windows did not appear";
    }

    void TearDown() override {
        backend.reset();
        for (auto* process : {textApp.get(), passwordApp.get()}) {
            if (process) {
                process->kill();
                process->waitForFinished();
            }
        }
        textApp.reset();
        passwordApp.reset();
        windowManager.reset();
        display.reset();
    }
};

class WorkspaceEndToEnd : public ::testing::Test {
  protected:
    DesktopBackend& backend = *Session::backend;
    Workspace& workspace = *Session::backend->workspace;
    WorkspaceEvents& events = *Session::backend->workspaceEvents;
    const std::int32_t textPid = Session::pid(Session::textApp);
    const std::int32_t passwordPid = Session::pid(Session::passwordApp);
    KeystrokeSender sender{backend.keyEvents, backend.focusedElement, backend.secureInput,
                           static_cast<std::int32_t>(::getpid())};

    static bool noticed(Event event, std::int32_t pid) {
        std::lock_guard lock(Session::noticesMutex);
        for (const Notice& notice : Session::notices) {
            if (notice.event == event && notice.application.processIdentifier == pid) {
                return true;
            }
        }
        return false;
    }
    static void forgetNotices() {
        std::lock_guard lock(Session::noticesMutex);
        Session::notices.clear();
    }

    // Activates the app and waits until its window is in front with its field focused.
    void bringToFront(std::int32_t pid) {
        workspace.activate(pid);
        ASSERT_TRUE(eventually([&] { return workspace.frontmostApplicationPID() == pid; }));
        ASSERT_TRUE(eventually([&] {
            const auto focus = backend.focusedElement->copyFocusedElement(pid, 0.25f);
            return focus && focus->kind == FocusedElement::ElementRead::Kind::element;
        })) << "the field did not get focus";
    }

    // The text field's text as the test program last recorded it.
    static std::string textFieldText() {
        const std::string lines = slurp(Session::textRecord());
        const auto at = lines.rfind("Text: ");
        if (at == std::string::npos) {
            return {};
        }
        return lines.substr(at + 6, lines.find('\n', at) - at - 6);
    }
    static bool recorded(const std::string& path, const std::string& line) {
        return slurp(path).find(line + "\n") != std::string::npos;
    }
};

TEST_F(WorkspaceEndToEnd, TheRunningAppsAreNamedByTheirDesktopEntries) {
    EXPECT_EQ(backend.kind(), AccessibilityBackend::Kind::desktop);
    std::map<std::int32_t, RunningApplication> running;
    for (const RunningApplication& app : events.runningApplications()) {
        running.emplace(app.processIdentifier, app);
    }
    ASSERT_TRUE(running.contains(textPid));
    ASSERT_TRUE(running.contains(passwordPid));
    EXPECT_EQ(running[textPid].bundleIdentifier, "app.vuviduzo.MenuTestApp");
    EXPECT_EQ(running[textPid].localizedName, "Menu Test App");
    EXPECT_EQ(running[passwordPid].bundleIdentifier, "app.vuviduzo.PasswordTestApp");
    EXPECT_EQ(running[passwordPid].localizedName, "Password Test App");
    EXPECT_TRUE(noticed(Event::launched, textPid));
}

TEST_F(WorkspaceEndToEnd, ActivationBringsAWindowToFrontAndIsNoticed) {
    const std::int32_t back =
        workspace.frontmostApplicationPID() == textPid ? passwordPid : textPid;
    const std::int32_t front = back == textPid ? passwordPid : textPid;
    for (const std::int32_t pid : {back, front, back}) {
        forgetNotices();
        workspace.activate(pid);
        EXPECT_TRUE(eventually([&] { return workspace.frontmostApplicationPID() == pid; }));
        EXPECT_TRUE(eventually([&] { return noticed(Event::activated, pid); }));
        const auto inFront = events.frontmostApplication();
        ASSERT_TRUE(inFront);
        EXPECT_EQ(inFront->processIdentifier, pid);
    }
    // Activating the app in front changes nothing.
    forgetNotices();
    workspace.activate(back);
    EXPECT_EQ(workspace.frontmostApplicationPID(), back);
    workspace.activate(front);
    EXPECT_TRUE(eventually([&] { return noticed(Event::activated, front); }));
    std::lock_guard lock(Session::noticesMutex);
    EXPECT_EQ(Session::notices.size(), 1u);
}

TEST_F(WorkspaceEndToEnd, PostedKeysReachTheFocusedFieldAsTheRightKeys) {
    bringToFront(textPid);
    const std::string before = textFieldText();
    ASSERT_EQ(sender.sendKeystroke(Keystroke(0, 0, "A"), textPid, true),
              KeystrokeSender::Result::success());
    ASSERT_EQ(sender.sendKeystroke(Keystroke(11, HotKey::shift, "B"), textPid, true),
              KeystrokeSender::Result::success());
    ASSERT_EQ(sender.sendKeystroke(Keystroke(24, 0, "="), textPid, true),
              KeystrokeSender::Result::success());
    EXPECT_TRUE(eventually([&] { return textFieldText() == before + "aB="; }))
        << "the field holds \"" << textFieldText() << "\"";

    // A Control key the user still holds does not turn the key into a shortcut (Ctrl+C would
    // copy, not type).
    auto held = X11KeyMap::find(Session::display->keyboardMapping(), 0xffe3);  // Control_L
    ASSERT_TRUE(held);
    xcb_test_fake_input(Session::display->connection(), XCB_KEY_PRESS, held->keycode,
                        XCB_CURRENT_TIME, Session::display->root(), 0, 0, 0);
    xcb_flush(Session::display->connection());
    ASSERT_TRUE(eventually([&] {
        const auto down = Session::display->keysDown();
        return (down[held->keycode / 8] >> (held->keycode % 8)) & 1U;
    }));
    ASSERT_EQ(sender.sendKeystroke(Keystroke(8, 0, "C"), textPid, true),
              KeystrokeSender::Result::success());
    EXPECT_TRUE(eventually([&] { return textFieldText() == before + "aB=c"; }))
        << "the field holds \"" << textFieldText() << "\"";

    // Command is Ctrl, Option is Alt, Control is Super, and named keys are theirs.
    const std::pair<Keystroke, std::string> shortcuts[] = {
        {Keystroke(14, HotKey::command | HotKey::shift, "E"), "File > Export > As PDF…"},
        {Keystroke(1, HotKey::command | HotKey::option, "S"), "View > Show Sidebar"},
        {Keystroke(14, HotKey::control, "E"), "Edit > Find > Use Selection for Find"},
        {Keystroke(99, 0, "F3"), "Edit > Find > Find Next"},
    };
    for (const auto& [keystroke, command] : shortcuts) {
        EXPECT_EQ(sender.sendKeystroke(keystroke, textPid, true),
                  KeystrokeSender::Result::success());
        EXPECT_TRUE(eventually([&] { return recorded(Session::textRecord(), command); }))
            << command;
    }
}

TEST_F(WorkspaceEndToEnd, APasswordFieldWithFocusMakesTheGuardRefuse) {
    bringToFront(passwordPid);
    EXPECT_TRUE(eventually([&] {
        return FocusedSubrole::read(*backend.focusedElement, passwordPid, 0.25f) ==
               KeystrokeGuard::SubroleRead::withValue("AXSecureTextField");
    }));
    EXPECT_EQ(sender.sendKeystroke(Keystroke(0, 0, "A"), passwordPid, true),
              KeystrokeSender::Result::block("Not sent: a password field has focus."));
    EXPECT_EQ(slurp(Session::passwordRecord()).find("Password:"), std::string::npos);
}

TEST_F(WorkspaceEndToEnd, AKeyboardGrabOfAnotherClientIsSecureInput) {
    bringToFront(textPid);
    EXPECT_FALSE(backend.secureInput->isSecureEventInputEnabled());
    auto other = X11Display::connect(std::nullopt);
    ASSERT_TRUE(other);
    auto* grab = xcb_grab_keyboard_reply(
        other->connection(),
        xcb_grab_keyboard(other->connection(), 0, other->root(), XCB_CURRENT_TIME,
                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    ASSERT_TRUE(grab);
    EXPECT_EQ(grab->status, XCB_GRAB_STATUS_SUCCESS);
    std::free(grab);
    EXPECT_TRUE(backend.secureInput->isSecureEventInputEnabled());
    EXPECT_EQ(sender.sendKeystroke(Keystroke(0, 0, "A"), textPid, true),
              KeystrokeSender::Result::block("Not sent: another program holds the keyboard."));
    xcb_ungrab_keyboard(other->connection(), XCB_CURRENT_TIME);
    xcb_flush(other->connection());
    EXPECT_TRUE(eventually([&] { return !backend.secureInput->isSecureEventInputEnabled(); }));
}

TEST_F(WorkspaceEndToEnd, KeysForAnAppThatIsNotInFrontGoNowhere) {
    bringToFront(passwordPid);
    EXPECT_EQ(sender.sendKeystroke(Keystroke(7, 0, "X"), textPid, false),
              KeystrokeSender::Result::block("Not sent: that app is no longer in front."));
    // Even asked directly, the poster drops keys for a process that is not in front: they would
    // land in the app that is.
    backend.keyEvents->post(KeyEventPoster::Route::process, textPid, 7, 0, true);
    backend.keyEvents->post(KeyEventPoster::Route::process, textPid, 7, 0, false);
    bringToFront(textPid);
    const std::string before = textFieldText();
    ASSERT_EQ(sender.sendKeystroke(Keystroke(6, 0, "Z"), textPid, true),
              KeystrokeSender::Result::success());
    EXPECT_TRUE(eventually([&] { return textFieldText() == before + "z"; }))
        << "the field holds \"" << textFieldText() << "\"";
    EXPECT_EQ(slurp(Session::passwordRecord()).find("Password:"), std::string::npos);
}

// Answers every alert with Cancel.
class CancellingAlerts final : public AlertPresenter {
  public:
    explicit CancellingAlerts(MainLoop& loop) : loop_(loop) {}
    void present(const Alert&, std::function<void(int)> done) override {
        loop_.post([done] { done(Alert::firstButton); });
    }

  private:
    MainLoop& loop_;
};

TEST_F(WorkspaceEndToEnd, CustomCommandsSendKeysOpenLinksAndOpenApps) {
    using Outcome = CustomActionPerformer::Outcome;
    ManualLoop loop;
    SimHotKeyRegistrar registrar;
    HotKeyCenter center{registrar, loop, loop};
    auto performer = std::make_shared<CustomActionPerformer>(CustomActionPerformer::Services{
        loop, loop, std::make_shared<MemoryDefaults>(),
        std::make_shared<FixedApprovalKey>(Data(32, 1)),
        std::make_shared<ActionRunner>(std::make_shared<PosixProcessLauncher>(),
                                       SystemClock::shared()),
        std::make_shared<ShortcutListCache>(
            60, 5, [](double) { return ShortcutListCache::Names(); }, [] { return 0.0; }),
        backend.workspace, backend.accessibility.applications,
        std::make_shared<CancellingAlerts>(loop),
        std::make_shared<KeystrokeSender>(backend.keyEvents, backend.focusedElement,
                                          backend.secureInput,
                                          static_cast<std::int32_t>(::getpid())),
        std::make_shared<PosixProcessEnvironment>(), PosixFileStore::shared(), center});
    auto perform = [&](CustomActionKind kind, std::string payload, std::int32_t target) {
        std::optional<Outcome> outcome;
        performer->perform(
            CustomAction(UUID::random(), "Probe", std::nullopt, kind, std::move(payload)), target,
            std::nullopt, {}, [&](Outcome o) { outcome = std::move(o); });
        eventually([&] {
            loop.runPending();
            return outcome.has_value();
        });
        return outcome.value_or(Outcome::halted());
    };

    bringToFront(textPid);
    const std::string before = textFieldText();
    EXPECT_EQ(
        perform(CustomActionKind::keystroke, Keystroke(5, HotKey::shift, "G").payload(), textPid),
        Outcome::finished());
    EXPECT_TRUE(eventually([&] { return textFieldText() == before + "G"; }));

    EXPECT_EQ(perform(CustomActionKind::url, " https://example.com/vuviduzo?q=a%20b\n", textPid),
              Outcome::finished());
    EXPECT_TRUE(eventually([] {
        return recorded(Session::root + "/opened.txt", "https://example.com/vuviduzo?q=a%20b");
    })) << "the browser did not get the link";

    EXPECT_EQ(perform(CustomActionKind::app, "app.vuviduzo.LaunchProbe", textPid),
              Outcome::finished());
    EXPECT_TRUE(eventually([] { return recorded(Session::root + "/launched.txt", "launched"); }));
    // An app that runs is brought forward.
    bringToFront(passwordPid);
    EXPECT_EQ(perform(CustomActionKind::app, "app.vuviduzo.MenuTestApp", passwordPid),
              Outcome::finished());
    EXPECT_TRUE(eventually([&] { return workspace.frontmostApplicationPID() == textPid; }));
    // A folder named like a bundle is no desktop entry: nothing is run.
    const std::string folder = Session::root + "/Tool.app";
    std::filesystem::create_directories(folder);
    EXPECT_EQ(perform(CustomActionKind::app, folder, textPid),
              Outcome::failure("\u201CProbe\u201D could not open the app: \u201C" + folder +
                               "\u201D is not an application's desktop entry."));
    EXPECT_EQ(perform(CustomActionKind::app, "app.vuviduzo.NotInstalled", textPid),
              Outcome::failure("\u201CProbe\u201D: the app was not found."));
}

// The program's menu reader as the application makes it, over the session's desktop: a press
// through it takes the program's own path, modal-window guard included.
class ProgramReader {
  public:
    explicit ProgramReader(DesktopBackend& backend)
        : bus_(std::dynamic_pointer_cast<AtspiAccessibility>(backend.accessibility.accessibility)),
          reader_(
              std::make_shared<TreeMenuReader<LiveAXSource>>(
                  LiveAXSource(backend.accessibility.accessibility,
                               static_cast<std::int32_t>(::getpid()), MenuTree::timeout),
                  loop_, loop_),
              [bus = bus_](std::int32_t pid) {
                  return bus->showsModalWindow(pid, MenuTree::timeout);
              },
              loop_) {}

    PressResult press(std::int32_t pid, const std::vector<std::string>& path) {
        std::optional<PressResult> result;
        reader_.press(pid, path, [&](PressResult r) { result = r; });
        while (!result && loop_.waitForPosted()) {
        }
        return result.value_or(PressResult::failed);
    }

    std::optional<std::vector<MenuItemInfo>> scan(std::int32_t pid) {
        std::optional<std::optional<std::vector<MenuItemInfo>>> scanned;
        reader_.scan(pid, [&](auto items) { scanned = std::move(items); });
        while (!scanned && loop_.waitForPosted()) {
        }
        return scanned.value_or(std::nullopt);
    }

  private:
    ManualLoop loop_;
    std::shared_ptr<AtspiAccessibility> bus_;
    ModalWindowGuard reader_;
};

// LibreOffice Writer's document as the accessibility bus shows it: the text of the paragraph that
// has the focus, read through the bus's text interface.
class WriterDocument {
  public:
    explicit WriterDocument(std::shared_ptr<AtspiTransport> transport)
        : transport_(std::move(transport)) {
        QDBusMessage ask = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                          "org.a11y.Bus", "GetAddress");
        const QDBusMessage reply = QDBusConnection::sessionBus().call(ask);
        if (!reply.arguments().isEmpty()) {
            bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
                reply.arguments().front().toString(), "vuviduzo-writer-document"));
        }
    }
    ~WriterDocument() { QDBusConnection::disconnectFromBus("vuviduzo-writer-document"); }

    // The focused paragraph's text; none while the keyboard is elsewhere (a menu, a toolbar).
    std::optional<std::string> focusedText(std::int32_t pid) {
        if (!bus_ || !findConnection(pid)) {
            return std::nullopt;
        }
        const AtspiCall ask{AtspiCall::Kind::focusedObjects, {*connection_, atspi::rootPath}};
        auto answer = transport_->call({&ask, 1}, 2.0f);
        const auto* focused = std::get_if<std::vector<AtspiRef>>(&answer.front());
        if (!focused) {
            return std::nullopt;
        }
        std::vector<AtspiCall> roles;
        for (const AtspiRef& object : *focused) {
            roles.push_back({AtspiCall::Kind::role, object});
        }
        const auto replies = transport_->call(roles, 2.0f);
        lastRoles.clear();
        for (const auto& reply : replies) {
            const auto* role = std::get_if<std::int64_t>(&reply);
            lastRoles += std::to_string(role ? *role : -1) + " ";
        }
        for (std::size_t i = 0; i < replies.size(); ++i) {
            const auto* role = std::get_if<std::int64_t>(&replies[i]);
            if (role && *role == paragraphRole) {
                QDBusMessage get = QDBusMessage::createMethodCall(
                    QString::fromStdString((*focused)[i].bus),
                    QString::fromStdString((*focused)[i].path), "org.a11y.atspi.Text", "GetText");
                get << 0 << -1;
                const QDBusMessage text = bus_->call(get, QDBus::Block, 2000);
                if (text.arguments().isEmpty()) {
                    return std::nullopt;
                }
                return text.arguments().front().toString().toStdString();
            }
        }
        return std::nullopt;
    }

    // The roles of the focused objects at the last read, for messages.
    std::string lastRoles;

    // Whether a modal window of Writer is on screen (a dialog a command opened).
    bool showsDialog(std::int32_t pid) { return !modalWindows(pid).empty(); }

    // Presses the Cancel button of Writer's modal window, as a person would; false when there
    // is none.
    bool cancelDialog(std::int32_t pid) {
        std::vector<AtspiRef> level = modalWindows(pid);
        for (int depth = 0; depth < 16 && !level.empty(); ++depth) {
            std::vector<AtspiCall> calls;
            for (const AtspiRef& object : level) {
                calls.push_back({AtspiCall::Kind::role, object});
                calls.push_back({AtspiCall::Kind::name, object});
                calls.push_back({AtspiCall::Kind::children, object});
            }
            const auto replies = transport_->call(calls, 2.0f);
            std::vector<AtspiRef> next;
            for (std::size_t i = 0; i < level.size(); ++i) {
                const auto* role = std::get_if<std::int64_t>(&replies[i * 3]);
                const auto* name = std::get_if<std::string>(&replies[i * 3 + 1]);
                if (role && *role == pushButtonRole && name &&
                    (*name == "Cancel" || *name == "_Cancel")) {
                    const AtspiCall press{AtspiCall::Kind::doAction, level[i]};
                    const auto pressed = transport_->call({&press, 1}, 2.0f);
                    const auto* accepted = std::get_if<bool>(&pressed.front());
                    return accepted && *accepted;
                }
                if (const auto* children =
                        std::get_if<std::vector<AtspiRef>>(&replies[i * 3 + 2])) {
                    next.insert(next.end(), children->begin(), children->end());
                }
            }
            level = std::move(next);
        }
        return false;
    }

  private:
    static constexpr std::int64_t paragraphRole = 73;
    static constexpr std::int64_t pushButtonRole = 43;

    std::vector<AtspiRef> modalWindows(std::int32_t pid) {
        std::vector<AtspiRef> out;
        if (!findConnection(pid)) {
            return out;
        }
        const AtspiCall list{AtspiCall::Kind::children, {*connection_, atspi::rootPath}};
        const auto listed = transport_->call({&list, 1}, 2.0f);
        const auto* windows = std::get_if<std::vector<AtspiRef>>(&listed.front());
        for (const AtspiRef& window : windows ? *windows : std::vector<AtspiRef>{}) {
            const AtspiCall states{AtspiCall::Kind::states, window};
            const auto answer = transport_->call({&states, 1}, 2.0f);
            const auto* bits = std::get_if<std::uint64_t>(&answer.front());
            if (bits && atspi::has(*bits, atspi::stateModal) &&
                atspi::has(*bits, atspi::stateShowing)) {
                out.push_back(window);
            }
        }
        return out;
    }

    bool findConnection(std::int32_t pid) {
        if (connection_) {
            return true;
        }
        const AtspiCall list{AtspiCall::Kind::applications, {}};
        auto listed = transport_->call({&list, 1}, 2.0f);
        const auto* apps = std::get_if<std::vector<AtspiRef>>(&listed.front());
        for (const AtspiRef& app : apps ? *apps : std::vector<AtspiRef>{}) {
            const AtspiCall owner{AtspiCall::Kind::processID, app};
            auto answer = transport_->call({&owner, 1}, 2.0f);
            const auto* found = std::get_if<std::int64_t>(&answer.front());
            if (found && *found == pid) {
                connection_ = app.bus;
            }
        }
        return connection_.has_value();
    }

    std::shared_ptr<AtspiTransport> transport_;
    std::unique_ptr<QDBusConnection> bus_;
    std::optional<std::string> connection_;
};

// A press through the bus into one of Writer's submenus, which Writer can leave open or holding
// the keyboard: the letters typed next still reach the document, and no menu holds a grab.
// Writer runs only where it is installed (Debian packages libreoffice-writer and
// libreoffice-gtk3). Writer opens View › Toolbars to run 3D-Settings and makes that submenu's
// items anew as it opens, so the object pressed goes before it runs and the menus stay open.
// Writer lists its menus twice: the bar it draws, and a copy of its own with no room on the
// screen, whose presses leave that copy holding the keyboard; HTML Document opens a new document
// and Compare Document… a dialog, after which the keyboard must be the document's again.
TEST_F(WorkspaceEndToEnd, AfterAPressIntoASubmenuTypingReachesWritersDocument) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) {
        GTEST_SKIP() << "LibreOffice Writer is not installed (Debian package libreoffice-writer).";
    }
    // A profile of its own that opens no tip of the day over the document.
    write(std::string(std::getenv("XDG_CONFIG_HOME")) +
              "/libreoffice/4/user/registrymodifications.xcu",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items "
          "xmlns:oor=\"http://openoffice.org/2001/registry\">\n"
          "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop "
          "oor:name=\"ShowTipOfTheDay\" oor:op=\"fuse\"><value>false</value></prop></item>\n"
          "</oor:items>\n");
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SAL_USE_VCLPLUGIN", "gtk3");
    writer.setProcessEnvironment(environment);
    writer.start(soffice, {"--writer", "--norestore", "--nologo"});
    ASSERT_TRUE(writer.waitForStarted());
    // Writer runs in a process of its own below the one started; it ends with the session.
    std::int32_t pid = 0;
    ASSERT_TRUE(eventually(
        [&] {
            for (const RunningApplication& app : events.runningApplications()) {
                const std::string names =
                    app.localizedName + " " + app.bundleIdentifier.value_or("");
                if (app.processIdentifier != textPid && app.processIdentifier != passwordPid &&
                    (names.find("LibreOffice") != std::string::npos ||
                     names.find("libreoffice") != std::string::npos ||
                     names.find("soffice") != std::string::npos)) {
                    pid = app.processIdentifier;
                }
            }
            return pid != 0;
        },
        90.0))
        << "Writer's window did not appear";
    auto ax = std::dynamic_pointer_cast<AtspiAccessibility>(backend.accessibility.accessibility);
    ASSERT_TRUE(ax);
    ax->setMenuCloser([keys = backend.keyEvents](std::int32_t app) {
        keys->post(KeyEventPoster::Route::process, app, Keys::Code::escape, 0, true);
        keys->post(KeyEventPoster::Route::process, app, Keys::Code::escape, 0, false);
    });
    struct NoCloser {
        AtspiAccessibility& ax;
        ~NoCloser() { ax.setMenuCloser({}); }
    } noCloser{*ax};

    WriterDocument document(backend.accessibility.transport);
    workspace.activate(pid);
    ASSERT_TRUE(eventually([&] { return workspace.frontmostApplicationPID() == pid; }, 60.0));
    ASSERT_TRUE(eventually([&] { return document.focusedText(pid).has_value(); }, 60.0))
        << "the document did not get the keyboard";

    ProgramReader reader(backend);
    enum class Then { types, cancelsItsDialog, typesInANewDocument };
    const std::pair<std::vector<std::string>, Then> presses[] = {
        {{"View", "Toolbars", "3D-Settings"}, Then::types},
        {{"Format", "Text", "Increase Size"}, Then::types},
        {{"Edit", "Track Changes", "Compare Document..."}, Then::cancelsItsDialog},
        {{"File", "New", "HTML Document"}, Then::typesInANewDocument},
    };
    std::string typed;
    for (const auto& [path, then] : presses) {
        SCOPED_TRACE(path.back());
        PressResult result = PressResult::notFound;
        // Writer puts its menus on the bus a while after its window shows.
        ASSERT_TRUE(eventually([&] {
            result = reader.press(pid, path);
            return result != PressResult::notFound && result != PressResult::failed;
        }));
        EXPECT_EQ(result, PressResult::pressed);
        ax->waitForMenusSettled();
        if (then == Then::cancelsItsDialog) {
            ASSERT_TRUE(eventually([&] { return document.showsDialog(pid); }, 60.0))
                << "the dialog did not open";
            ASSERT_TRUE(document.cancelDialog(pid));
            ASSERT_TRUE(eventually([&] { return !document.showsDialog(pid); }));
        }
        if (then == Then::typesInANewDocument) {
            typed.clear();
            ASSERT_TRUE(eventually([&] { return document.focusedText(pid) == ""; }, 60.0))
                << "the new document did not get the keyboard";
        }
        // No menu is left open: an open menu holds a keyboard grab.
        EXPECT_TRUE(eventually([&] { return !backend.secureInput->isSecureEventInputEnabled(); }))
            << "a grab is still held";
        // Once Writer's window is in front again with its document focused (a closed dialog
        // hands both back a moment later), the user types on: the keys go to the app in front
        // as the X server's.
        ASSERT_TRUE(eventually([&] {
            return workspace.frontmostApplicationPID() == pid &&
                   document.focusedText(pid).has_value();
        })) << "the document did not get the keyboard back";
        for (const std::uint16_t code : {std::uint16_t{6}, std::uint16_t{12}}) {  // Z, Q
            backend.keyEvents->post(KeyEventPoster::Route::process, pid, code, 0, true);
            backend.keyEvents->post(KeyEventPoster::Route::process, pid, code, 0, false);
        }
        typed += "zq";
        EXPECT_TRUE(eventually([&] { return document.focusedText(pid) == typed; }))
            << "the document holds \"" << document.focusedText(pid).value_or("(no focus)")
            << "\" roles " << document.lastRoles;
    }
}

// A person cannot reach the menus of an app whose modal dialog is open, and the program presses
// nothing there either: its reader answers disabled and leaves the app alone, while the menus
// still read as they are. Qt says nothing of modal windows on the bus; the window manager does.
TEST_F(WorkspaceEndToEnd, NothingIsPressedBehindAModalDialog) {
    const std::string record = Session::root + "/modal.txt";
    auto app =
        Session::start(VZ_MENU_TEST_APP, {"--record", QString::fromStdString(record), "--modal"});
    const std::int32_t pid = Session::pid(app);
    auto ax = std::dynamic_pointer_cast<AtspiAccessibility>(backend.accessibility.accessibility);
    ASSERT_TRUE(ax);
    ASSERT_TRUE(eventually([&] { return ax->showsModalWindow(pid, MenuTree::timeout); }))
        << "the dialog did not open";
    ProgramReader reader(backend);
    auto press = [&](const std::vector<std::string>& path) { return reader.press(pid, path); };
    auto copies = [&] {
        const std::string lines = slurp(record);
        std::size_t count = 0;
        for (auto at = lines.find("Edit > Copy\n"); at != std::string::npos;
             at = lines.find("Edit > Copy\n", at + 1)) {
            ++count;
        }
        return count;
    };

    // The window manager shows the dialog before the app's menus are on the accessibility bus,
    // which can be a while later on a busy machine.
    std::optional<MenuItemInfo> copy;
    ASSERT_TRUE(eventually([&] {
        const auto scanned = reader.scan(pid);
        if (scanned) {
            for (const MenuItemInfo& item : *scanned) {
                if (item.path == std::vector<std::string>{"Edit", "Copy"}) {
                    copy = item;
                }
            }
        }
        return copy.has_value();
    })) << "the app's menus did not reach the accessibility bus";
    EXPECT_TRUE(copy->enabled) << "the menus read as they are";
    EXPECT_EQ(press({"Edit", "Copy"}), PressResult::disabled);

    // The dialog closes as a person closes it; then the command runs, once.
    ASSERT_TRUE(eventually([&] { return workspace.frontmostApplicationPID() == pid; }));
    backend.keyEvents->post(KeyEventPoster::Route::process, pid, Keys::Code::escape, 0, true);
    backend.keyEvents->post(KeyEventPoster::Route::process, pid, Keys::Code::escape, 0, false);
    ASSERT_TRUE(eventually([&] { return !ax->showsModalWindow(pid, MenuTree::timeout); }))
        << "the dialog did not close";
    EXPECT_EQ(press({"Edit", "Copy"}), PressResult::pressed);
    EXPECT_TRUE(eventually([&] { return copies() == 1; }));
    app->kill();
    app->waitForFinished();
}

TEST_F(WorkspaceEndToEnd, AnAppThatQuitsIsNoticed) {
    auto third = Session::start(VZ_MENU_TEST_APP, {"--focus", "text"});
    const std::int32_t pid = Session::pid(third);
    EXPECT_TRUE(eventually([&] { return noticed(Event::launched, pid); }));
    third->kill();
    third->waitForFinished();
    EXPECT_TRUE(eventually([&] { return noticed(Event::terminated, pid); }));
    for (const RunningApplication& app : events.runningApplications()) {
        EXPECT_NE(app.processIdentifier, pid);
    }
}

}  // namespace
}  // namespace vz

int main(int argc, char** argv) {
    return vz::testing::desktopSessionMain<QGuiApplication>(argc, argv, new vz::Session, true);
}
