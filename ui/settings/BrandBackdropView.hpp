#pragma once

#include <QWidget>

class QPainter;

namespace vz {

// The product's blue backdrop, filling the view: dark or light.
class BrandBackdropView final : public QWidget {
    Q_OBJECT
  public:
    explicit BrandBackdropView(bool dark, QWidget* parent = nullptr);

    bool isDark() const { return dark_; }
    void setDark(bool dark);

    // Paints the backdrop over `area`.
    static void paint(QPainter& painter, const QRectF& area, bool dark);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool dark_;
};

}  // namespace vz
