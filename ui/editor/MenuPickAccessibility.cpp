/*
 * Gives assistive technology a view of the all-commands panel's painted widgets. A Qt
 * accessibility factory wraps each row in an interface that reads its name, value and hint from
 * the row and offers one action that adds the row's command. Headings and the reading state go to
 * a shared text helper, each with its role. install registers the factory with Qt once per
 * process, however many panels are built.
 */
#include "ui/editor/MenuPickAccessibility.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/base/PanelAccessibility.hpp"
#include "ui/editor/MenuPickRow.hpp"

namespace vz {

namespace {

class MenuPickRowAccessible final : public PanelAccessibility::SelectableRow<MenuPickRow> {
  public:
    explicit MenuPickRowAccessible(MenuPickRow* row) : SelectableRow(row, QAccessible::ListItem) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return row_->accessibleName();
            case QAccessible::Value:
                return row_->accessibleValue();
            case QAccessible::Description:
                return MenuPickRow::accessibleHint();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override { return {MenuPickRow::addActionName()}; }
    void doAction(const QString& name) override {
        if (name == MenuPickRow::addActionName()) {
            row_->add();
        }
    }
};

// Qt asks each installed factory by the object's meta-object class name, namespace included.
// Returning null leaves the object to other factories or to Qt's default interface.
QAccessibleInterface* menuPickFactory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (className == QLatin1String("vz::MenuPickRow")) {
        return new MenuPickRowAccessible(static_cast<MenuPickRow*>(object));
    }
    return PanelAccessibility::textPart(className, object,
                                        {{"vz::MenuPickHeader", QAccessible::Heading},
                                         {"vz::MenuPickReading", QAccessible::StaticText}});
}

}  // namespace

void MenuPickAccessibility::install() {
    // A function-local static runs its initializer only once, so repeated install calls never
    // register the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(menuPickFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace vz
