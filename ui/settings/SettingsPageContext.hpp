#pragma once

namespace vz {

class LoginItemSettings;
class ShortcutSettings;
class StripModel;
struct StripEditorPageServices;

// What the settings window hands its pages: the strip model, and the window's one hot-key
// recorder and one login-item setting. They outlive every page. A page that needs more of the
// window adds it here.
struct SettingsPageContext {
    StripModel& model;
    ShortcutSettings& shortcuts;
    LoginItemSettings& login;
    // What the Strip Editor page needs of the program; none: the page is not offered yet.
    const StripEditorPageServices* editor = nullptr;
};

}  // namespace vz
