/*
 * Creates the toolbar's page title as an empty ink label in the title type scale, kept to one line
 * and indented 4 px. Its width is ignored so the text never sets the layout's width.
 */
#include "ui/settings/SettingsPageTitle.hpp"

#include "core/design/ZezizIdu.hpp"
#include "ui/settings/SettingsAccessibility.hpp"

namespace vz {

SettingsPageTitle::SettingsPageTitle(QWidget* parent)
    : SettingsLabel(QString(), DesignTokens::ZezizIdu::TypeScale::title, Role::ink, parent) {
    SettingsAccessibility::install();
    setWordWrap(false);
    setContentsMargins(4, 0, 0, 0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

}  // namespace vz
