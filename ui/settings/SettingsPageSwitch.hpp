#pragma once

#include "core/settings/SettingsTab.hpp"
#include "ui/settings/SettingsPageContext.hpp"

class QWidget;

namespace vz {

// Which view each settings page is: one case per page, built afresh whenever the page is chosen
// (so a page starts from its first state every time) with the shared objects it needs. A page
// that is not built yet shows the placeholder; adding a page replaces its placeholder line.
struct SettingsPageSwitch {
    SettingsPageSwitch() = delete;

    static QWidget* page(SettingsTab tab, const SettingsPageContext& context);

    // A page in a vertical scroll view (the Theme page's wrapping).
    static QWidget* scrolling(QWidget* page);
    // A page with a smallest size that fills the window past it, scrolling either way where the
    // window is smaller (as a window on a small screen is).
    static QWidget* filling(QWidget* page);
};

}  // namespace vz
