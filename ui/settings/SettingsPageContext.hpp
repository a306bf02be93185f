#pragma once

#include "core/settings/AppDisplayName.hpp"

namespace vz {

class Clock;
class DisplaySettings;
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
    // The display settings the previews follow (accent, contrast, transparency, the version the
    // glass rules compare with); none: a light system with the default options.
    const DisplaySettings* display = nullptr;
    // Where installed apps' names come from; empty: apps are named by their bundle ids.
    AppNames names{};
    // The clock pages compare times with (the end of a snooze); none: the machine's.
    const Clock* clock = nullptr;
};

}  // namespace vz
