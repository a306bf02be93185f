#include "app/SettingsWindow.hpp"

#include <QApplication>

#include "app/QtLocalKeyMonitor.hpp"
#include "app/SettingsHost.hpp"
#include "platform/api/ProcessEnvironment.hpp"
#include "platform/posix/PosixFileDisplayNames.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/posix/XdgAutostartEntry.hpp"
#include "platform/sim/SimKeyboardLayout.hpp"
#include "platform/sim/SimSymbolicHotKeys.hpp"

namespace vz {

SettingsWindow::SettingsWindow(Services services)
    : keys_(services.keys), loginItems_(services.loginItems), fileNames_(services.fileNames) {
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
    // home key codes the key monitor gives.
    layout_ = std::make_unique<SimKeyboardLayout>();
    // The desktop keeps no table of its own shortcuts that the program could read: a key the
    // desktop holds shows as one that cannot be registered.
    auto system = std::make_unique<SimSymbolicHotKeys>();
    system->setEntries({});
    systemShortcuts_ = std::move(system);

    if (!fileNames_) {
        fileNames_ = std::make_shared<PosixFileDisplayNames>();
    }
    SettingsPageServices pages = services.pages;
    if (pages.names.files == nullptr) {
        pages.names.files = fileNames_.get();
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
