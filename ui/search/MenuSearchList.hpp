#pragma once

#include <vector>

#include "ui/design/PanelList.hpp"
#include "ui/design/PartPool.hpp"

namespace vz {

class MenuSearchView;
class MenuSearchRow;
class PanelHeading;

// The scrolling list of the menu search's rows, 300 points tall, with the "Suggested" heading
// above the first suggestion of the assist. Rows are kept and reused from one ranking to the
// next.
class MenuSearchList final : public PanelList {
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
    std::vector<MenuSearchRow*> rows() const { return rows_.used(); }
    MenuSearchRow* row(int index) const;
    // The heading, while suggestions are shown.
    PanelHeading* header() const;

  private:
    MenuSearchView* search_;
    PartPool<MenuSearchRow> rows_;
    PanelHeading* header_;
};

}  // namespace vz
