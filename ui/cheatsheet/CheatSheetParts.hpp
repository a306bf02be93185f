#pragma once

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

#include "core/cheatsheet/CheatSheetEntry.hpp"

namespace vz {

class CheatSheetView;
class CheatSheetRow;

// The pieces of the cheat-sheet view. Only the view makes them; each reads what it shows from
// the view and its state.

// A row's button: adds its entry to the front app's strip, or pins it for every app. A click
// does only that: it neither selects nor runs the row.
class CheatSheetRowButton final : public QAbstractButton {
    Q_OBJECT
  public:
    enum class Role : std::uint8_t { add, pin };
    CheatSheetRowButton(CheatSheetView* view, CheatSheetRow* row, Role role);

    Role role() const { return role_; }
    // The help text and accessible name.
    QString label() const;
    void refresh();
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CheatSheetView* view_;
    CheatSheetRow* row_;
    Role role_;
};

// One shortcut: its title over the submenu it sits in, the two row buttons (while selected or
// under the pointer), and the shortcut. A click selects the row and runs it.
class CheatSheetRow final : public QWidget {
    Q_OBJECT
  public:
    CheatSheetRow(CheatSheetView* view, QWidget* parent);

    void setEntry(const CheatSheetEntry& entry);
    const CheatSheetEntry& entry() const { return entry_; }
    const std::string& id() const { return id_; }
    bool isSelected() const;
    bool isHovered() const;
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
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    double titleWidth() const;

    CheatSheetView* view_;
    CheatSheetEntry entry_;
    std::string id_;
    bool pressed_ = false;
    CheatSheetRowButton* add_;
    CheatSheetRowButton* pin_;
};

// A section's heading: the menu's name.
class CheatSheetHeading final : public QWidget {
    Q_OBJECT
  public:
    CheatSheetHeading(CheatSheetView* view, QWidget* parent);
    void setMenu(const std::string& menu);
    static double height();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CheatSheetView* view_;
    QString menu_;
};

// The app's name in the sheet's header for assistive technology: the sheet paints the name, and
// this element, laid over it and drawing nothing, carries it as the sheet's heading.
class CheatSheetAppName final : public QWidget {
    Q_OBJECT
  public:
    explicit CheatSheetAppName(QWidget* parent);
};

// The list's scroll bar: a slim rounded thumb on the sheet's surface, where the style's would be.
class CheatSheetScrollBar final : public QScrollBar {
    Q_OBJECT
  public:
    explicit CheatSheetScrollBar(CheatSheetView* view);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CheatSheetView* view_;
};

// The columns of sections, scrolling once taller than the list's limit (for a picture, at full
// height and never scrolling). Rows and headings are kept and reused from one layout to the
// next.
class CheatSheetList final : public QScrollArea {
    Q_OBJECT
  public:
    explicit CheatSheetList(CheatSheetView* view);

    // Lays out the state's columns; answers the height of all of them.
    void reload();
    // The columns' full height, with the insets.
    double contentHeight() const { return contentHeight_; }
    // Repaints the rows (their selection and hover).
    void refreshRows();
    // Brings the selected row into view with the least movement, without animation.
    void scrollToSelection();

    // The rows in use, in reading order (column by column), and the one of an entry id.
    std::vector<CheatSheetRow*> rows() const;
    CheatSheetRow* row(const std::string& id) const;
    std::vector<CheatSheetHeading*> headings() const;
    QWidget* content() const { return content_; }

  private:
    CheatSheetView* view_;
    QWidget* content_;
    std::vector<CheatSheetRow*> rows_;
    std::vector<CheatSheetHeading*> headings_;
    std::size_t rowsUsed_ = 0;
    std::size_t headingsUsed_ = 0;
    double contentHeight_ = 0;
};

// What shows in place of the list when there is nothing to list. One element for assistive
// technology.
class CheatSheetEmptyState final : public QWidget {
    Q_OBJECT
  public:
    explicit CheatSheetEmptyState(CheatSheetView* view);
    // The title and the line under it.
    QStringList texts() const;
    void refresh();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CheatSheetView* view_;
};

// The footer: the sentence about the last add or pin, or the key hints.
class CheatSheetFooter final : public QWidget {
    Q_OBJECT
  public:
    explicit CheatSheetFooter(CheatSheetView* view);

    // The message's lines as drawn (at most two); empty while the hints show.
    QStringList messageLines() const;
    bool showsHints() const;
    void refresh();
    QSize sizeHint() const override;

    // The key hints on the left: key and label; and the one on the right.
    static const std::vector<std::pair<QString, QString>>& hints();
    static std::pair<QString, QString> closeHint();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double textWidth() const;

    CheatSheetView* view_;
};

}  // namespace vz
