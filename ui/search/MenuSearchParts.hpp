#pragma once

#include <QAbstractButton>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/PinScope.hpp"
#include "core/design/StripPalette.hpp"
#include "core/search/SearchResult.hpp"

class QMenu;

namespace vz {

class MenuSearchView;

// The pieces of the menu search view. Only the view makes them; each reads what it shows from
// the view and its search state.

// The clear button at the end of the search field: the "xmark.circle.fill" symbol.
class MenuSearchClearButton final : public QAbstractButton {
    Q_OBJECT
  public:
    explicit MenuSearchClearButton(MenuSearchView* view);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    MenuSearchView* view_;
};

// The pin control of a row: "Pin" or "Pinned" with the pin symbol and a menu indicator.
// Pressing it pins for the app in front; its indicator opens the menu of both scopes.
class MenuSearchPinButton final : public QAbstractButton {
    Q_OBJECT
  public:
    MenuSearchPinButton(MenuSearchView* view, QWidget* parent);

    // The result it pins.
    void setResult(const SearchResult& result);
    const SearchResult& result() const { return result_; }
    // "Pinned" when the result is pinned in either scope, otherwise "Pin".
    QString title() const;
    // The menu of both scopes, its buttons enabled as the pins allow; made afresh each time.
    QMenu* makeMenu(QWidget* parent) const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // The part of the button that opens the menu.
    QRectF indicatorRect() const;

    MenuSearchView* view_;
    SearchResult result_;
};

// One result row: the title over its breadcrumb, the shortcut, and the pin control (while the
// row is selected or under the pointer) or the pinned mark. A click selects the row.
class MenuSearchRow final : public QWidget {
    Q_OBJECT
  public:
    MenuSearchRow(MenuSearchView* view, QWidget* parent);

    void setResult(const SearchResult& result, int index);
    const SearchResult& result() const { return result_; }
    int index() const { return index_; }
    bool isSelected() const;
    bool isHovered() const;
    // Pinned for the app in front or, failing that, for every app.
    bool isPinned() const;
    // Shows the pin control or the mark as the row's state asks.
    void refresh();
    MenuSearchPinButton* pinButton() const { return pin_; }
    // The shortcut text as drawn: its font size (shrunk to fit, down to three quarters) and
    // whether it had to be cut.
    double shortcutFontSize() const;

    // The row's height for a result: with or without a breadcrumb.
    static double heightFor(const SearchResult& result);

    // Pins the row's result through the search state.
    void pin(PinScope scope);

    // For assistive technology: the row's actions.
    QString pinForAppActionName() const;
    static QString pinEverywhereActionName();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    MenuSearchView* view_;
    SearchResult result_;
    int index_ = 0;
    MenuSearchPinButton* pin_;
};

// The "Suggested" header above the first suggestion of the assist.
class MenuSearchHeader final : public QWidget {
    Q_OBJECT
  public:
    MenuSearchHeader(MenuSearchView* view, QWidget* parent);
    static double height();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    MenuSearchView* view_;
};

// The scrolling list of rows, 300 points tall. Rows are kept and reused from one ranking to the
// next.
class MenuSearchList final : public QScrollArea {
    Q_OBJECT
  public:
    explicit MenuSearchList(MenuSearchView* view);

    // Shows the state's results, selection and suggestions.
    void reload();
    // Repaints the rows (their selection, hover and pin marks).
    void refreshRows();
    // Brings the selected row into view with the least movement, without animation.
    void scrollToSelection();

    // The rows in use, in order.
    std::vector<MenuSearchRow*> rows() const;
    MenuSearchRow* row(int index) const;
    // The header, while suggestions are shown.
    MenuSearchHeader* header() const;

  private:
    MenuSearchView* view_;
    QWidget* content_;
    std::vector<MenuSearchRow*> pool_;
    std::size_t used_ = 0;
    MenuSearchHeader* header_;
};

// The area shown in place of the list when there are no results: the empty state with a
// snapshot, the reading state without one. One element for assistive technology.
class MenuSearchEmptyState final : public QWidget {
    Q_OBJECT
  public:
    explicit MenuSearchEmptyState(MenuSearchView* view);

    // The texts shown, top to bottom.
    QStringList texts() const;
    bool isReading() const;
    void refresh();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    MenuSearchView* view_;
};

// The footer: the outcome of the last pin, or the key hints.
class MenuSearchFooter final : public QWidget {
    Q_OBJECT
  public:
    explicit MenuSearchFooter(MenuSearchView* view);

    // The message's lines as drawn (at most two); empty while the hints show.
    QStringList messageLines() const;
    bool showsHints() const;
    void refresh();
    QSize sizeHint() const override;

    // The key hints: key text and description.
    static const std::vector<std::pair<QString, QString>>& hints();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double textWidth() const;

    MenuSearchView* view_;
};

}  // namespace vz
