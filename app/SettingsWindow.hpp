#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/panel/StripPosition.hpp"
#include "core/panel/StripScreenChoice.hpp"
#include "core/settings/SettingsTab.hpp"
#include "ui/settings/SettingsPageContext.hpp"

namespace vz {

class DisplaySettings;
class FileDisplayNames;
class HotKeyCenter;
class InstalledApplications;
class KeyboardLayout;
class MainLoop;
class Workspace;
class WorkspaceEvents;
struct StripEditorPageServices;
class LocalKeyMonitor;
class LoginItemService;
class ProcessEnvironment;
class SettingsHost;
class StripModel;
class SymbolicHotKeys;

// The settings window as the application shell holds it: made on the first request and kept for
// the life of the process, with what it records keys and switches the login item through.
// Opening it at a page shows that page (recorded in the history); opening it without one leaves
// the page the user left. Main thread only.
class SettingsWindow {
  public:
    struct Services {
        StripModel& model;
        HotKeyCenter& hotKeys;
        const ProcessEnvironment& process;
        DisplaySettings* display = nullptr;
        // The program's key-downs; none: the program's windows' keys through the X keyboard
        // mapping.
        std::shared_ptr<LocalKeyMonitor> keys = nullptr;
        // Starting at login; none: this program's autostart entry.
        std::shared_ptr<LoginItemService> loginItems = nullptr;
        // What the pages need of the program besides.
        SettingsPageServices pages{};
        // Names installed apps by their files, for `pages.names`; none: by the file's name.
        std::shared_ptr<const FileDisplayNames> fileNames = nullptr;
        // The installed apps the app choosers list and Open App ids are checked against; none:
        // this desktop's application entries.
        std::shared_ptr<const InstalledApplications> apps = nullptr;
        // For the Strip Editor page: the main loop (none: the page is not offered), the running
        // apps, where apps are found and opened, and how wide the strip may be on the screen it
        // would open on.
        MainLoop* loop = nullptr;
        std::shared_ptr<WorkspaceEvents> workspaceEvents = nullptr;
        std::shared_ptr<Workspace> workspace = nullptr;
        std::function<double(StripScreenChoice, StripPosition)> maxWidthForOpenScreen = nullptr;
    };

    explicit SettingsWindow(Services services);
    ~SettingsWindow();
    SettingsWindow(const SettingsWindow&) = delete;
    SettingsWindow& operator=(const SettingsWindow&) = delete;

    // Shows the window in front with the keyboard, at the page when one is given.
    void open(std::optional<SettingsTab> page = std::nullopt);
    bool isVisible() const;

    SettingsHost& host() const { return *host_; }
    LocalKeyMonitor& keys() const { return *keys_; }

  private:
    std::shared_ptr<LocalKeyMonitor> keys_;
    std::shared_ptr<LoginItemService> loginItems_;
    std::shared_ptr<const FileDisplayNames> fileNames_;
    std::shared_ptr<const InstalledApplications> apps_;
    std::unique_ptr<KeyboardLayout> layout_;
    std::unique_ptr<SymbolicHotKeys> systemShortcuts_;
    std::unique_ptr<StripEditorPageServices> editor_;
    std::unique_ptr<SettingsHost> host_;
};

}  // namespace vz
