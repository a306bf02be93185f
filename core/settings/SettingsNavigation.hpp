#pragma once

#include "core/base/Published.hpp"
#include "core/settings/SettingsHistory.hpp"
#include "core/settings/SettingsTab.hpp"

namespace vz {

// Which page the settings window shows, and its back and forward history. Every way of choosing
// a page (the sidebar, a request to open the window at a page, back and forward) goes through
// `select`. Main thread only.
class SettingsNavigation {
  public:
    Published<SettingsTab> tab{SettingsTab::general};
    Published<SettingsHistory> history{SettingsHistory{}};

    // Shows the page, then records it in the history (one change of `history`).
    void select(SettingsTab page);
    // One step back or forward; nothing at either end.
    void goBack();
    void goForward();
};

}  // namespace vz
