/*
 * Gives each MenuSearchRow an accessible list-item interface. Its name comes from the result's
 * title, its description from the breadcrumb, and its value is "Pinned" while pinned. Two actions
 * pin the result for the app or globally. install registers the interface through
 * PanelAccessibility.
 */
#include "ui/search/MenuSearchAccessibility.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/base/PanelAccessibility.hpp"
#include "ui/base/QtText.hpp"
#include "ui/search/MenuSearchRow.hpp"

namespace vz {

namespace {

class MenuSearchRowAccessible final : public PanelAccessibility::SelectableRow<MenuSearchRow> {
  public:
    explicit MenuSearchRowAccessible(MenuSearchRow* row)
        : SelectableRow(row, QAccessible::ListItem) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return QtText::toQString(row_->result().title());
            case QAccessible::Description:
                return QtText::toQString(row_->result().breadcrumb);
            case QAccessible::Value:
                return row_->isPinned() ? QStringLiteral("Pinned") : QString();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override {
        // The app action's name includes the app name, so it is read from the row on each call
        // rather than fixed.
        return {row_->pinForAppActionName(), MenuSearchRow::pinEverywhereActionName()};
    }
    void doAction(const QString& name) override {
        // doAction compares against the same names actionNames returns; a name matching neither
        // does nothing.
        if (name == row_->pinForAppActionName()) {
            row_->pin(PinScope::app);
        } else if (name == MenuSearchRow::pinEverywhereActionName()) {
            row_->pin(PinScope::global);
        }
    }
};

}  // namespace

void MenuSearchAccessibility::install() {
    PanelAccessibility::installRows<MenuSearchRow, MenuSearchRowAccessible>();
}

}  // namespace vz
