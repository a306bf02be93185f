// Opening each settings page that names apps and commands, from the page change to its first
// frame, when every name the pages show came from outside a megabyte long with a bell, an escape
// sequence, a right-to-left override and line breaks: an installed app's desktop entry, a
// custom command, an app set's app and item, pinned menu titles and switched-off apps in the
// settings file. Also the custom command's editor sheet, from Edit… to its first frame. The
// main thread is held for all of it, so each figure should stay well under 250 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <memory>

#include "app/SettingsHost.hpp"
#include "app/SettingsWindow.hpp"
#include "bench/SimulatedStrip.hpp"
#include "bench/app/OffscreenApplication.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "platform/desktop/DesktopFileDisplayNames.hpp"
#include "platform/desktop/DesktopRunningApplications.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/posix/XdgAutostartEntry.hpp"
#include "platform/sim/SimDisplaySettings.hpp"
#include "platform/sim/SimHotKeyRegistrar.hpp"
#include "platform/sim/SimLocalKeyMonitor.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "tests/support/HostileNames.hpp"
#include "tests/support/TempDir.hpp"
#include "ui/settings/ActionEditorSheet.hpp"
#include "ui/settings/ActionsRow.hpp"
#include "ui/settings/ActionsTab.hpp"
#include "ui/settings/SettingsPushButton.hpp"

namespace {

using vz::SettingsTab;

struct HostileSettings : bench::TwoApps {
    vz::testing::TempDir home;
    std::string entryPath;
    std::shared_ptr<vz::DesktopRunningApplications> installed;
    std::shared_ptr<vz::DesktopFileDisplayNames> fileNames;
    std::shared_ptr<vz::SimWorkspace> apps = std::make_shared<vz::SimWorkspace>();
    vz::SimHotKeyRegistrar registrar;
    vz::HotKeyCenter center{registrar, loop, loop};
    vz::SimLocalKeyMonitor keys;
    vz::SimProcessEnvironment process;
    vz::SimDisplaySettings display;
    std::unique_ptr<vz::StripModel> model;
    std::unique_ptr<vz::SettingsWindow> window;

    HostileSettings() {
        bench::offscreenApplication();
        entryPath = vz::testing::writeHostileDesktopEntry(home.file("applications"));
        installed = std::make_shared<vz::DesktopRunningApplications>(
            home.file("proc"), std::vector<std::string>{home.file("applications")}, "", 1);
        fileNames = std::make_shared<vz::DesktopFileDisplayNames>(installed);
        apps->install(vz::testing::hostileEntryID, entryPath);
        vz::testing::storeHostileSettings(defaults);
        auto deps = dependencies();
        deps.hotKeys = &center;
        model = std::make_unique<vz::StripModel>(std::move(deps));
        process.home = home.path();
        window = std::make_unique<vz::SettingsWindow>(vz::SettingsWindow::Services{
            .model = *model,
            .hotKeys = center,
            .process = process,
            .display = &display,
            .keys = std::shared_ptr<vz::LocalKeyMonitor>(std::shared_ptr<void>(), &keys),
            .loginItems = std::make_shared<vz::XdgAutostartEntry>(
                vz::PosixFileStore::shared(), home.file("autostart"), "/bin/vuviduzo"),
            .pages = {.names = {.workspace = apps.get(), .files = fileNames.get()}},
            .fileNames = fileNames,
            .loop = &loop,
            .workspaceEvents = workspace,
            .workspace = apps,
        });
        window->open(SettingsTab::about);
        frame();
    }
    ~HostileSettings() {
        window.reset();
        model.reset();
    }

    // Lays out and draws the window as it stands: one frame.
    void frame() const {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmark::DoNotOptimize(window->host().grab());
    }
};

// From the page change to the page's first frame; between runs the window shows About, whose
// page names nothing, so each run builds the measured page afresh.
void openPage(benchmark::State& state) {
    HostileSettings settings;
    const auto tab = static_cast<SettingsTab::Value>(state.range(0));
    state.SetLabel(SettingsTab(tab).title());
    for (auto _ : state) {
        settings.window->open(tab);
        settings.frame();
        state.PauseTiming();
        settings.window->open(SettingsTab::about);
        settings.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(openPage)
    ->Arg(SettingsTab::general)
    ->Arg(SettingsTab::apps)
    ->Arg(SettingsTab::shortcuts)
    ->Arg(SettingsTab::pins)
    ->Arg(SettingsTab::actions)
    ->Arg(SettingsTab::features)
    ->Unit(benchmark::kMillisecond);

// From Edit… on the hostile command's row to the sheet's first frame.
void openEditorSheet(benchmark::State& state) {
    HostileSettings settings;
    settings.window->open(SettingsTab::actions);
    settings.frame();
    for (auto _ : state) {
        auto* page = settings.window->host().findChild<vz::ActionsTab*>();
        if (page == nullptr || page->rows().empty()) {
            state.SkipWithError("no command row");
            break;
        }
        page->rows().front()->editButton()->click();
        QDialog* sheet = page->sheet();
        if (sheet == nullptr) {
            state.SkipWithError("no sheet");
            break;
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(sheet->grab());
        state.PauseTiming();
        sheet->reject();
        settings.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(openEditorSheet)->Unit(benchmark::kMillisecond);

}  // namespace
