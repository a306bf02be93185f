#pragma once

#include <QAbstractButton>

namespace vz {

class MenuSearchView;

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

}  // namespace vz
