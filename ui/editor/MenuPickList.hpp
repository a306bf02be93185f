#pragma once

#include <QScrollArea>
#include <QString>
#include <vector>

#include "core/editor/MenuPickEntry.hpp"

namespace vz {

class MenuPickHeader;
class MenuPickRow;
class MenuPickView;

// The scrolling list of the all-commands panel: headings and rows in the order given. Rows and
// headings are kept and reused from one filter to the next.
class MenuPickList final : public QScrollArea {
    Q_OBJECT
  public:
    struct Line {
        // A heading when set; otherwise a row for the entry.
        std::optional<QString> heading;
        MenuPickEntry entry;
        bool showsMenus = false;
    };

    explicit MenuPickList(MenuPickView* view);

    void setLines(const std::vector<Line>& lines);
    // Repaints the rows (their selection, a full strip).
    void refreshRows();
    // Brings the selected row into view with the least movement.
    void scrollToSelection();

    std::vector<MenuPickRow*> rows() const;
    std::vector<MenuPickHeader*> headers() const;
    MenuPickRow* row(const std::string& id) const;

  private:
    MenuPickView* view_;
    QWidget* content_;
    std::vector<MenuPickRow*> rowPool_;
    std::vector<MenuPickHeader*> headerPool_;
    std::size_t rowsUsed_ = 0;
    std::size_t headersUsed_ = 0;
};

}  // namespace vz
