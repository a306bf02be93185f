// The program's strip hot key on a real X display with a window manager (Openbox), every core the
// test may use kept busy by processes of its own: pressed a hundred times through XTest, each
// time after a switch to another app, it shows the strip every time, and Escape hides it again.
// Runs inside tools/desktop-session.sh; waits on conditions, each with a bound, never on the
// clock alone.

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QProcess>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/Keys.hpp"
#include "platform/desktop/X11Display.hpp"
#include "tests/desktop/e2e/XSession.hpp"
#include "tests/program/ProgramProcess.hpp"
#include "tests/support/Eventually.hpp"

namespace vz {
namespace {

// Waits as long as this test's events take at most, on a machine with every core busy.
template <class Condition>
bool eventually(Condition condition, double seconds = 10.0) {
    return testing::eventually(condition, seconds, std::chrono::milliseconds(5));
}

// Processes that keep every core this test may use busy, several to a core, until the object
// goes.
class CpuHog {
  public:
    explicit CpuHog(int perCore) {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
            return;
        }
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (!CPU_ISSET(cpu, &allowed)) {
                continue;
            }
            for (int i = 0; i < perCore; ++i) {
                const pid_t pid = ::fork();
                if (pid == 0) {
                    cpu_set_t one;
                    CPU_ZERO(&one);
                    CPU_SET(cpu, &one);
                    ::sched_setaffinity(0, sizeof one, &one);
                    volatile unsigned long spin = 0;
                    for (;;) {
                        spin = spin + 1;
                    }
                }
                if (pid > 0) {
                    children_.push_back(pid);
                }
            }
        }
    }
    ~CpuHog() {
        for (pid_t pid : children_) {
            ::kill(pid, SIGKILL);
        }
        for (pid_t pid : children_) {
            ::waitpid(pid, nullptr, 0);
        }
    }
    CpuHog(const CpuHog&) = delete;
    CpuHog& operator=(const CpuHog&) = delete;

    std::size_t size() const { return children_.size(); }

  private:
    std::vector<pid_t> children_;
};

std::string sessionFolder() {
    return std::getenv("VUVIDUZO_DESKTOP_SESSION");
}

void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

// The session: a window manager without key bindings, two windows of the Qt test program (two
// apps to switch between), and the program itself, past its welcome flow.
class Session : public ::testing::Environment {
  public:
    static inline std::shared_ptr<X11Display> user;
    static inline std::unique_ptr<testing::WindowManager> windowManager;
    static inline std::vector<std::unique_ptr<QProcess>> apps;
    static inline std::unique_ptr<testing::Child> program;

    void SetUp() override {
        const std::string root = sessionFolder();
        user = X11Display::connect(std::nullopt);
        ASSERT_TRUE(user);
        windowManager = std::make_unique<testing::WindowManager>(user);
        ASSERT_TRUE(windowManager->started()) << "the window manager did not start";

        const std::string config = std::getenv("XDG_CONFIG_HOME");
        write(config + "/vuviduzo/app.vuviduzo.Vuviduzo.json",
              "{\"settings.v1.onboardingDone\": true}\n");
        program = std::make_unique<testing::Child>(
            std::vector<std::string>{VZ_PROGRAM_PATH},
            testing::environmentWith({"VUVIDUZO_", "QT_QPA_PLATFORM="}, {"QT_QPA_PLATFORM=xcb"}),
            STDERR_FILENO, SIGKILL);
        ASSERT_TRUE(program->started());
        ASSERT_TRUE(program->waitFor("Vuviduzo is running.")) << program->output();

        // One app after the other, each come forward before the next starts: the window
        // manager brings a new window forward once it has mapped it, which comes after the window
        // is listed and, on a busy machine, after the test has brought the other app forward
        // itself. That late switch is a real one, and would hide the strip the next press opens.
        for (const char* name : {"first", "second"}) {
            auto app = std::make_unique<QProcess>();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
            app->setProcessEnvironment(environment);
            app->start(VZ_MENU_TEST_APP,
                       {"--record", QString::fromStdString(root + "/" + name + ".txt")});
            ASSERT_TRUE(app->waitForStarted());
            const qint64 pid = app->processId();
            apps.push_back(std::move(app));
            ASSERT_TRUE(testing::eventually(
                [&] {
                    const auto active = user->activeProcess();
                    return active && *active == pid;
                },
                20.0))
                << "the window manager did not bring the " << name << " app forward";
        }
    }

    void TearDown() override {
        program.reset();
        for (auto& process : apps) {
            process->kill();
            process->waitForFinished();
        }
        apps.clear();
        windowManager.reset();
        user.reset();
    }
};

class HotKeyEndToEnd : public ::testing::Test {
  protected:
    X11Display& user = *Session::user;
    testing::Person person{Session::user};

    // Presses and lets go of a home key with home modifiers, as a user would.
    void type(std::uint16_t keyCode, std::uint32_t modifiers) {
        ASSERT_TRUE(person.type(keyCode, modifiers));
    }

    // The test apps' top-level windows, as the window manager lists them.
    std::vector<xcb_window_t> appWindows() const {
        std::vector<xcb_window_t> out;
        for (const X11Display::Window& window : user.describe(user.clientList(false))) {
            for (const auto& app : Session::apps) {
                if (window.pid && *window.pid == app->processId()) {
                    out.push_back(window.id);
                }
            }
        }
        return out;
    }
};

TEST_F(HotKeyEndToEnd, TheHotKeyShowsTheStripEveryTimeOnABusyMachineWithAppSwitchesBetween) {
    std::vector<xcb_window_t> windows;
    ASSERT_TRUE(eventually([&] { return (windows = appWindows()).size() == 2; }))
        << "the test apps' windows did not appear";
    xcb_window_t strip = 0;
    ASSERT_TRUE(eventually([&] { return (strip = person.rootChild("Vuviduzo Strip")) != 0; }))
        << "the strip's window is made at launch";
    ASSERT_FALSE(person.viewable(strip));

    const CpuHog hog(2);
    ASSERT_GT(hog.size(), 0U) << "no core to keep busy";

    constexpr int presses = 100;
    int shown = 0;
    std::vector<int> missed;
    for (int press = 0; press < presses; ++press) {
        // Another app comes forward (every other time), as the window manager has it when the
        // user presses the key.
        const xcb_window_t front = windows[static_cast<std::size_t>(press / 2) % 2];
        person.activate(front);
        ASSERT_TRUE(eventually([&] { return user.activeWindow() == front; }))
            << "the window manager did not bring the app forward";
        // The strip hot key, Control-Option-Space at home: Super+Alt+Space here.
        type(Keys::Code::space, Keys::Modifier::control | Keys::Modifier::option);
        if (eventually([&] { return person.viewable(strip); })) {
            ++shown;
        } else {
            missed.push_back(press);
        }
        type(Keys::Code::escape, 0);
        ASSERT_TRUE(eventually([&] { return !person.viewable(strip); }))
            << "Escape did not hide the strip after press " << press;
    }
    EXPECT_EQ(shown, presses) << "no strip after presses " << ::testing::PrintToString(missed)
                              << "\n"
                              << Session::program->output();
}

}  // namespace
}  // namespace vz

int main(int argc, char** argv) {
    return vz::testing::desktopSessionMain<QGuiApplication>(argc, argv, new vz::Session, true);
}
