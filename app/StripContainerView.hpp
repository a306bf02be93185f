#pragma once

#include <QColor>
#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <optional>
#include <vector>

#include "ui/design/FrameAnimator.hpp"

class QGraphicsOpacityEffect;

namespace vz {

// The strip panel's content: the strip at the top, centred, the reorder overlay exactly over it
// (when there is one) and the footer pill 4 points below it, each at the size the panel
// controller measured. It fades the footer in (0.18 s, easing out) and takes it away at once.
// Where no compositor runs the window cannot be translucent: the container then paints an
// opaque backdrop in the strip's chrome colour under the strip and the footer, and the panel cuts
// the window to their rounded shapes. Main thread only.
class StripContainerView final : public QWidget {
    Q_OBJECT
  public:
    // Between the strip and the footer.
    static constexpr double footerGap = 4;
    static constexpr double fadeDuration = 0.18;

    // `overlay` may be null; the views become the container's children in the order strip,
    // overlay, footer. The container holds the animator weakly: gone first, it is not reached.
    StripContainerView(QWidget* strip, QWidget* overlay, QWidget* toast, FrameAnimator& animator,
                       QWidget* parent = nullptr);
    ~StripContainerView() override;

    // The footer's size (none: no footer) and the strip's. Changes of less than a point in both
    // directions leave the strip where it is.
    void setSizes(std::optional<QSizeF> toast, QSizeF strip);
    // Fades the footer in (at once with Reduce Motion) or takes it away at once.
    void setToastVisible(bool visible, bool reduceMotion);
    void layoutParts();

    const std::optional<QSizeF>& stripSize() const { return stripSize_; }
    const std::optional<QSizeF>& toastSize() const { return toastSize_; }
    // The footer's opacity as shown now.
    double toastOpacity() const { return toastOpacity_; }
    // The strip's and the footer's frames in the container.
    QRectF stripFrame() const;
    QRectF toastFrame() const;
    // The rounded shapes that show: the strip, and the footer while it shows.
    std::vector<QRectF> shapes() const;

    // The opaque backdrop (without a compositor): its colour, or none.
    void setBackdrop(std::optional<QColor> color);
    const std::optional<QColor>& backdrop() const { return backdrop_; }

    QWidget* strip() const { return strip_; }
    QWidget* overlay() const { return overlay_; }
    QWidget* toast() const { return toast_; }

  Q_SIGNALS:
    // The shapes may have changed (the panel cuts its window again).
    void shapesChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void applyToastOpacity(double opacity);
    QRect viewFrame(const QRect& strip) const;
    void setFrameIfChanged(QWidget* view, const QRect& frame);
    // Repaints and tells that the shapes may have changed.
    void reshape();

    QPointer<QWidget> strip_;
    QPointer<QWidget> overlay_;
    QPointer<QWidget> toast_;
    WeakAnimator animator_;
    QGraphicsOpacityEffect* fade_ = nullptr;
    std::optional<QSizeF> stripSize_;
    std::optional<QSizeF> toastSize_;
    double toastOpacity_ = 0;
    std::optional<QColor> backdrop_;
};

}  // namespace vz
