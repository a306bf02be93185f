#pragma once

#include <QVBoxLayout>
#include <QWidget>

#include "core/design/ZezizIdu.hpp"

namespace vz {

// A box of the welcome window: its content, padded, on a rounded rectangle filled with the
// surface colour and outlined 1 point inside its edge with the line colour.
class WelcomeBox final : public QWidget {
    Q_OBJECT
  public:
    WelcomeBox(double radius, double padding, QWidget* parent = nullptr);

    // The column the content goes in.
    QVBoxLayout* column() const { return column_; }
    void setColors(const DesignTokens::ZezizIdu::Colors& colors);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double radius_;
    QVBoxLayout* column_;
    DesignTokens::ZezizIdu::Colors colors_ = DesignTokens::ZezizIdu::Colors::light();
};

}  // namespace vz
