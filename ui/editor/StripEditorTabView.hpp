#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/Subscription.hpp"
#include "core/editor/AppChoice.hpp"
#include "core/editor/StripEditorSource.hpp"
#include "core/editor/StripEditorTab.hpp"
#include "core/editor/StripTransferFlow.hpp"
#include "ui/editor/StripEditorPageServices.hpp"

class QAbstractButton;
class QComboBox;
class QMessageBox;
class QPushButton;
class QShortcut;
class QVBoxLayout;

namespace vz {

class EditorLiftLayer;
class FrameAnimator;
class EditorStage;
class EditorToast;
class SettingsLabel;
class ShortcutSettings;
class StripModel;

// The "Strip Editor" page of the settings window, 972 × 700 or larger as the window makes it: on
// the left, under a header with "YOUR STRIP", Undo and Redo, the title and the subtitle, the
// stage with the scope picker ("Every App", the apps and "Other App…") and the suggestions, taking
// the width past the inspector; a hairline; on the right the inspector of the selected command.
// Over it all, the lifted copy of a dragged slot and the undo toast. It asks "Discard unfinished
// commands?" before a switch would drop unfinished commands, and shows "Shortcut Not Restored" when
// an undo could not bring a key back.
//
// The inspector, the suggestions and the More menu are made elsewhere and placed here with
// `setInspector`, `setSuggestions` and `addToolbarItem`.
class StripEditorTabView final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int pageWidth = 972;
    static constexpr int pageHeight = 700;
    // The inspector's rows put a label beside each field; this desktop's UI font is wider than
    // the one the 260 points of the design were measured with, so the column is wider here.
    static constexpr int inspectorWidth = 340;
    static constexpr double inset = 32;
    static constexpr double toastBottom = 14;
    static constexpr double sidebarInset = 6;
    static constexpr double sidebarRadius = 20;
    static constexpr int announcementPriority = 90;

    static constexpr const char* everyAppTitle = "Every App";
    static constexpr const char* otherAppTitle = "Other App…";
    static constexpr const char* pickerHelp =
        "The app whose strip you are editing, or the commands every app shows";
    static constexpr const char* discardTitle = "Discard unfinished commands?";
    static constexpr const char* discardButton = "Discard";
    static constexpr const char* keepEditingButton = "Keep Editing";
    static constexpr const char* noticeTitle = "Shortcut Not Restored";

    struct Services {
        // "Other App…"; none: the button does nothing.
        std::function<std::optional<AppChoice>(QWidget* parent)> chooseApp{};
        // Where the slots slide and the lifted copy moves; none: they take each place at once.
        FrameAnimator* animator = nullptr;
    };

    // `source` is kept for the page's life when given (the tab's controller reads it).
    StripEditorTabView(std::unique_ptr<StripEditorTab> tab, Services services,
                       std::unique_ptr<StripEditorSource> source = nullptr,
                       QWidget* parent = nullptr);
    ~StripEditorTabView() override;

    QSize sizeHint() const override;

    // The page over the strip model, as the settings window's page switch makes it.
    static StripEditorTabView* make(StripModel& model, ShortcutSettings& shortcuts,
                                    const StripEditorPageServices& services);

    // ---- Places for the pieces made elsewhere ---------------------------------------------------
    // The right column's content (the inspector), 260 wide over the sidebar glass. `fieldFocus`
    // names the inspector's text field a widget is, so the page's editing keys step aside while
    // one has the keyboard.
    void setInspector(QWidget* inspector,
                      std::function<std::optional<EditorFocus>(const QWidget*)> fieldFocus = {});
    // Under the stage in the left column (the suggestions panel).
    void setSuggestions(QWidget* suggestions);
    // After Undo and Redo in the header (the More menu).
    void addToolbarItem(QWidget* item);

    StripEditorTab& tab() { return *tab_; }
    EditorStage* stage() const { return stage_; }
    QComboBox* picker() const { return picker_; }
    QAbstractButton* otherAppButton() const { return otherApp_; }
    QAbstractButton* undoButton() const { return undo_; }
    QAbstractButton* redoButton() const { return redo_; }
    SettingsLabel* titleLabel() const { return title_; }
    SettingsLabel* subtitleLabel() const { return subtitle_; }
    EditorToast* toast() const { return toast_; }
    EditorLiftLayer* liftLayer() const { return lift_; }
    QWidget* inspectorColumn() const;
    // The question or the alert while it is up.
    QMessageBox* confirmation() const { return confirmation_; }
    QMessageBox* noticeAlert() const { return noticeAlert_; }
    // Whether the Undo and Redo keys are on now.
    bool undoKeysEnabled() const;

    // The picker's rows as shown: key and title (a separator has an empty key and title).
    std::vector<std::pair<std::string, QString>> pickerRows() const;
    // "Other App…" as the button runs it.
    void chooseOtherApp();

  Q_SIGNALS:
    // Something was posted for assistive technology to say, at this priority.
    void announced(const QString& text, int priority);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    class Sidebar;

    void refreshHeader();
    void refreshPicker();
    void refreshToast();
    void refreshUndoKeys();
    void askDiscard();
    void showNotice();
    void placeOverlays();
    void followLook();
    void announce(const QString& text);

    std::unique_ptr<StripEditorSource> source_;
    std::unique_ptr<StripEditorTab> tab_;
    // Import, export and reset (the More menu); they go before the tab whose controller they use.
    std::unique_ptr<StripTransferDialogs> transferDialogs_;
    std::unique_ptr<StripTransferFlow> transfer_;
    Services services_;
    QWidget* leftContent_ = nullptr;
    QVBoxLayout* leftColumn_ = nullptr;
    QWidget* toolbar_ = nullptr;
    QComboBox* picker_ = nullptr;
    QAbstractButton* otherApp_ = nullptr;
    QAbstractButton* undo_ = nullptr;
    QAbstractButton* redo_ = nullptr;
    QShortcut* undoKey_ = nullptr;
    QShortcut* redoKey_ = nullptr;
    SettingsLabel* title_ = nullptr;
    SettingsLabel* subtitle_ = nullptr;
    EditorStage* stage_ = nullptr;
    QWidget* suggestions_ = nullptr;
    Sidebar* inspectorColumn_ = nullptr;
    QWidget* inspector_ = nullptr;
    std::function<std::optional<EditorFocus>(const QWidget*)> inspectorFocus_;
    EditorLiftLayer* lift_ = nullptr;
    EditorToast* toast_ = nullptr;
    QMessageBox* confirmation_ = nullptr;
    QMessageBox* noticeAlert_ = nullptr;
    bool refreshingPicker_ = false;
    std::vector<Subscription> sinks_;
};

}  // namespace vz
