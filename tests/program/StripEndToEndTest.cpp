// The program as a person uses it, on a virtual X display of its own with the simulated desktop's
// apps: the strip hot key pressed on the X server opens the strip (the window shown and taking
// clicks), a picture of it is kept, a click on a button presses that command in the simulated app
// in front, and SIGTERM ends the program through its termination sequence. Waits on conditions,
// each with a bound, and on the program's own word (its test mode) that the strip has come to
// rest, which also says where its keys are.
#include <gtest/gtest.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/api/Keys.hpp"
#include "platform/desktop/X11Display.hpp"
#include "support/Eventually.hpp"
#include "support/TempDir.hpp"
#include "tests/desktop/e2e/XSession.hpp"
#include "tests/program/ProgramProcess.hpp"

namespace vz {
namespace {

// Waits as long as this test's events take at most.
template <class Condition>
bool eventually(Condition condition, double seconds = 10.0) {
    return testing::eventually(condition, seconds, std::chrono::milliseconds(20));
}

using testing::Child;
using testing::startProgram;
using testing::VirtualDisplay;

// The test mode's line for the strip come to rest: its window and its keys on the screen.
struct Settled {
    QRect window;
    std::vector<QRect> keys;

    static std::optional<Settled> parse(const std::string& line) {
        const std::string prefix = "Strip settled: ";
        if (!line.starts_with(prefix)) {
            return std::nullopt;
        }
        std::istringstream in(line.substr(prefix.size()));
        const auto rect = [&in](const std::string& word) -> std::optional<QRect> {
            std::string seen;
            int x = 0;
            int y = 0;
            int w = 0;
            int h = 0;
            if (!(in >> seen) || seen != word || !(in >> x >> y >> w >> h)) {
                return std::nullopt;
            }
            return QRect(x, y, w, h);
        };
        Settled settled;
        const auto window = rect("window");
        if (!window) {
            return std::nullopt;
        }
        settled.window = *window;
        char separator = 0;
        while (in >> separator && separator == ';') {
            const auto key = rect("key");
            if (!key) {
                return std::nullopt;
            }
            settled.keys.push_back(*key);
        }
        return settled;
    }
};

// The test's own connection to the display: it plays the user and looks at the windows.
class User : public testing::Person {
  public:
    explicit User(const std::string& display) : User(X11Display::connect(display)) {}

    bool connected() const { return connected_; }

    // The strip's window (a child of the root named "Vuviduzo Strip"); 0 before the program
    // made it.
    xcb_window_t stripWindow() const { return rootChild("Vuviduzo Strip"); }

    // Whether clicks reach the whole window: its input shape spans its width and height.
    bool takesClicks(xcb_window_t window) const {
        auto* c = connection();
        auto rectangles = std::unique_ptr<xcb_shape_get_rectangles_reply_t, decltype(&std::free)>(
            xcb_shape_get_rectangles_reply(
                c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_INPUT), nullptr),
            &std::free);
        const auto size = frame(window);
        if (!rectangles || !size) {
            return false;
        }
        QRect covered;
        const xcb_rectangle_t* list = xcb_shape_get_rectangles_rectangles(rectangles.get());
        for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(rectangles.get()); ++i) {
            covered |= QRect(list[i].x, list[i].y, list[i].width, list[i].height);
        }
        return covered.width() >= size->width() && covered.height() >= size->height();
    }

    // Asks the window to close, as a window manager's close button does.
    void closeWindow(xcb_window_t window) {
        auto* c = connection();
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = testing::internAtom(c, "WM_PROTOCOLS");
        message.data.data32[0] = testing::internAtom(c, "WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
    }

  private:
    explicit User(std::shared_ptr<X11Display> display)
        : Person(display), connected_(display != nullptr) {}

    bool connected_;
};

TEST(StripEndToEnd, TheHotKeyOpensTheStripAndAClickPressesTheCommandInTheAppInFront) {
    VirtualDisplay display;
    ASSERT_TRUE(display.name()) << "Xvfb must be installed (tools/setup.sh installs it)";
    testing::TempDir config;
    testing::TempDir runtime;
    // Someone who has been through the welcome flow. The simulated desktop holds a meeting, whose
    // controls would take over the strip whenever its detection lands, perhaps after the strip has
    // settled and just before the click; meeting mode is off so that the row stays the front app's.
    std::filesystem::create_directories(config.path() + "/vuviduzo");
    std::ofstream(config.path() + "/vuviduzo/app.vuviduzo.Vuviduzo.json")
        << R"({"settings.v1.onboardingDone": true, "settings.v1.meetingMode": false})"
        << "\n";
    Child program = startProgram(
        *display.name(), config.path(), runtime.path(),
        {"VUVIDUZO_DESKTOP=simulated", "VUVIDUZO_NOTCH=200x32", "VUVIDUZO_TEST_EVENTS=1"});
    ASSERT_TRUE(program.started()) << "could not start " << VZ_PROGRAM_PATH;
    ASSERT_TRUE(program.waitFor("Vuviduzo is running.")) << program.output();
    std::size_t read = program.output().size();
    EXPECT_NE(program.output().find("from the X display"), std::string::npos)
        << "the hot keys are the X server's: " << program.output();

    User user(*display.name());
    ASSERT_TRUE(user.connected());
    xcb_window_t strip = 0;
    ASSERT_TRUE(eventually([&] { return (strip = user.stripWindow()) != 0; }))
        << "the strip's window is made at launch";
    EXPECT_FALSE(user.viewable(strip) && user.takesClicks(strip))
        << "hidden, the strip takes no clicks";

    // The strip hot key, Control-Option-Space at home: Super+Alt+Space here.
    ASSERT_TRUE(user.type(Keys::Code::space, Keys::Modifier::control | Keys::Modifier::option));
    ASSERT_TRUE(eventually([&] { return user.viewable(strip) && user.takesClicks(strip); }))
        << program.output();
    // The program says when the opening has ended and the row, read and drawn, has come to rest.
    std::optional<Settled> settled;
    while (!settled || settled->keys.empty()) {
        // The program's messages on standard error begin with its name.
        const std::string said = "vuviduzo: ";
        const auto line = program.nextLine(said + "Strip settled: ", read);
        ASSERT_TRUE(line) << program.output();
        settled = Settled::parse(line->substr(said.size()));
        ASSERT_TRUE(settled) << *line;
    }
    const QRect frame = *user.frame(strip);
    EXPECT_EQ(frame, settled->window) << "the window as the X server has it";
    EXPECT_GT(frame.width(), 300) << "the row is read";
    EXPECT_EQ(frame.top(), 32 + 4) << "4 points under the stand-in notch";
    EXPECT_NEAR(frame.center().x(), 1512 / 2, 1) << "centred under it";

    // The picture, kept with the test's output.
    const QImage picture = user.picture(frame.adjusted(-24, -36, 24, 24));
    ASSERT_FALSE(picture.isNull());
    const std::filesystem::path artifacts = VZ_ARTIFACT_DIR;
    std::filesystem::create_directories(artifacts);
    EXPECT_TRUE(picture.save(QString::fromStdString((artifacts / "strip-on-x11.png").string())));

    // A click in the middle of the first key the program named: the pointer on the strip keeps
    // it open.
    const QPoint key = settled->keys.front().center();
    user.moveTo(key);
    user.click(key);
    ASSERT_TRUE(program.waitFor("received the menu command")) << program.output();
    EXPECT_NE(program.output().find("Simulated desktop: TextEdit received the menu command"),
              std::string::npos)
        << program.output();

    program.signal(SIGTERM);
    ASSERT_TRUE(program.waitFor("Vuviduzo stopped.")) << program.output();
    const int status = program.exitStatus();
    ASSERT_TRUE(WIFEXITED(status)) << program.output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << program.output();
}

// A first start, with no settings at all, shows the welcome window; closing it, by any way, marks
// the welcome flow done, so that the next start goes straight to the strip.
TEST(WelcomeEndToEnd, AFreshStartShowsTheWelcomeWindowAndClosingItMarksTheFlowDone) {
    VirtualDisplay display;
    ASSERT_TRUE(display.name()) << "Xvfb must be installed (tools/setup.sh installs it)";
    testing::TempDir config;
    testing::TempDir runtime;
    Child program = startProgram(*display.name(), config.path(), runtime.path(),
                                 {"VUVIDUZO_DESKTOP=simulated"});
    ASSERT_TRUE(program.started()) << "could not start " << VZ_PROGRAM_PATH;
    ASSERT_TRUE(program.waitFor("Vuviduzo is running.")) << program.output();

    User user(*display.name());
    ASSERT_TRUE(user.connected());
    xcb_window_t welcome = 0;
    ASSERT_TRUE(eventually([&] {
        welcome = user.rootChild("Welcome to Vuviduzo");
        return welcome != 0 && user.viewable(welcome);
    })) << program.output();
    const auto frame = user.frame(welcome);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), QSize(640, 530));

    user.closeWindow(welcome);
    ASSERT_TRUE(eventually([&] { return !user.viewable(welcome); })) << program.output();
    program.signal(SIGTERM);
    ASSERT_TRUE(program.waitFor("Vuviduzo stopped.")) << program.output();
    program.exitStatus();
    std::ifstream file(config.path() + "/vuviduzo/app.vuviduzo.Vuviduzo.json");
    std::stringstream saved;
    saved << file.rdbuf();
    EXPECT_NE(saved.str().find("\"settings.v1.onboardingDone\": true"), std::string::npos)
        << saved.str();
}

}  // namespace
}  // namespace vz
