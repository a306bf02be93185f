/*
 * Registers one accessibility factory for the settings kit's widgets. Sidebar page buttons get an
 * interface that can be pressed as well as selected. Every other class name goes to the shared
 * text-part helper, along with the kit's header, title and section names and their roles.
 * `install` guards the registration with a function-local static, so repeated calls register the
 * factory only once.
 */
#include "ui/settings/SettingsAccessibility.hpp"

#include <QAccessible>
#include <QAccessibleActionInterface>

#include "ui/base/PanelAccessibility.hpp"
#include "ui/settings/SettingsPageButton.hpp"

namespace vz {

namespace {

// A page's tile or row in the sidebar: a button that reads as selected while its page shows.
class PageButtonInterface final : public PanelAccessibility::SelectableRow<SettingsPageButton> {
  public:
    explicit PageButtonInterface(SettingsPageButton* button)
        : SelectableRow(button, QAccessible::Button) {}

    // Press is listed first, ahead of whatever actions the selectable row base offers.
    QStringList actionNames() const override {
        return QStringList{QAccessibleActionInterface::pressAction()} +
               SelectableRow::actionNames();
    }
    void doAction(const QString& name) override {
        if (name == QAccessibleActionInterface::pressAction()) {
            // A press from assistive technology goes through `click`, the same path a pointer
            // click takes.
            row_->click();
            return;
        }
        SelectableRow::doAction(name);
    }
};

QAccessibleInterface* settingsFactory(const QString& className, QObject* object) {
    // The class name picks the case and the cast confirms it. If the cast fails, the object falls
    // through to the text-part lookup.
    if (className == QLatin1String("vz::SettingsPageButton")) {
        if (auto* button = qobject_cast<SettingsPageButton*>(object)) {
            return new PageButtonInterface(button);
        }
    }
    return PanelAccessibility::textPart(className, object,
                                        {{"vz::SettingsSectionHeader", QAccessible::Heading},
                                         {"vz::SettingsPageTitle", QAccessible::Heading},
                                         {"vz::SettingsSection", QAccessible::Grouping}});
}

}  // namespace

void SettingsAccessibility::install() {
    // The static's initialiser runs the lambda once per process, so later calls never install a
    // second factory.
    static const bool installed = [] {
        QAccessible::installFactory(settingsFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace vz
