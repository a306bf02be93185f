#pragma once

#include "ui/settings/SettingsLabel.hpp"

namespace vz {

// The title of the page shown, in the toolbar: one line in the window title type, read by
// assistive technology as a heading.
class SettingsPageTitle final : public SettingsLabel {
    Q_OBJECT
  public:
    explicit SettingsPageTitle(QWidget* parent = nullptr);
};

}  // namespace vz
