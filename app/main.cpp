#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/AppDelegate.hpp"
#include "app/DesktopBackend.hpp"
#include "app/InstanceLock.hpp"
#include "app/MainMenu.hpp"
#include "app/QtAlertPresenter.hpp"
#include "app/Termination.hpp"
#include "app/UnixSignalBridge.hpp"
#include "core/base/FileDefaults.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/perf/PerfReport.hpp"
#include "core/strip/PerfTestConfig.hpp"
#include "platform/desktop/QtDBusAtspiTransport.hpp"
#include "platform/posix/NullSoftwareUpdaterFactory.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/posix/PosixProcessEnvironment.hpp"
#include "platform/posix/PosixProcessLauncher.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/PictureThread.hpp"
#include "ui/base/QtAppIcon.hpp"
#include "ui/base/QtMainLoop.hpp"
#include "ui/design/ProgramStyle.hpp"
#include "ui/design/QtFonts.hpp"

using namespace vz;

namespace {

std::shared_ptr<Defaults> openStandardDefaults(const ProcessEnvironment& process) {
    const auto folder = FileDefaults::folderFor(process.environment(), process.homeDirectory());
    auto opened = FileDefaults::open(PosixFileStore::shared(), folder);
    if (opened) {
        return *opened;
    }
    std::fprintf(stderr, "vuviduzo: %s Settings are kept for this session only.\n",
                 opened.error().message.c_str());
    // The person is told too, once the program's windows can show it.
    return MemoryDefaults::inPlaceOfFile(DefaultsProblem{DefaultsProblem::Kind::sessionOnly, folder,
                                                         opened.error().message, std::nullopt});
}

}  // namespace

int main(int argc, char** argv) {
    PosixProcessEnvironment process;
    // Before anything else, so that a second copy reads and writes no setting.
    const auto instance = InstanceLock::acquire(InstanceLock::pathFor(
        process.environment(),
        FileDefaults::folderFor(process.environment(), process.homeDirectory())));
    if (instance.state() == InstanceLock::State::heldElsewhere) {
        std::fprintf(stderr, "%s\n", instance.alreadyRunningMessage().c_str());
        // A perf run that could not run wrote no report: it fails, and says what to do.
        if (PerfTestConfig::outputPath(process.environment())) {
            std::fprintf(stderr, "%s\n", PerfReport::alreadyRunningMessage);
            return 1;
        }
        return 0;
    }
    if (instance.state() == InstanceLock::State::unavailable) {
        std::fprintf(stderr, "vuviduzo: %s; starting without the check for another copy.\n",
                     instance.error().c_str());
    }

    // Before the X connection's cursors are read.
    QtAppIcon::chooseCursorFolders();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vuviduzo");
    QApplication::setOrganizationDomain("vuviduzo.app");
    // Before Qt's icon loader reads a theme; the style draws the icons Qt draws for the program.
    QtAppIcon::chooseThemes();
    QApplication::setStyle(new ProgramStyle);
    // The copy inside the program: no icon theme's file is read on the main thread.
    QApplication::setDesktopFileName(QStringLiteral("app.vuviduzo.Vuviduzo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app.vuviduzo.Vuviduzo.svg")));
    // An accessory application: no main window, and closing its last window does not quit it.
    QApplication::setQuitOnLastWindowClosed(false);
    KeyNames::nameQtKeys();
    // Dialogs and menus in the same face as the strip.
    QApplication::setFont(QtFonts::uiFont());

    QtMainLoop loop;
    // The main thread never waits on the accessibility bus.
    QtDBusAtspiTransport::refuseThread(std::this_thread::get_id());
    // Every desktop service is chosen once, here: the real desktop's where it answers.
    auto desktop = std::make_shared<DesktopBackend>(DesktopBackend::choose(process.environment()));
    auto delegate = std::make_shared<AppDelegate>(AppServices{
        .loop = loop,
        .clock = SystemClock::shared(),
        .process = process,
        .defaults = openStandardDefaults(process),
        .actionRunner = std::make_shared<ActionRunner>(PosixProcessLauncher::forCommands(),
                                                       SystemClock::shared()),
        .desktop = desktop,
        .alerts = std::make_shared<QtAlertPresenter>(loop),
        // No software updater exists here; the update row leads to the download page.
        .updaters = std::make_shared<NullSoftwareUpdaterFactory>(),
    });

    MainMenuActions mainMenu(makeMainMenu());
    QObject::connect(&mainMenu, &MainMenuActions::terminateRequested, &mainMenu,
                     [] { Termination::request(); });
    UnixSignalBridge signalBridge([](int) { Termination::request(); });

    // Quitting from the menu and SIGTERM, SIGINT or SIGHUP all end through the same sequence,
    // whatever sheet, dialog or menu is open.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] {
        delegate->applicationWillTerminate();
        std::fprintf(stderr, "Vuviduzo stopped.\n");
    });
    // Launching finishes once the event loop runs.
    loop.post([&] {
        delegate->applicationDidFinishLaunching();
        std::fprintf(stderr, "Vuviduzo is running.\n");
    });

    const int status = QApplication::exec();
    // A picture from outside still being drawn (it can take seconds) is not waited for: the
    // termination sequence is over, and the process ends here, before Qt's parts it uses go.
    if (PictureThread::anyDrawing()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
