// The person is told, in the program's own windows, when the settings file lets them down: a file
// that could not be read (kept aside, the session started empty) and saves that fail. Each kind
// once a session, with the paths as plain text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <filesystem>
#include <fstream>

#include "app/DesktopBackend.hpp"
#include "app/OnboardingWindowController.hpp"
#include "app/QtAlertPresenter.hpp"
#include "core/base/FileDefaults.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/shell/SettingsProblemNotice.hpp"
#include "support/FailingFileStore.hpp"
#include "support/QtTestApp.hpp"
#include "support/ShellFixture.hpp"
#include "support/TempDir.hpp"
#include "ui/base/DisplayText.hpp"

namespace vz {
namespace {

using testing::Shell;

// A settings folder whose name holds what a view must not draw as it stands, with a settings file
// cut off in the middle of a write.
struct DamagedSettings {
    testing::TempDir dir;
    std::string folder;
    std::shared_ptr<testing::FailingFileStore> files =
        std::make_shared<testing::FailingFileStore>();
    std::shared_ptr<FileDefaults> defaults;

    explicit DamagedSettings(const std::string& name = "set\u202Etings\nfolder")
        : folder(dir.file(name)) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/" + Defaults::standardDomain + ".json")
            << R"({"settings.v1.onboardingDone": tr)";
        defaults = *FileDefaults::open(files, folder);
    }
    // The kept file's path as the notice must show it: on one line, nothing reordered.
    std::string keptAsShown() const {
        return std::string(dir.path()) + "/settings folder/" + Defaults::standardDomain +
               ".json.unreadable-1";
    }
};

TEST(SettingsProblems, AnUnreadableFileAndFailingSavesAreToldOnceEach) {
    testing::qtApp();
    DamagedSettings settings;
    ManualLoop loop;
    Shell<ManualLoop> shell{loop, loop, settings.defaults};
    shell.launch();
    loop.runPending();
    ASSERT_EQ(shell.alerts->shown.size(), 1u);
    const Alert& notRead = shell.alerts->shown[0];
    EXPECT_EQ(notRead.message, SettingsProblemNotice::notReadTitle);
    EXPECT_TRUE(notRead.informativeText.ends_with("kept as:")) << notRead.informativeText;
    EXPECT_EQ(notRead.path, settings.keptAsShown());
    EXPECT_EQ(settings.defaults->movedAsidePath(),
              settings.folder + "/" + Defaults::standardDomain + ".json.unreadable-1");

    // Saves that fail: said at the first, never again while the program runs.
    settings.files->full = true;
    for (int save = 0; save < 5; ++save) {
        StripPause pause = *shell.model().pause();
        pause.toggle("com.example.editor");
        shell.model().setPause(pause);
        settings.defaults->synchronize();
        loop.runPending();
    }
    ASSERT_EQ(shell.alerts->shown.size(), 2u);
    EXPECT_EQ(shell.alerts->shown[1].message, SettingsProblemNotice::notSavedTitle);
    EXPECT_NE(shell.alerts->shown[1].informativeText.find("No space left on device"),
              std::string::npos);
    settings.files->full = false;
}

// The program launched over the damaged settings on the simulated desktop, its alerts shown by
// `alerts`, once the launch has settled.
std::shared_ptr<AppDelegate> launchOver(DamagedSettings& settings, ManualLoop& loop,
                                        SimProcessEnvironment& process,
                                        std::shared_ptr<QtAlertPresenter> alerts) {
    auto delegate = std::make_shared<AppDelegate>(
        AppServices{loop, loop, process, settings.defaults, nullptr,
                    std::make_shared<DesktopBackend>(DesktopBackend::simulated()), nullptr,
                    std::move(alerts), nullptr, [](const std::string&) {}});
    delegate->applicationDidFinishLaunching();
    loop.runPending();
    QApplication::processEvents();
    return delegate;
}

// Where the person sees it: a message box of the program's own, over the welcome window that an
// empty start opens, with the path drawn as plain text on one line.
TEST(SettingsProblems, TheNoticeIsAMessageBoxOverWhatTheLaunchShows) {
    testing::qtApp();
    DamagedSettings settings;
    ManualLoop loop;
    SimProcessEnvironment process;
    auto alerts = std::make_shared<QtAlertPresenter>(loop);
    auto delegate = launchOver(settings, loop, process, alerts);

    ASSERT_NE(delegate->onboarding(), nullptr) << "the session started empty";
    QDialog* box = alerts->currentDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QStringList texts;
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            texts << label->text();
        }
    }
    ASSERT_EQ(texts.size(), 3) << texts.join(" | ").toStdString();
    EXPECT_EQ(texts[0], SettingsProblemNotice::notReadTitle);
    EXPECT_TRUE(texts[1].endsWith("kept as:"));
    EXPECT_EQ(texts[2], QString::fromStdString(settings.keptAsShown()))
        << "on a line of its own, with nothing hidden or reordered";
    if (const QByteArray folder = qgetenv("VUVIDUZO_PICTURE_DIR"); !folder.isEmpty()) {
        box->grab().save(QString::fromLocal8Bit(folder) + "/settings-not-read.png");
    }
    auto* ok = box->findChild<QPushButton*>(QStringLiteral("alertButton0"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    ok->click();
    QApplication::processEvents();
    delegate->applicationWillTerminate();
}

// A settings folder more than a thousand characters deep: the box stays within its screen, OK
// on it, and the kept file's path shows its start and the file's own name on one line.
TEST(SettingsProblems, ALongSettingsPathKeepsTheBoxOnItsScreenAndTheFileNameShown) {
    testing::qtApp();
    std::string deep = "config";
    while (deep.size() < 1140) {
        deep += "/" + std::string(220, 'd');
    }
    DamagedSettings settings(deep);
    const std::string kept =
        settings.folder + "/" + Defaults::standardDomain + ".json.unreadable-1";
    ASSERT_GT(kept.size(), 1185u);
    ManualLoop loop;
    SimProcessEnvironment process;
    auto alerts = std::make_shared<QtAlertPresenter>(loop);
    auto delegate = launchOver(settings, loop, process, alerts);

    QDialog* box = alerts->currentDialog();
    ASSERT_NE(box, nullptr);
    const QRect screen = box->screen()->availableGeometry();
    EXPECT_LE(box->frameGeometry().width(), screen.width());
    auto* ok = box->findChild<QPushButton*>(QStringLiteral("alertButton0"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(screen.contains(QRect(ok->mapToGlobal(QPoint()), ok->size())))
        << "OK is on the screen";
    auto* path = box->findChild<QLabel*>(QStringLiteral("alertPath"));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->height(), path->fontMetrics().height()) << "one line";
    const QString shown =
        DisplayText::elidedPath(path->text(), path->fontMetrics(), path->contentsRect().width());
    EXPECT_TRUE(shown.startsWith(QString::fromStdString(settings.dir.path()).left(8)))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/app.vuviduzo.Vuviduzo.json.unreadable-1")))
        << shown.toStdString();
    EXPECT_LE(path->fontMetrics().horizontalAdvance(shown), path->contentsRect().width());
    if (const QByteArray folder = qgetenv("VUVIDUZO_PICTURE_DIR"); !folder.isEmpty()) {
        box->grab().save(QString::fromLocal8Bit(folder) + "/settings-not-read-long-path.png");
    }
    ok->click();
    QApplication::processEvents();
    delegate->applicationWillTerminate();
}

}  // namespace
}  // namespace vz
