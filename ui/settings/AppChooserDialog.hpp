#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "core/editor/AppChoice.hpp"
#include "core/settings/AppChooserList.hpp"
#include "platform/api/InstalledApplications.hpp"

class QLineEdit;
class QListView;
class QStackedLayout;

namespace vz {

class SettingsLabel;
class SettingsPushButton;

// The app chooser every "Choose…" of an app and the strip editor's "Other App…" open: the
// installed apps the desktop's menus list, each with its icon (through the icon theme), its name
// and its desktop entry id, under a search field that keeps those whose name or id holds what is
// typed. The first app found is selected; Return, a double-click or "Choose" picks the selected
// one, Cancel and Escape pick none. The arrow keys move the selection while the search field has
// the keyboard.
class AppChooserDialog final : public QDialog {
    Q_OBJECT

  public:
    static constexpr int dialogWidth = 440;
    static constexpr int dialogHeight = 520;
    static constexpr int iconSide = 32;

    // How a view asks for an app over its window; none when nothing was picked.
    using Choose = std::function<std::optional<AppChoice>(QWidget* parent)>;

    explicit AppChooserDialog(std::vector<InstalledApplications::App> apps,
                              QWidget* parent = nullptr);
    ~AppChooserDialog() override;

    // Opens the chooser over `parent`, window-modal, and waits for the pick.
    static std::optional<AppChoice> choose(QWidget* parent, const InstalledApplications& apps);
    // The chooser over `apps` as a view asks for it; a stand-in when one is given (tests), none
    // when neither is.
    static Choose chooser(const InstalledApplications* apps, Choose standIn = {});

    // The app selected now: its id and its name as the list shows it.
    std::optional<AppChoice> selected() const;
    const std::vector<AppChooserList::Row>& rows() const { return rows_; }
    QLineEdit* searchField() const { return search_; }
    // The search field's clear button, shown while it holds text.
    QAction* clearAction() const { return clear_; }
    QListView* list() const { return list_; }
    SettingsLabel* emptyText() const { return empty_; }
    SettingsPushButton* chooseButton() const { return choose_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    class Model;
    class Delegate;
    void refresh();
    // Draws the clear button in the secondary colour of the look the dialog is shown in.
    void followLook();

    std::vector<InstalledApplications::App> apps_;
    std::vector<AppChooserList::Row> rows_;
    Model* model_;
    QLineEdit* search_;
    QAction* clear_;
    QListView* list_;
    QStackedLayout* stack_;
    SettingsLabel* empty_;
    SettingsPushButton* cancel_;
    SettingsPushButton* choose_;
};

}  // namespace vz
