#pragma once

#include <QIcon>
#include <optional>

#include "platform/api/AppIcons.hpp"

namespace vz {

// An app's icon as Qt draws it: a name through the icon theme (the desktop's, else Breeze, with
// hicolor and the pixmaps folders behind it), a file path as that file, or the window's pixels.
// A null icon when there is none or the theme has no such name, so that the app chip shows its
// placeholder. Resolved icons are kept by name.
struct QtAppIcon {
    QtAppIcon() = delete;

    static QIcon icon(const std::optional<AppIcon>& icon);
    // The theme the names are looked up in when the desktop names none.
    static constexpr const char* fallbackTheme = "breeze";
};

}  // namespace vz
