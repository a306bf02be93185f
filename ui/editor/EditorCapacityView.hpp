#pragma once

#include <QWidget>

#include "core/editing/EditorCapacity.hpp"

namespace vz {

// The stage's capacity indicator: a bar 60 wide showing the width the edited strip uses out of
// its budget (not for an empty strip), and the line of how many places are used; both in the
// warning colour when a place would not show, else the accent and secondary colours. The
// tooltip explains the two limits; assistive technology reads the line with the places and the
// width as its value.
class EditorCapacityView final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double barWidth = 60;
    static constexpr double barHeight = 4;
    static constexpr double spacing = 6;

    explicit EditorCapacityView(QWidget* parent = nullptr);

    void setReport(const EditorCapacity::Report& report, int leading);

    const QString& text() const { return text_; }
    const QString& value() const { return value_; }
    bool showsBar() const { return !empty_; }
    bool warns() const { return warns_; }
    // The bar's fill fraction.
    double fraction() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    EditorCapacity::Report report_;
    QString text_;
    QString value_;
    bool empty_ = true;
    bool warns_ = false;
};

}  // namespace vz
