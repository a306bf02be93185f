#pragma once

#include <QMargins>
#include <vector>

#include "ui/strip/StripWidget.hpp"

namespace vz {

// A row or column of views at their ideal sizes, a fixed spacing apart, centred across the axis,
// with padding around; it takes the size of what it holds. Hidden views take no room. The views
// are laid out in the order they were added.
class StripStack : public StripWidget {
    Q_OBJECT
  public:
    enum class Axis { horizontal, vertical };

    StripStack(Axis axis, double spacing, QWidget* parent = nullptr);

    // Adds a view (made a child of the stack) at the end.
    void add(QWidget* view);
    // Removes a view from the stack without deleting it (it stays a child).
    void remove(QWidget* view);
    // Makes these views the stack's, in this order: views left out are hidden (not deleted).
    void setViews(const std::vector<QWidget*>& views);
    // Deletes every view of the stack.
    void clear();
    const std::vector<QWidget*>& views() const { return views_; }

    void setPadding(const QMarginsF& padding);
    // Lays the views out again and takes the new size.
    void relayout();

    // The property (a double) by which a view says how far it reaches beyond its place.
    static constexpr const char* reachProperty = "stripReach";

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    bool event(QEvent* event) override;

  private:
    QSizeF contentSize() const;

    Axis axis_;
    double spacing_;
    QMarginsF padding_;
    std::vector<QWidget*> views_;
};

}  // namespace vz
