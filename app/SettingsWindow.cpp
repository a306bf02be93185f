#include "app/SettingsWindow.hpp"

#include <QApplication>

#include "app/MenuPickPanel.hpp"
#include "app/QtLocalKeyMonitor.hpp"
#include "app/QtStripTransferDialogs.hpp"
#include "app/SettingsHost.hpp"
#include "platform/api/DisplaySettings.hpp"
#include "platform/api/ProcessEnvironment.hpp"
#include "platform/api/WorkspaceEvents.hpp"
#include "platform/desktop/DesktopInstalledApplications.hpp"
#include "platform/desktop/DesktopRunningApplications.hpp"
#include "platform/posix/PosixFileDisplayNames.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/posix/XdgAutostartEntry.hpp"
#include "platform/sim/SimKeyboardLayout.hpp"
#include "platform/sim/SimSymbolicHotKeys.hpp"
#include "ui/design/FrameAnimator.hpp"
#include "ui/editor/StripEditorPageServices.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

namespace {

std::optional<std::string> ownBundleID(const ProcessEnvironment& process) {
    const auto info = process.bundleInfo();
    const auto found = info.find("CFBundleIdentifier");
    if (found == info.end() || found->second.empty()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace

SettingsWindow::SettingsWindow(Services services)
    : keys_(services.keys),
      loginItems_(services.loginItems),
      fileNames_(services.fileNames),
      apps_(services.apps) {
    if (!keys_) {
        keys_ = std::make_shared<QtLocalKeyMonitor>(QtLocalKeyMonitor::x11Mapping());
    }
    if (!loginItems_) {
        loginItems_ = std::make_shared<XdgAutostartEntry>(
            PosixFileStore::shared(),
            XdgAutostartEntry::folderFor(services.process.environment(),
                                         services.process.homeDirectory()),
            XdgAutostartEntry::runningProgram().value_or(std::string()));
    }
    // A recorded key is named by what its X key types, which is what the US labels say of the
    // home key codes the key monitor gives. The X keyboard layout is not read, so a recorded key
    // carries no layout id (one in an older file is kept and read as before, and warns of
    // nothing, there being none to compare it with).
    auto layout = std::make_unique<SimKeyboardLayout>();
    layout->setCurrentLayoutID(std::nullopt);
    layout_ = std::move(layout);
    // The desktop keeps no table of its own shortcuts that the program could read: a key the
    // desktop holds shows as one that cannot be registered.
    auto system = std::make_unique<SimSymbolicHotKeys>();
    system->setEntries({});
    systemShortcuts_ = std::move(system);

    if (!fileNames_) {
        fileNames_ = std::make_shared<PosixFileDisplayNames>();
    }
    if (!apps_) {
        apps_ = std::make_shared<DesktopInstalledApplications>(
            std::make_shared<DesktopRunningApplications>());
    }
    SettingsPageServices pages = services.pages;
    if (pages.names.files == nullptr) {
        pages.names.files = fileNames_.get();
    }
    if (pages.apps == nullptr) {
        pages.apps = apps_.get();
    }

    if (services.loop != nullptr) {
        editor_ = std::make_unique<StripEditorPageServices>(StripEditorPageServices{
            .loop = *services.loop,
            .keys = *keys_,
            .reduceMotion =
                [display = services.display] {
                    return display != nullptr && display->reduceMotion();
                },
            .animator = &FrameAnimator::forViews(),
            .workspace = services.workspace,
            .maxWidthForOpenScreen = services.maxWidthForOpenScreen,
            .makePickPanel = MenuPickPanel::factory(MenuPickPanel::Services{
                .loop = *services.loop,
                .workspace = services.workspace,
                .keyWindowFrame = [this]() -> std::optional<QRect> {
                    if (!host_ || !host_->isVisible()) {
                        return std::nullopt;
                    }
                    return host_->frameGeometry();
                },
                .look = [this]() -> std::optional<SettingsLook> {
                    if (!host_) {
                        return std::nullopt;
                    }
                    return SettingsLook::of(host_.get());
                },
            }),
            // The desktop lists the programs that own a window it manages: the ordinary apps.
            .runningApplications =
                [events = services.workspaceEvents] {
                    return events ? events->runningApplications()
                                  : std::vector<RunningApplication>{};
                },
            .ownBundleID = ownBundleID(services.process),
            .apps = apps_.get(),
            .files = PosixFileStore::shared().get(),
            .makeTransferDialogs = [](QWidget* parent) -> std::unique_ptr<StripTransferDialogs> {
                return std::make_unique<QtStripTransferDialogs>(parent);
            },
        });
    }

    host_ = makeSettingsWindow(SettingsHost::Services{
        .model = services.model,
        .hotKeys = services.hotKeys,
        .keys = *keys_,
        .layout = *layout_,
        .systemShortcuts = *systemShortcuts_,
        .loginItems = *loginItems_,
        .process = services.process,
        .display = services.display,
        .beep = [] { QApplication::beep(); },
        .pages = std::move(pages),
        .editor = editor_.get(),
    });
}

SettingsWindow::~SettingsWindow() {
    // The window, with its recorder, goes before the key monitor and the services it uses.
    host_.reset();
}

void SettingsWindow::open(std::optional<SettingsTab> page) {
    if (page) {
        host_->navigation().select(*page);
    }
    host_->show();
    host_->raise();
    host_->activateWindow();
}

bool SettingsWindow::isVisible() const {
    return host_->isVisible();
}

}  // namespace vz
