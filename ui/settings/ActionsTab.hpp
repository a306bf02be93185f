#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/base/Published.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/settings/AppDisplayName.hpp"
#include "core/settings/SettingsTab.hpp"
#include "ui/settings/ActionEditorSheet.hpp"

class QMessageBox;

namespace vz {

class ActionsRow;
class SettingsPage;
class SettingsPushButton;
class SettingsReorderList;
class SettingsSection;
class StripModel;
class WindowStateView;

// The Custom Commands page: the user's custom commands in their stored order, each with its
// switch for the strip, "Edit…" and delete; an empty state while there are none. New and edited
// commands go through the editor sheet; deleting asks first; rows are reordered by dragging or
// by the Move Up and Move Down actions. Every change goes through the strip model, which stores
// it; the page keeps only which command is open, which awaits the confirmation and which row is
// dragged. It opens the sheet for a command the program asks it to edit
// (`StripModel::editActionRequest`), now or once shown. Main thread only.
class ActionsTab final : public QWidget {
    Q_OBJECT

  public:
    struct Services {
        // What the editor sheet checks commands against and records keys with.
        const ProcessEnvironment& process;
        LocalKeyMonitor& keys;
        HotKeyCenter& hotKeys;
        const KeyboardLayout& layout;
        // Where installed apps' names are found.
        AppNames names{};
        // Shows the settings window on another page; none: "Edit Strip…" does nothing.
        std::function<void(SettingsTab)> openPage{};
        // The installed apps: what the sheet's app chooser lists and the ids of Open App and
        // "Show in" must name; none: no chooser, and any well-formed id is taken.
        const InstalledApplications* apps = nullptr;
        // Stands in for the app chooser (tests).
        AppChooserDialog::Choose chooseApp{};
    };

    ActionsTab(StripModel& model, Services services, QWidget* parent = nullptr);
    ~ActionsTab() override;

    // ---- What it shows, for tests and pictures ----------------------------------------------
    SettingsPage* page() const { return page_; }
    SettingsSection* section() const { return section_; }
    WindowStateView* emptyState() const { return empty_; }
    SettingsPushButton* headerNewButton() const { return headerNew_; }
    SettingsPushButton* editStripButton() const { return editStrip_; }
    // The rows in their shown order.
    std::vector<ActionsRow*> rows() const;
    SettingsReorderList* reorder() const { return reorder_; }
    // The sheet while a command is open in it.
    ActionEditorSheet* sheet() const { return sheet_; }
    // The confirmation while a command awaits it.
    QMessageBox* confirmation() const { return confirmation_; }
    const std::optional<CustomAction>& editing() const { return editing_; }
    const std::optional<CustomAction>& deleting() const { return deleting_; }

    // ---- What the controls do ---------------------------------------------------------------
    void newCommand();
    void edit(const CustomAction& action);
    void askToDelete(const CustomAction& action);
    // The confirmation's answer: "Delete" (true) or any other way of closing it.
    void confirmDelete(bool remove);
    // The sheet finished with a command or none.
    void sheetDone(std::optional<CustomAction> result);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void refresh();
    void takeEditRequest();
    void openSheet(CustomAction action);
    QString description(const CustomAction& action) const;
    std::size_t indexOf(const UUID& id) const;

    StripModel& model_;
    Services services_;
    std::optional<CustomAction> editing_;
    std::optional<CustomAction> deleting_;
    SettingsPage* page_;
    SettingsSection* section_;
    WindowStateView* empty_;
    SettingsPushButton* headerNew_;
    SettingsPushButton* editStrip_;
    SettingsReorderList* reorder_;
    std::map<UUID, ActionsRow*> rows_;
    QPointer<ActionEditorSheet> sheet_;
    QPointer<QMessageBox> confirmation_;
    Subscription actionsSink_;
    Subscription setsSink_;
    Subscription requestSink_;
    Subscription hotKeysSink_;
};

}  // namespace vz
