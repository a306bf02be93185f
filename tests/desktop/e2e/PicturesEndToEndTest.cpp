// Pictures that fill in by themselves, on the running program over a real X display with a
// window manager (Openbox), a tray (the test's own, see TrayHost) and Mousepad in front: the
// settings window opened from the status icon's menu just after the program starts shows the
// General page's strip preview with every symbol once the symbols are drawn, with no other event
// (the preview is drawn once into a picture of its own, while the symbols are drawn on their
// thread). What the screen shows there is compared with what it shows after going to another
// page and back, in an earlier start of the program, when every symbol was drawn before. Runs
// inside tools/desktop-session.sh; waits on conditions, each with a bound, never on the clock
// alone.

#include <gtest/gtest.h>
#include <signal.h>

#include <QImage>
#include <QRect>
#include <memory>
#include <optional>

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
        ASSERT_NO_FATAL_FAILURE(startMousepad());
    }
};

class PicturesEndToEnd : public testing::ProgramSessionTest {
  protected:
    std::unique_ptr<testing::Child> program;

    void TearDown() override { program.reset(); }

    testing::Child& runningProgram() const override { return *program; }

    // The program started afresh, running and on the accessibility bus with its status icon
    // docked.
    void start() {
        bringMousepadForward();
        ASSERT_FALSE(HasFatalFailure());
        Session::writeSettings({AppSetItem::menu({"Edit", "Copy"})});
        ASSERT_FALSE(HasFatalFailure());
        const int docked = Session::tray->docked();
        program = std::make_unique<testing::Child>(
            std::vector<std::string>{VZ_PROGRAM_PATH},
            testing::environmentWith({"VUVIDUZO_", "QT_QPA_PLATFORM="}, {"QT_QPA_PLATFORM=xcb"}),
            STDERR_FILENO, SIGKILL);
        ASSERT_TRUE(program->started());
        ASSERT_TRUE(program->waitFor("Vuviduzo is running.")) << program->output();
        std::optional<Object> app;
        ASSERT_TRUE(eventually([&] { return (app = application()).has_value(); }))
            << "the program is not on the accessibility bus";
        reader.focusFrom = app->bus;
        ASSERT_TRUE(eventually([&] {
            return Session::tray->docked() > docked && person.viewable(Session::tray->icon());
        })) << "the program's status icon was not shown in the tray\n"
            << program->output();
    }

    void stop() {
        program->signal(SIGTERM);
        ASSERT_TRUE(program->waitFor("Vuviduzo stopped.")) << program->output();
        program.reset();
    }

    // The settings window, as a person opens it: the status icon, then "Settings…" in its menu.
    void openSettings() {
        clickStatusIcon();
        ASSERT_FALSE(HasFatalFailure());
        walkMenuTo([](const QString& name) { return name == QString::fromUtf8("Settings…"); });
        ASSERT_FALSE(HasFatalFailure());
        person.type(Keys::Code::returnKey);
    }

    // Where the General page's strip preview shows, once it does.
    QRect preview() {
        return appeared([](const QString& name) { return name.startsWith("Preview: the strip"); });
    }
};

TEST_F(PicturesEndToEnd, TheGeneralPreviewFillsInItsSymbolsWithoutAnotherEvent) {
    // A first start: the preview drawn again after going to another page and back, when every
    // symbol was drawn before, as the picture to expect.
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_FALSE(preview().isEmpty()) << "the General page did not show\n" << program->output();
    person.click(appeared("Features & Access").center());
    ASSERT_TRUE(eventually([&] {
        return !shown([](const QString& name) { return name.startsWith("Preview: the strip"); });
    }));
    person.click(appeared("General").center());
    QRect place = preview();
    ASSERT_FALSE(place.isEmpty());
    QImage whole;
    QImage before;
    // Drawn at once, from symbols drawn before: the same on two looks.
    ASSERT_TRUE(eventually([&] {
        before = whole;
        whole = person.picture(preview());
        return !whole.isNull() && whole == before;
    }));
    ASSERT_NO_FATAL_FAILURE(stop());

    // A fresh start, the settings opened at once: the preview is drawn before its symbols are,
    // and fills in by itself.
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    place = preview();
    ASSERT_FALSE(place.isEmpty()) << "the General page did not show\n" << program->output();
    QImage seen;
    EXPECT_TRUE(eventually(
        [&] {
            seen = person.picture(preview());
            return seen == whole;
        },
        10.0))
        << "the preview did not fill in";
    keepPicture(preview(), "settings-general-preview.png");
    ASSERT_NO_FATAL_FAILURE(stop());
}

}  // namespace
}  // namespace vz

int main(int argc, char** argv) {
    return vz::testing::programSessionMain(argc, argv, new vz::Session);
}
