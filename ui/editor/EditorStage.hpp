#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "core/base/Subscription.hpp"
#include "core/base/UUID.hpp"
#include "ui/strip/StripEnvironment.hpp"

class QLabel;
class QScrollArea;

namespace vz {

class EditorCapacityView;
class EditorSlot;
class EditorSlotRow;
class RemoveFooterHint;
class SettingsLabel;
class SettingsSwitch;
class StripChrome;
class StripEditorTab;

// The "Strip preview" card of the strip editor page: the scope picker and the capacity
// indicator, the edited strip drawn as the real strip would show it (in a well that scrolls
// sideways when the window is narrower), the notes under it and, for an app, the switch that
// fills empty places with the app's menu commands. It feeds its slots' drags to the controller's
// reorder state (in the coordinates of `space`, the page) and hands their drops back; every
// change goes through the controller.
class EditorStage final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double spacing = 12;
    static constexpr double wellPadding = 8;
    static constexpr double wellRadius = 28;
    static constexpr double wellHeight = 76;
    static constexpr const char* wellHint =
        "Scrolls sideways when the window is narrower than the strip.";
    static constexpr const char* fillTitle = "Fill empty places with the app's menu commands";
    static constexpr const char* fillHelp =
        "When on, commands picked from the app's menus fill the places this strip leaves empty.";

    // `appPicker` stands at the left of the header row; `space` is the widget whose coordinates
    // the drags are measured in (the page; none: this stage's window).
    EditorStage(StripEditorTab& tab, QWidget* appPicker, QWidget* space = nullptr,
                QWidget* parent = nullptr);
    ~EditorStage() override;

    // Reads the controller again and redraws.
    void refresh();
    void setEnvironment(const StripEnvironment& environment);
    const StripEnvironment& environment() const { return environment_; }

    EditorSlotRow* row() const { return row_; }
    EditorCapacityView* capacity() const { return capacity_; }
    QScrollArea* well() const { return scroll_; }
    SettingsSwitch* fillSwitch() const { return fill_; }
    QWidget* fillRow() const { return fillRow_; }
    // The notes as they read now, top to bottom (hidden ones left out).
    QStringList notes() const;
    // Whether the status line is the warning of a drop.
    bool statusWarns() const;
    // Whether the remove hint stands over the arrange line.
    bool showsRemoveHint() const;
    // The row's frame in the coordinates of `space`.
    QRectF stripRect() const;

    // The steps of a slot's drag (translation in points, position global).
    void slotDragMoved(EditorSlot* slot, QPointF translation, QPointF globalPosition);
    void slotDragEnded(EditorSlot* slot);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    class Well;

    void refreshNotes();
    void scrollToSelection();
    // Scrolls the well to the place of the item on the next turn, unless a drag is under way.
    void scrollIntoView(const UUID& id);
    QWidget* space() const;

    StripEditorTab& tab_;
    QPointer<QWidget> space_;
    StripEnvironment environment_;
    EditorCapacityView* capacity_ = nullptr;
    Well* wellFrame_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    StripChrome* chrome_ = nullptr;
    EditorSlotRow* row_ = nullptr;
    QWidget* statusLine_ = nullptr;
    QLabel* statusIcon_ = nullptr;
    SettingsLabel* statusText_ = nullptr;
    SettingsLabel* statusWarning_ = nullptr;
    SettingsLabel* pinsNote_ = nullptr;
    QWidget* arrangeHolder_ = nullptr;
    SettingsLabel* arrangeNote_ = nullptr;
    QWidget* removeHint_ = nullptr;
    QWidget* fillRow_ = nullptr;
    SettingsSwitch* fill_ = nullptr;
    std::vector<Subscription> sinks_;
};

}  // namespace vz
