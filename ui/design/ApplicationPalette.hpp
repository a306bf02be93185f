#pragma once

#include <QPalette>
#include <optional>

#include "platform/api/DisplaySettings.hpp"

namespace vz {

// The colours of every window, menu and box of the program that draws none of its own: the tray
// menu, the editor's menus, alerts, message boxes, file dialogs, tool tips, and the platform's
// controls inside the program's windows. They are the program's window palette
// (`DesignTokens::ZezizIdu::Colors`) in the desktop's light or dark style and contrast, so that
// a menu or a box opened from a dark settings window is dark too.
//
// One object follows the display settings for the whole program and makes the palette the
// application's; each window without a palette of its own takes it, and takes the next one when
// the desktop's style changes. Main thread only.
class ApplicationPalette final {
  public:
    struct Look {
        bool dark = false;
        bool increasedContrast = false;
        bool operator==(const Look&) const = default;
    };

    // Applies the display settings' look now and after each change; destroyed, it puts the
    // application's own palette back. The display settings must outlive it.
    explicit ApplicationPalette(DisplaySettings& display);
    ~ApplicationPalette();
    ApplicationPalette(const ApplicationPalette&) = delete;
    ApplicationPalette& operator=(const ApplicationPalette&) = delete;

    // The palette of a look, every role in every colour group, over `base` (for its brushes'
    // other properties).
    static QPalette palette(Look look, QPalette base = QPalette());
    // Makes a look's palette the application's (nothing happens when it already is).
    static void apply(Look look);
    // The look last applied to the application; none before the first.
    static std::optional<Look> applied();
    // Puts the application's palette and look back as they were before any was applied (tests).
    static void reset();

  private:
    DisplaySettings& display_;
    DisplaySettings::ObserverId observer_ = 0;
};

}  // namespace vz
