#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/editing/EditorCommand.hpp"
#include "core/editing/EditorItem.hpp"
#include "ui/strip/StripButtonLabel.hpp"
#include "ui/strip/StripEnvironment.hpp"

namespace vz {

class StripEditorTab;

// One command of the strip editor's preview, drawn as the strip draws it: its number badge, a
// dashed border while it is not finished, dimmed while the strip would not show it, and a ring
// in the accent colour while it is selected. A click or the keyboard focus selects it; Alt with
// an arrow moves it and Backspace or Delete removes it; its context menu and its accessibility
// actions do the same. A press that travels 3 points becomes the stage's drag, reported through
// `dragMoved` (in global coordinates) and `dragEnded`.
class EditorSlot final : public QWidget {
    Q_OBJECT
  public:
    // What the stage hands each slot.
    struct Place {
        EditorItem item{UUID(), EditorItem::Content::pin({})};
        int index = 0;
        int count = 0;
        std::optional<int> number;
        bool shown = true;
        std::optional<double> keyCap;
        // Why it does not show (none when it does).
        std::optional<std::string> hidden;
    };

    static constexpr double padding = 2;
    static constexpr double ringRadius = 14;
    static constexpr double borderRadius = 12;
    // A press becomes a drag once it has moved this far.
    static constexpr double dragThreshold = 3;
    static constexpr const char* moveLeftTitle = "Move Left";
    static constexpr const char* moveRightTitle = "Move Right";
    static constexpr const char* removeTitle = "Remove from Strip";

    EditorSlot(StripEditorTab& tab, QWidget* parent = nullptr);

    void setPlace(Place place, const StripEnvironment& environment, const QColor& accent);
    const Place& place() const { return place_; }
    const UUID& itemID() const { return place_.item.id; }

    bool isSelected() const;
    bool isFinished() const { return !problem_; }
    const std::optional<std::string>& problem() const { return problem_; }
    std::string name() const { return name_; }
    // The label's opacity: 0.6 not finished, 0.45 not shown, else 1.
    double faceOpacity() const;
    // The tooltip, and what assistive technology reads, with this desktop's key names.
    QString help() const;
    QString accessibleLabel() const;
    QString accessibleValue() const;
    // The named actions in their order, and running one by name.
    std::vector<std::pair<std::string, EditorCommand>> actions() const;
    void runAction(const QString& name);
    // Selects the slot and gives it the keyboard, as a click does.
    void choose();
    // The context menu's items, for the menu and its tests: title, enabled, command.
    struct MenuEntry {
        QString title;
        bool enabled = true;
        std::optional<EditorCommand> command;
    };
    std::vector<MenuEntry> menuEntries() const;

    // The face as the live strip would draw it.
    StripButtonLabel label() const;
    QSize sizeHint() const override;

    // How far a slot coming into the row has come: drawn at `scale` about its centre and at
    // `opacity` (1 and 1 at rest).
    void setAppearance(double scale, double opacity);
    double appearOpacity() const { return appearOpacity_; }

    // While lifted, the stage's lifted copy stands in for the slot: the slot draws nothing but
    // stays shown, so that it keeps the pointer it was pressed with and the keyboard focus.
    void setLifted(bool lifted);
    bool isLifted() const { return lifted_; }

  Q_SIGNALS:
    void dragMoved(EditorSlot* slot, QPointF translation, QPointF globalPosition);
    void dragEnded(EditorSlot* slot);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void perform(const EditorCommand& command);

    StripEditorTab& tab_;
    Place place_;
    StripEnvironment environment_;
    QColor accent_;
    std::optional<std::string> problem_;
    std::string name_;
    std::optional<QPointF> pressedAt_;
    bool dragging_ = false;
    double appearScale_ = 1;
    double appearOpacity_ = 1;
    bool lifted_ = false;
};

}  // namespace vz
