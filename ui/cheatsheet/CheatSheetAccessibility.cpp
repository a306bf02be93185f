/*
 * Gives assistive technology one interface per cheat sheet row and a heading role for the app's
 * name. A row answers with its entry's title and shortcut text, has no children, and runs, adds or
 * pins through the row itself. `install` registers the row interface and the app name's factory.
 */
#include "ui/cheatsheet/CheatSheetAccessibility.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

#include "core/cheatsheet/CheatSheet.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/PanelAccessibility.hpp"
#include "ui/base/QtText.hpp"
#include "ui/cheatsheet/CheatSheetCopy.hpp"
#include "ui/cheatsheet/CheatSheetRow.hpp"

namespace vz {

namespace {

// Treats the row as a selectable button.
class CheatSheetRowAccessible final : public PanelAccessibility::SelectableRow<CheatSheetRow> {
  public:
    explicit CheatSheetRowAccessible(CheatSheetRow* row)
        : SelectableRow(row, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name: {
                // The title with the submenu after a comma: a title "Paste" with submenu "Edit"
                // reads "Paste, Edit". Without a submenu it is the title alone.
                const CheatSheetEntry& entry = row_->entry();
                const std::string submenu = entry.submenu();
                return QtText::toQString(submenu.empty() ? entry.title()
                                                         : entry.title() + ", " + submenu);
            }
            case QAccessible::Value:
                // Read as written here ("Ctrl+Alt+Shift+E"), not with the home platform's
                // key words.
                return QtText::toQString(KeyNames::label(row_->entry().shortcut));
            default:
                return QAccessibleWidget::text(t);
        }
    }

    // One element: its buttons are offered as its actions instead.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // The press action comes first and does the same as "Run", so a plain activation runs the
    // command.
    QStringList actionNames() const override {
        return {pressAction(), QString::fromUtf8(CheatSheetCopy::runAction),
                QString::fromUtf8(CheatSheetCopy::addAction),
                QString::fromUtf8(CheatSheetCopy::pinAction)};
    }
    // Names matched against the same constants `actionNames` offers; any other name does nothing.
    void doAction(const QString& name) override {
        if (name == pressAction() || name == QString::fromUtf8(CheatSheetCopy::runAction)) {
            row_->run();
        } else if (name == QString::fromUtf8(CheatSheetCopy::addAction)) {
            row_->add();
        } else if (name == QString::fromUtf8(CheatSheetCopy::pinAction)) {
            row_->pin();
        }
    }
};

// The app's name in the header reads as the sheet's heading.
QAccessibleInterface* appNameFactory(const QString& className, QObject* object) {
    // Only the class named here is mapped, and it is given the heading role.
    return PanelAccessibility::textPart(className, object,
                                        {{"vz::CheatSheetAppName", QAccessible::Heading}});
}

}  // namespace

void CheatSheetAccessibility::install() {
    // Rows are registered on every call. The static initializer adds the app name's factory a
    // single time, however often `install` runs.
    PanelAccessibility::installRows<CheatSheetRow, CheatSheetRowAccessible>();
    static const bool installed = [] {
        QAccessible::installFactory(appNameFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace vz
