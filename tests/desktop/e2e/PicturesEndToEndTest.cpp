// Pictures that fill in by themselves, on the running program over a real X display with a
// window manager (Openbox), a tray (the test's own, see TrayHost) and Mousepad in front: the
// settings window opened from the status icon's menu just after the program starts shows the
// General page's strip preview with every symbol once the symbols are drawn, with no other event
// (the preview is drawn once into a picture of its own, while the symbols are drawn on their
// thread). What the screen shows there is compared with what it shows after going to another
// page and back, in an earlier start of the program, when every symbol was drawn before. And
// drawings that pass every bound counted once and draw for minutes (a glyph of their own font
// drawn for every character), as Mousepad's icon and as the save command's symbol in the user's
// icon folders, leave the strip's other symbols filling in, as they fill in without them. Runs
// inside tools/desktop-session.sh; waits on conditions, each with a bound, never on the clock
// alone. How long the symbols took and the program's memory are printed, not judged.

#include <gtest/gtest.h>
#include <signal.h>

#include <QImage>
#include <QRect>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tests/desktop/e2e/ProgramSession.hpp"
#include "tests/program/ProgramProcess.hpp"
#include "tests/support/GlyphDrawing.hpp"

namespace vz {
namespace {

class PicturesEndToEnd : public testing::ProgramSessionTest {
  protected:
    std::unique_ptr<testing::Child> program;

    void TearDown() override { program.reset(); }

    testing::Child& runningProgram() const override { return *program; }

    // How far the program's output has been read for its test-mode lines.
    std::size_t read = 0;

    // The program started afresh with `more` in its environment, running and on the
    // accessibility bus with its status icon docked.
    void start(const std::vector<std::string>& more = {}) {
        bringMousepadForward();
        ASSERT_FALSE(HasFatalFailure());
        testing::ProgramDesktop::writeSettings({AppSetItem::menu({"File", "Save"}),
                                                AppSetItem::menu({"Edit", "Copy"}),
                                                AppSetItem::menu({"Edit", "Paste"})});
        ASSERT_FALSE(HasFatalFailure());
        std::vector<std::string> added{"VUVIDUZO_TEST_EVENTS=1"};
        added.insert(added.end(), more.begin(), more.end());
        read = 0;
        launch(program, added);
    }

    void stop() {
        program->signal(SIGTERM);
        ASSERT_TRUE(program->waitFor("Vuviduzo stopped.")) << program->output();
        program.reset();
    }

    // The program's memory in use, in megabytes.
    double residentMegabytes() const {
        std::ifstream status("/proc/" + std::to_string(programPid()) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmRSS:")) {
                return std::stod(line.substr(6)) / 1024;
            }
        }
        return 0;
    }

    // What the strip's key whose name begins with `title` shows, as the screen shows it.
    QImage keyPicture(const QString& title) {
        const QRect place = stripKey([&](const QString& name) { return name.startsWith(title); });
        return place.isEmpty() ? QImage() : person.picture(place);
    }

    // What `look` shows once it shows the same on two looks one after another.
    static QImage steady(const std::function<QImage()>& look) {
        QImage now;
        QImage before;
        eventually([&] {
            before = now;
            now = look();
            return !now.isNull() && now == before;
        });
        return now;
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
    ASSERT_NO_FATAL_FAILURE(openSettingsFromTray());
    ASSERT_FALSE(preview().isEmpty()) << "the General page did not show\n" << program->output();
    person.click(appeared("Features & Access").center());
    ASSERT_TRUE(eventually([&] {
        return !shown([](const QString& name) { return name.startsWith("Preview: the strip"); });
    }));
    person.click(appeared("General").center());
    QRect place = preview();
    ASSERT_FALSE(place.isEmpty());
    // Drawn at once, from symbols drawn before.
    const QImage whole = steady([&] { return person.picture(preview()); });
    ASSERT_FALSE(whole.isNull());
    ASSERT_NO_FATAL_FAILURE(stop());

    // A fresh start, the settings opened at once: the preview is drawn before its symbols are,
    // and fills in by itself.
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openSettingsFromTray());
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

TEST_F(PicturesEndToEnd, DrawingsThatDrawForMinutesHoldNoOtherSymbol) {
    const std::vector<QString> titles{"Save", "Copy", "Paste"};
    // The keys as they show when their symbols were drawn before: the strip opened a second
    // time, over the desktop's own icons.
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openStrip(read));
    person.type(Keys::Code::escape);
    ASSERT_NO_FATAL_FAILURE(openStrip(read));
    std::vector<QImage> whole;
    for (const QString& title : titles) {
        whole.push_back(steady([&] { return keyPicture(title); }));
        ASSERT_FALSE(whole.back().isNull()) << title.toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(stop());

    // The program's own data folder: Mousepad's icon of 577 KB, and the save command's symbol of
    // 59 KB in both sizes, each a glyph drawn for every character and stroked with dashes.
    const std::filesystem::path data =
        std::filesystem::path(std::getenv("VUVIDUZO_DESKTOP_SESSION")) / "heavy-data";
    const auto put = [&data](const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories((data / path).parent_path());
        std::ofstream(data / path, std::ios::binary) << bytes;
    };
    put("icons/hicolor/scalable/apps/org.xfce.mousepad.svg",
        testing::glyphDrawing(590'000, 990, "0.2"));
    for (const char* size : {"16", "22"}) {
        put(std::string("icons/breeze/actions/") + size + "/document-save.svg",
            testing::glyphDrawing(60'000, 190, "0.2"));
    }
    ASSERT_NO_FATAL_FAILURE(start({"XDG_DATA_HOME=" + data.string()}));
    const double memoryBefore = residentMegabytes();
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(openStrip(read));
    for (std::size_t i = 0; i < titles.size(); ++i) {
        EXPECT_TRUE(eventually([&] { return keyPicture(titles[i]) == whole[i]; }))
            << titles[i].toStdString() << " did not show its symbol";
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    std::printf(
        "The strip's symbols over the heavy drawings showed %.2f s after the hot key; "
        "the program held %.0f MB before, %.0f MB after.\n",
        seconds, memoryBefore, residentMegabytes());
    ASSERT_NO_FATAL_FAILURE(stop());
}

}  // namespace
}  // namespace vz

int main(int argc, char** argv) {
    return vz::testing::programSessionMain(argc, argv, new vz::testing::MousepadDesktop);
}
