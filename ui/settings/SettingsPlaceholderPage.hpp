#pragma once

#include <QWidget>

#include "core/settings/SettingsTab.hpp"

namespace vz {

// The page shown for a page of the settings window that this build does not have yet: the
// page's symbol over a short title and a line saying so, centred.
class SettingsPlaceholderPage final : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* title = "Not in this version yet";

    explicit SettingsPlaceholderPage(SettingsTab tab, QWidget* parent = nullptr);

    SettingsTab tab() const { return tab_; }
    // The line under the title.
    static QString detail(SettingsTab tab);

  private:
    SettingsTab tab_;
};

}  // namespace vz
