#pragma once

#include <QAbstractButton>

namespace vz {

// The "Create a custom command…" button of the strip editor's palette, at the large control
// size: its title after a chevron that points right while the chips are hidden and down while
// they show.
class EditorCreateButton final : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr double height = 32;
    static constexpr double paddingH = 14;
    static constexpr double spacing = 8;
    static constexpr double chevronSide = 12;
    static constexpr double radius = 8;

    explicit EditorCreateButton(QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    bool expanded_ = false;
    bool hovered_ = false;
};

}  // namespace vz
