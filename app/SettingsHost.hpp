#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/base/Signal.hpp"
#include "core/base/Subscription.hpp"
#include "core/settings/LoginItemSettings.hpp"
#include "core/settings/SettingsNavigation.hpp"
#include "core/settings/ShortcutSettings.hpp"
#include "platform/api/DisplaySettings.hpp"
#include "ui/settings/SettingsPageContext.hpp"

namespace vz {

class HotKeyCenter;
class KeyboardLayout;
class LocalKeyMonitor;
class LoginItemService;
class ProcessEnvironment;
class SettingsRoot;
class StripModel;
class SymbolicHotKeys;
struct StripEditorPageServices;

// The settings window itself: a normal top-level window whose content is the settings root. It
// owns the window's navigation (the page shown and the history), its one hot-key recorder and its
// one login-item setting, keeps its title on the page's title, and grows (never shrinks) when a
// page needs more room. It follows the system's colour scheme and contrast. Closing it only hides
// it: everything in it stays for the next opening. Main thread only.
class SettingsHost final : public QWidget {
  public:
    struct Services {
        StripModel& model;
        HotKeyCenter& hotKeys;
        // The program's key-downs, for recording keys.
        LocalKeyMonitor& keys;
        const KeyboardLayout& layout;
        const SymbolicHotKeys& systemShortcuts;
        LoginItemService& loginItems;
        const ProcessEnvironment& process;
        // The colour scheme, contrast and motion options; none: light, standard.
        DisplaySettings* display = nullptr;
        // The system's alert sound.
        std::function<void()> beep;
        // What the pages need of the program besides (the program's information defaults to
        // `process`).
        SettingsPageServices pages{};
        // What the Strip Editor page needs; none: the page is not offered.
        const StripEditorPageServices* editor = nullptr;
    };

    explicit SettingsHost(Services services);
    ~SettingsHost() override;

    SettingsNavigation& navigation() { return navigation_; }
    ShortcutSettings& shortcuts() { return *shortcuts_; }
    LoginItemSettings& login() { return *login_; }
    SettingsRoot* root() const { return root_; }

    // The window a page change leaves: its title and, grown when the page needs it, its size.
    void pageChanged(SettingsTab tab);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void keepOnScreen();
    void followDisplay();

    Services services_;
    SettingsNavigation navigation_;
    Signal<> becameActive_;
    Signal<> windowBecameKey_;
    std::unique_ptr<ShortcutSettings> shortcuts_;
    std::unique_ptr<LoginItemSettings> login_;
    SettingsRoot* root_;
    Subscription titleSink_;
    std::optional<DisplaySettings::ObserverId> displayObserver_;
};

// Makes the settings window for the strip model, titled after its first page, 900 × 640, centred
// on the primary screen, not yet shown.
std::unique_ptr<SettingsHost> makeSettingsWindow(SettingsHost::Services services);

}  // namespace vz
