#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/StripArrangerOverlay.hpp"
#include "core/base/Clock.hpp"
#include "core/base/MainLoop.hpp"
#include "core/design/StripPalette.hpp"
#include "core/editing/MotionTrack.hpp"
#include "core/editing/RemoveBand.hpp"
#include "ui/design/DisplayLinkTicker.hpp"

namespace vz {

// The strip's row drawn from pictures while a button is dragged and dropped, laid exactly over
// the strip. `begin` takes one snapshot of the strip view (at its device pixel ratio) and shows
// one face per button, cropped from it, with the pressed one lifted (a little larger, with a
// shadow). The other faces glide aside on springs that start from where each face is on screen;
// the lifted face follows the pointer frame by frame and, dragged away, shows the remove band (an
// outline, a tint and the minus badge). At the drop the face lands, flies back, or fades and
// shrinks away; the completion runs after the motion unless `finish` comes first. With Reduce
// Motion every spring and scale gives way to a short cross-fade.
//
// Every animated value is a `MotionTrack` read at paint time; a frame ticker repaints while any
// moves. The view never takes the mouse. Main thread only.
class StripReorderOverlay final : public QWidget, public StripArrangerOverlay {
    Q_OBJECT
  public:
    // How long a landing takes before its completion (Reduce Motion: the cross-fade).
    static constexpr double settleDuration = 0.35;
    static constexpr double fadeOpacityDuration = 0.15;
    static constexpr double shadowDuration = 0.2;
    static constexpr double cornerRadius = 12;
    static constexpr double shadowOffsetY = 2;
    static constexpr double borderWidth = 2;

    StripReorderOverlay(MainLoop& loop, const Clock& clock, QWidget* parent = nullptr);
    ~StripReorderOverlay() override;

    // The view whose pixels the faces show (the strip view); held weakly.
    void setSource(QWidget* source) { source_ = source; }
    // The strip's palette for the remove band (the strip's current theme and appearance).
    std::function<StripPalette()> palette = [] { return StripPalette::light(); };

    // ---- StripArrangerOverlay --------------------------------------------------------------
    bool begin(const std::vector<Rect>& frames, int origin, bool reduceMotion) override;
    void moveLifted(double offset) override;
    void setOutside(bool outside) override;
    void reflow(const std::vector<double>& offsets) override;
    void remove(std::function<void()> completion) override;
    void settle(double landing, std::function<void()> completion) override;
    void finish() override;
    bool isActive() const override { return active_; }

    // ---- Inspection ------------------------------------------------------------------------
    struct Face {
        QPixmap picture;
        QSizeF size;
        // The rest centre, in the overlay's coordinates (origin top left).
        QPointF rest;
        MotionTrack x;
        MotionTrack scale = MotionTrack::still(1);
        MotionTrack opacity = MotionTrack::still(1);
        MotionTrack shadow = MotionTrack::still(0);
        // Reduce Motion: the place a cross-fade leaves, and the fade's progress (0 → 1).
        std::optional<double> fadingFrom;
        MotionTrack crossfade = MotionTrack::still(1);
    };
    const std::vector<Face>& faces() const { return faces_; }
    const std::vector<double>& offsets() const { return offsets_; }
    std::optional<int> origin() const { return origin_; }
    bool isOutside() const { return outside_; }
    bool hasBand() const { return bandMade_; }
    bool hasPendingCompletion() const { return finishWork_.isActive(); }
    // Whether anything still moves (the ticker repaints meanwhile).
    bool isAnimating() const;
    double now() const { return clock_.monotonic(); }

  Q_SIGNALS:
    // The lifted face entered or left the removal state (the level-change pattern's moment).
    void levelChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool liftedValid() const;
    void move(std::size_t index, double x);
    void scheduleFinish(double delay, std::function<void()> completion);
    void animate();
    QPixmap badgePicture(const RemoveBandLook& look, double scale);

    MainLoop& loop_;
    const Clock& clock_;
    QPointer<QWidget> source_;
    std::vector<Face> faces_;
    std::vector<double> offsets_;
    std::optional<int> origin_;
    bool reduceMotion_ = false;
    bool outside_ = false;
    bool bandMade_ = false;
    MotionTrack band_ = MotionTrack::still(0);
    MotionTrack badgeScale_ = MotionTrack::still(1);
    std::optional<RemoveBandLook> look_;
    Timer finishWork_;
    bool active_ = false;
    std::unique_ptr<DisplayLinkTicker> ticker_;
};

}  // namespace vz
