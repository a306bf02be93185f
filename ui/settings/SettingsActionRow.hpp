#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace vz {

// A row of a settings list that assistive technology reads as one element, named by its
// accessible name and holding its children, and that offers the row's actions by name ("Move
// Up", "Restore", …), each doing what the row's button does.
class SettingsActionRow : public QWidget {
    Q_OBJECT
  public:
    struct Action {
        QString name;
        std::function<void()> run;
    };

    explicit SettingsActionRow(QWidget* parent = nullptr);

    void setActions(std::vector<Action> actions);
    QStringList actionNames() const;
    // Runs the named action; false when the row offers none by that name.
    bool run(const QString& name);

  private:
    std::vector<Action> actions_;
};

}  // namespace vz
