/*
 * Gives a settings row an accessible interface that reads as a list item whose actions are the
 * row's named callbacks. The interface forwards the list of names and each invocation to the row,
 * which searches its own action list. The factory is installed when the first row is constructed,
 * so interfaces for this class exist only from then on.
 */
#include "ui/settings/SettingsActionRow.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vz {

namespace {

class ActionRowInterface final : public QAccessibleWidget {
  public:
    explicit ActionRowInterface(SettingsActionRow* row)
        : QAccessibleWidget(row, QAccessible::ListItem), row_(row) {}

    QStringList actionNames() const override { return row_->actionNames(); }
    // Action names are returned unchanged as their own localized form.
    QString localizedActionName(const QString& name) const override { return name; }
    void doAction(const QString& name) override { row_->run(name); }

  private:
    SettingsActionRow* row_;
};

QAccessibleInterface* settingsActionRowFactory(const QString& className, QObject* object) {
    // The widget-type check guards the static_cast, since the class name alone selects the row
    // type.
    if (className == QLatin1String("vz::SettingsActionRow") && object->isWidgetType()) {
        return new ActionRowInterface(static_cast<SettingsActionRow*>(object));
    }
    return nullptr;
}

}  // namespace

SettingsActionRow::SettingsActionRow(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(settingsActionRowFactory);
        return true;
    }();
    (void)installed;
}

void SettingsActionRow::setActions(std::vector<Action> actions) {
    actions_ = std::move(actions);
}

QStringList SettingsActionRow::actionNames() const {
    QStringList names;
    for (const auto& action : actions_) {
        names << action.name;
    }
    return names;
}

// Runs the first action whose name matches and whose function is set. A matching entry with an
// empty function is skipped and the search goes on.
bool SettingsActionRow::run(const QString& name) {
    for (const auto& action : actions_) {
        if (action.name == name && action.run) {
            // The action may rebuild the page and this row with it.
            auto run = action.run;
            // Calling a copy keeps the callable alive even if running it destroys this row and its
            // actions_.
            run();
            return true;
        }
    }
    return false;
}

}  // namespace vz
