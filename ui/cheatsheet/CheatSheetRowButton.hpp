#pragma once

#include <QString>
#include <cstdint>

#include "ui/design/PanelButton.hpp"

namespace vz {

class CheatSheetView;
class CheatSheetRow;

// A row's button: adds its entry to the front app's strip, or pins it for every app. A click
// does only that: it neither selects nor runs the row.
class CheatSheetRowButton final : public PanelButton {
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
    void paintFace(QPainter& painter, const StripPalette& colors) override;

  private:
    CheatSheetView* sheet_;
    CheatSheetRow* row_;
    Role role_;
};

}  // namespace vz
