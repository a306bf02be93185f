#pragma once

#include <string>
#include <vector>

#include "ui/design/PanelList.hpp"
#include "ui/design/PartPool.hpp"

namespace vz {

class CheatSheetView;
class CheatSheetRow;
class PanelHeading;

// The cheat sheet's columns of sections, each under its menu's heading, scrolling once taller
// than the list's limit (for a picture, at full height and never scrolling). Rows and headings
// are kept and reused from one layout to the next.
class CheatSheetList final : public PanelList {
    Q_OBJECT
  public:
    explicit CheatSheetList(CheatSheetView* view);

    // Lays out the state's columns.
    void reload();
    // The columns' full height, with the insets.
    double contentHeight() const { return contentHeight_; }
    // Repaints the rows (their selection and hover).
    void refreshRows();
    // Brings the selected row into view with the least movement, without animation.
    void scrollToSelection();

    // The rows in use, in reading order (column by column), and the one of an entry id.
    std::vector<CheatSheetRow*> rows() const { return rows_.used(); }
    CheatSheetRow* row(const std::string& id) const;
    std::vector<PanelHeading*> headings() const { return headings_.used(); }

  private:
    CheatSheetView* sheet_;
    PartPool<CheatSheetRow> rows_;
    PartPool<PanelHeading> headings_;
    double contentHeight_ = 0;
};

}  // namespace vz
