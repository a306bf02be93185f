#pragma once

#include <functional>

#include "core/settings/AboutUpdates.hpp"
#include "core/settings/AppDisplayName.hpp"
#include "core/settings/SettingsTab.hpp"

namespace vz {

class AlertPresenter;
class Clock;
class DisplaySettings;
class InstalledApplications;
class LoginItemSettings;
class MainLoop;
class ProcessEnvironment;
class ShortcutSettings;
class StripModel;
struct StripEditorPageServices;

// What pages need of the program beyond the strip model. Each may be left out: a page then
// shows what it can without it (a development build, no update controls, names by bundle id)
// and offers nothing it cannot do.
struct SettingsPageServices {
    // The program's information (its version).
    const ProcessEnvironment* process = nullptr;
    // Where the names of installed apps come from.
    AppNames names{};
    // The installed apps: what the app choosers list and what the ids of Open App commands and
    // of "Show in" must name; none: no chooser is offered and any well-formed id is taken.
    const InstalledApplications* apps = nullptr;
    // The questions before usage data is cleared; none: nothing is asked and nothing cleared.
    AlertPresenter* alerts = nullptr;
    // The main loop, on which a question waits for the event that led to it to end.
    MainLoop* loop = nullptr;
    // The update controller as the About page reads it.
    AboutUpdates updates{};
    // The delegate's commands: the welcome tour; the menu search over the app in front.
    std::function<void()> showOnboarding{};
    std::function<void()> searchMenus{};
};

// What the settings window hands its pages: the strip model, the window's one hot-key
// recorder and one login-item setting, and the program's services. They outlive every page. A
// page that needs more of the window adds it to the services.
struct SettingsPageContext {
    StripModel& model;
    ShortcutSettings& shortcuts;
    LoginItemSettings& login;
    // The display settings the previews follow (accent, contrast, transparency, the version the
    // glass rules compare with); none: a light system with the default options.
    const DisplaySettings* display = nullptr;
    // The clock pages compare times with (the end of a snooze); none: the machine's.
    const Clock* clock = nullptr;
    SettingsPageServices services{};
    // What the Strip Editor page needs of the program; none: the page is not offered yet.
    const StripEditorPageServices* editor = nullptr;
    // Shows another page of the window (a page's link to another page).
    std::function<void(SettingsTab)> openPage{};
};

}  // namespace vz
