#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"

class QLabel;
class QLineEdit;
class QListWidget;
class QStackedLayout;

namespace vz {

class SettingsLabel;
class SettingsPushButton;
class StripModel;

// The sheet from which the strip editor's inspector picks one menu command of the edited app:
// it reads the app's menus when shown ("Reading menus…"), then lists them under a search field
// (the first 200 while the search is blank, else the best 100 matches), or says that the menus
// cannot be read. A click hands the command's menu path to `done`; Cancel and Escape hand none.
// The presenter closes the sheet.
class MenuItemPickerSheet final : public QDialog {
    Q_OBJECT

  public:
    static constexpr int sheetWidth = 460;
    static constexpr int sheetHeight = 440;

    using Items = std::optional<std::vector<MenuItemInfo>>;
    // Reads the app's menus and answers once, on the main loop.
    using Reader = std::function<void(std::function<void(Items)>)>;

    MenuItemPickerSheet(Reader read, std::string appName, QWidget* parent = nullptr);
    // Reads through the strip model.
    MenuItemPickerSheet(StripModel& model, const std::string& bundleID, std::string appName,
                        QWidget* parent = nullptr);

    std::function<void(std::optional<std::vector<std::string>>)> done;

    enum class State { reading, list, failure };
    State state() const { return state_; }
    QLineEdit* searchField() const { return search_; }
    QListWidget* list() const { return list_; }
    // The paths of the listed commands, in order.
    std::vector<std::vector<std::string>> shownPaths() const;
    SettingsLabel* emptyText() const { return empty_; }
    SettingsLabel* failureText() const { return failure_; }
    SettingsLabel* failureDetail() const { return failureDetail_; }
    SettingsPushButton* cancelButton() const { return cancel_; }
    // Chooses the listed command at the row.
    void choose(int row);
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void refresh();

    Reader read_;
    std::string appName_;
    bool started_ = false;
    State state_ = State::reading;
    Items items_;
    std::vector<MenuItemInfo> shown_;
    QStackedLayout* content_;
    QLineEdit* search_;
    QListWidget* list_;
    SettingsLabel* empty_;
    SettingsLabel* failure_;
    SettingsLabel* failureDetail_;
    SettingsPushButton* cancel_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vz
