#pragma once

#include <QRect>
#include <QRectF>
#include <QWidget>
#include <vector>

class QEvent;

namespace vz {

// The strip's window: one frameless top-level window that stays above the other apps' windows,
// is never managed, never takes the keyboard focus and never activates the program. It is made
// once and kept. While it is hidden, clicks pass through it.
//
// Where a compositor runs the window is translucent and stays on screen: hidden means fully
// transparent, and the strip fades by the window's opacity. Where none runs a window cannot be
// partly transparent: it is opaque, cut to the rounded shapes of its content, and hidden means
// taken off the screen; the opening and closing show no fade there.
// Main thread only.
class StripPanel final : public QWidget {
    Q_OBJECT
  public:
    // `translucent`: whether the window is made with an alpha channel (a compositor ran when it
    // was made).
    explicit StripPanel(bool translucent);
    ~StripPanel() override;

    bool translucent() const { return translucent_; }
    // Whether the window fades by its opacity (a compositor runs and the window is translucent);
    // otherwise it is cut to its shapes and only shown or taken away.
    void setCompositing(bool compositing);
    bool compositing() const { return compositing_; }

    // The frame in Qt's coordinates, without the motion's offset.
    void setFrame(const QRect& frame);
    const QRect& frame() const { return frame_; }
    // The opacity and the offset (points, upwards) the motion shows now.
    void present(double opacity, double offset);
    double presentedOpacity() const { return opacity_; }
    double presentedOffset() const { return offset_; }
    // Clicks reach the window (the strip is shown) or pass through it.
    void setTakesMouse(bool takes);
    bool takesMouse() const { return takesMouse_; }
    // The rounded shapes of the content, in the window; the window is cut to them while it is
    // not composited.
    void setShapes(const std::vector<QRectF>& shapes, double radius);
    // The view that fills the window.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void applyMask();
    void applyGeometry();
    void refreshInputArea();

    bool translucent_;
    bool compositing_ = false;
    QRect frame_;
    double opacity_ = 0;
    double offset_ = 0;
    bool takesMouse_ = false;
    std::vector<QRectF> shapes_;
    double radius_ = 0;
    QWidget* content_ = nullptr;
};

}  // namespace vz
