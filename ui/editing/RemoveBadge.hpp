#pragma once

#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include "core/editing/RemoveBand.hpp"

class QPainter;

namespace vz {

// The remove band's minus badge: a disc in the look's `badgeDisc` with the minus glyph in its
// `badgeGlyph`, as large as the badge's type token. Decorative: hidden from assistive technology.
class RemoveBadge final : public QWidget {
    Q_OBJECT
  public:
    explicit RemoveBadge(const RemoveBandLook& look, QWidget* parent = nullptr);

    void setLook(const RemoveBandLook& look);
    const RemoveBandLook& look() const { return look_; }

    // The badge's size in points.
    static QSizeF badgeSize();
    // Draws the badge filling the rectangle.
    static void paint(QPainter& painter, const QRectF& rect, const RemoveBandLook& look);
    // The badge as a picture at a device pixel ratio.
    static QPixmap picture(const RemoveBandLook& look, double scale);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    RemoveBandLook look_;
};

}  // namespace vz
