#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include "core/editor/MenuPickEntry.hpp"

namespace vz {

class MenuPickView;

// One command of the all-commands list: its symbol, its title (over its breadcrumb when it
// shows its menus) and its shortcut. A click selects it, a double-click adds it to the end of
// the strip, its context menu offers "Add to Strip", and dragging it carries the command to the
// editor's stage. A command that is dimmed in the app right now is drawn faint.
class MenuPickRow final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double insetH = 8;
    static constexpr double insetV = 1;
    static constexpr double paddingH = 8;
    static constexpr double paddingV = 5;
    static constexpr double spacing = 8;
    static constexpr double lineSpacing = 1;
    static constexpr double symbolWidth = 20;
    static constexpr double symbolSide = 16;
    static constexpr double trailingMinimum = 6;
    static constexpr double radius = 6;

    MenuPickRow(MenuPickView* view, QWidget* parent);

    void setEntry(const MenuPickEntry& entry, bool showsMenus);
    const MenuPickEntry& entry() const { return entry_; }
    bool showsMenus() const { return showsMenus_; }
    bool isSelected() const;
    // Adds the row's command to the end of the strip.
    void add();

    // What assistive technology reads: the title, with ", in " and the breadcrumb when the row
    // shows its menus; "dimmed now" for a dimmed command.
    QString accessibleName() const;
    QString accessibleValue() const;
    static QString accessibleHint();
    static QString addActionName();
    // The shortcut as this desktop writes keys.
    QString shortcutText() const;

    static double heightFor(bool showsMenus);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    MenuPickView* view_;
    MenuPickEntry entry_;
    bool showsMenus_ = false;
    std::optional<QPoint> pressedAt_;
};

}  // namespace vz
