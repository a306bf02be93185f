#include "ui/settings/SettingsAccessibility.hpp"

#include <QAccessible>

#include "ui/base/PanelAccessibility.hpp"

namespace vz {

namespace {

QAccessibleInterface* factory(const QString& className, QObject* object) {
    return PanelAccessibility::textPart(className, object,
                                        {{"vz::SettingsSectionHeader", QAccessible::Heading},
                                         {"vz::SettingsSection", QAccessible::Grouping}});
}

}  // namespace

void SettingsAccessibility::install() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

}  // namespace vz
