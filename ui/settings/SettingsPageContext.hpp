#pragma once

#include <functional>

#include "core/settings/SettingsTab.hpp"

namespace vz {

class LoginItemSettings;
class ShortcutSettings;
class StripModel;

// What the settings window hands its pages: the strip model, and the window's one hot-key
// recorder and one login-item setting. They outlive every page. A page that needs more of the
// window adds it here.
struct SettingsPageContext {
    StripModel& model;
    ShortcutSettings& shortcuts;
    LoginItemSettings& login;
    // Shows another page of the window (a page's link to another page).
    std::function<void(SettingsTab)> openPage;
};

}  // namespace vz
