#pragma once

#include <QString>
#include <string>

#include "core/cheatsheet/CheatSheetEntry.hpp"
#include "ui/design/PanelRow.hpp"

namespace vz {

class CheatSheetView;
class CheatSheetRowButton;

// One shortcut of the cheat sheet: its title over the submenu it sits in, the two row buttons
// (while selected or under the pointer), and the shortcut. A click selects the row and runs it.
class CheatSheetRow final : public PanelRow {
    Q_OBJECT
  public:
    CheatSheetRow(CheatSheetView* view, QWidget* parent);

    void setEntry(const CheatSheetEntry& entry);
    const CheatSheetEntry& entry() const { return entry_; }
    bool isSelected() const override;
    // Shows the row buttons as the row's state asks, and repaints.
    void refresh();
    CheatSheetRowButton* addButton() const { return add_; }
    CheatSheetRowButton* pinButton() const { return pin_; }
    // The title as drawn: shortened only when it does not fit.
    QString shownTitle() const;

    // The row's height for an entry: one line, or two with a submenu, and at least the row
    // height of the copy.
    static double heightFor(const CheatSheetEntry& entry);

    // What the row does, for clicks and assistive technology.
    void run();
    void add();
    void pin();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    double titleWidth() const;

    CheatSheetView* sheet_;
    CheatSheetEntry entry_;
    bool pressed_ = false;
    CheatSheetRowButton* add_;
    CheatSheetRowButton* pin_;
};

}  // namespace vz
