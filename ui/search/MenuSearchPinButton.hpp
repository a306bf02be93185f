#pragma once

#include <QString>

#include "core/search/SearchResult.hpp"
#include "ui/design/PanelButton.hpp"

class QMenu;

namespace vz {

class MenuSearchView;

// The pin control of a row: "Pin" or "Pinned" with the pin symbol and a menu indicator.
// Pressing it pins for the app in front; its indicator opens the menu of both scopes.
class MenuSearchPinButton final : public PanelButton {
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
    void paintFace(QPainter& painter, const StripPalette& colors) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // The part of the button that opens the menu.
    QRectF indicatorRect() const;

    MenuSearchView* search_;
    SearchResult result_;
};

}  // namespace vz
