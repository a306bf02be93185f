// The program started as a user would, on a virtual X display of its own, over an icon folder
// of the user's where every icon Qt draws for it is a pipe: the program's own icon, the warning
// of the settings-problem box (as both kinds of a theme's file), the edit menus' commands, the
// file dialogs' places and commands, and the cursor theme's index. Opening any of them with an
// ordinary open would wait for a writer for good. The program starts, shows the
// settings-problem box over its damaged settings with the system's warning sign, and SIGTERM
// ends it. Waits on the program's own words and on the X server, each with a bound.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/desktop/X11Display.hpp"
#include "support/Eventually.hpp"
#include "support/TempDir.hpp"
#include "tests/desktop/e2e/XSession.hpp"
#include "tests/program/ProgramProcess.hpp"

namespace vz {
namespace {

namespace fs = std::filesystem;

void pipeAt(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

TEST(IconFoldersEndToEnd, PipesInTheUsersIconFoldersHoldNothing) {
    testing::VirtualDisplay display;
    ASSERT_TRUE(display.name()) << "Xvfb must be installed (tools/setup.sh installs it)";
    testing::TempDir config;
    testing::TempDir runtime;
    testing::TempDir data;
    testing::TempDir home;
    const std::string icons = data.file("icons");
    pipeAt(icons + "/hicolor/scalable/apps/app.vuviduzo.Vuviduzo.svg");
    pipeAt(icons + "/hicolor/48x48/apps/app.vuviduzo.Vuviduzo.png");
    for (const char* size : {"16", "22", "32", "48", "64"}) {
        const std::string breeze = icons + "/breeze/";
        for (const char* state :
             {"dialog-warning", "dialog-information", "dialog-error", "dialog-question"}) {
            pipeAt(breeze + "status/" + size + "/" + state + ".svg");
            pipeAt(breeze + "status/" + size + "/" + state + ".png");
        }
        for (const char* command :
             {"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste", "edit-delete",
              "edit-select-all", "edit-clear", "folder-new", "go-previous", "go-next", "go-up",
              "view-list-icons", "view-list-details", "dialog-ok", "dialog-cancel"}) {
            pipeAt(breeze + "actions/" + size + "/" + command + ".svg");
        }
        for (const char* place : {"user-home", "folder", "user-desktop", "folder-open"}) {
            pipeAt(breeze + "places/" + size + "/" + place + ".svg");
        }
        for (const char* device : {"computer", "drive-harddisk"}) {
            pipeAt(breeze + "devices/" + size + "/" + device + ".svg");
        }
    }
    pipeAt(home.file(".icons/default/index.theme"));
    pipeAt(home.file(".icons/default/cursors/left_ptr"));
    // Settings cut off in the middle of a write: the settings-problem box says so at start.
    fs::create_directories(config.file("vuviduzo"));
    std::ofstream(config.file("vuviduzo/app.vuviduzo.Vuviduzo.json"))
        << R"({"settings.v1.onboardingDone": tr)";

    testing::Child program =
        testing::startProgram(*display.name(), config.path(), runtime.path(),
                              {"XDG_DATA_HOME=" + data.path(), "HOME=" + home.path()});
    ASSERT_TRUE(program.started()) << "could not start " << VZ_PROGRAM_PATH;
    ASSERT_TRUE(program.waitFor("Vuviduzo is running.")) << program.output();

    const auto connection = X11Display::connect(*display.name());
    ASSERT_TRUE(connection);
    const testing::Person user(connection);
    xcb_window_t box = 0;
    EXPECT_TRUE(testing::eventually([&] { return (box = user.rootChild("Vuviduzo", true)) != 0; },
                                    20.0, std::chrono::milliseconds(20)))
        << "the settings-problem box is shown";
    // With the system's warning sign, an orange one: the pipes named like it are passed over.
    const auto orange = [&] {
        const auto place = user.frame(box);
        const QImage seen = place ? user.picture(*place) : QImage();
        for (int y = 0; y < seen.height(); ++y) {
            for (int x = 0; x < seen.width(); ++x) {
                const QColor c = seen.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 80 && c.green() < 200 && c.blue() < 80) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(box == 0 || testing::eventually(orange, 20.0, std::chrono::milliseconds(20)))
        << "the box shows no warning sign";

    program.signal(SIGTERM);
    ASSERT_TRUE(program.waitFor("Vuviduzo stopped.")) << program.output();
    const int status = program.exitStatus();
    ASSERT_TRUE(WIFEXITED(status)) << program.output();
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace vz
