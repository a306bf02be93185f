#pragma once

#include <QString>

#include "core/accessibility/PinScope.hpp"
#include "core/search/SearchResult.hpp"
#include "ui/design/PanelRow.hpp"

namespace vz {

class MenuSearchView;
class MenuSearchPinButton;

// One result row of the menu search: the title over its breadcrumb, the shortcut, and the pin
// control (while the row is selected or under the pointer) or the pinned mark. A click selects
// the row.
class MenuSearchRow final : public PanelRow {
    Q_OBJECT
  public:
    MenuSearchRow(MenuSearchView* view, QWidget* parent);

    void setResult(const SearchResult& result, int index);
    const SearchResult& result() const { return result_; }
    int index() const { return index_; }
    bool isSelected() const override;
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
    void resizeEvent(QResizeEvent* event) override;

  private:
    MenuSearchView* search_;
    SearchResult result_;
    int index_ = 0;
    MenuSearchPinButton* pin_;
};

}  // namespace vz
