#pragma once

#include <QTransform>
#include <QWidget>

#include "core/settings/BrandBackdrop.hpp"

class QPainter;

namespace vz {

// The product's wordmark in the brand colours, kept at its 740 : 270 shape and centred in the
// space it is given. Decoration only: assistive technology skips it.
class VuviduzoWordmarkView final : public QWidget {
    Q_OBJECT
  public:
    explicit VuviduzoWordmarkView(BrandBackdrop::Colors colors, QWidget* parent = nullptr);

    void setColors(const BrandBackdrop::Colors& colors);

    // Paints the wordmark fitted into `area` (centred in it).
    static void paint(QPainter& painter, const QRectF& area, const BrandBackdrop::Colors& colors);
    // The frame the wordmark takes inside `area`.
    static QRectF fittedFrame(const QRectF& area);
    // The slant and scale that take view-box units to a canvas `width` wide (origin at its
    // top-left corner).
    static QTransform transform(double width);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    BrandBackdrop::Colors colors_;
};

}  // namespace vz
