#pragma once

#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/Subscription.hpp"
#include "core/editing/RemoveBand.hpp"
#include "ui/design/FrameAnimator.hpp"
#include "ui/strip/StripEnvironment.hpp"

namespace vz {

class StripEditorTab;

// The floating copy of the slot the stage's drag has lifted, drawn over the whole page: it
// follows the pointer 5 % larger with a soft shadow, takes the remove look (a tinted outline and
// the minus badge at its top trailing corner) while it is off the strip, lands where the reorder
// state sends it and shrinks away when removed. It takes no pointer events and says nothing to
// assistive technology. Its origin must be the page's, as the reorder state's frames are in the
// page's coordinates.
//
// With an animator, the copy eases from what it drew to what the reorder state now asks for, in
// the curve of that change: it grows when lifted, flies to its landing place, shrinks away. While
// dragged it stays on the pointer. The reorder state's changes of one turn are taken together,
// on the next turn of the main loop, so a landing is seen as one change.
class EditorLiftLayer final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double padding = 2;
    static constexpr double outlineRadius = 12;
    static constexpr double draggedScale = 1.05;
    static constexpr double removingScale = 0.6;
    static constexpr double badgeOffset = 3;

    EditorLiftLayer(StripEditorTab& tab, QWidget* parent = nullptr);
    ~EditorLiftLayer() override;

    void setEnvironment(const StripEnvironment& environment);
    // Where the copy's motions run; none: it takes each state at once.
    void setAnimator(WeakAnimator animator) { animator_ = std::move(animator); }

    // What the layer draws now: nothing, or the copy's frame (before its scale), scale and
    // opacity, and whether it has the remove look.
    struct Copy {
        QRectF frame;
        double scale = 1;
        double opacity = 1;
        bool band = false;
        bool shadow = false;
    };
    std::optional<Copy> copy() const;
    // What is drawn at this moment, on the way to `copy()`.
    std::optional<Copy> drawn() const { return drawn_; }
    RemoveBandLook look() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void followSoon();
    void follow();

    StripEditorTab& tab_;
    StripEnvironment environment_;
    WeakAnimator animator_;
    std::optional<Copy> drawn_;
    // The state the running motion heads for.
    std::optional<Copy> aim_;
    bool followPosted_ = false;
    std::vector<Subscription> sinks_;
};

}  // namespace vz
