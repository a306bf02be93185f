/*
 * Draws a floating copy of the strip button being reordered above the editor, and animates its
 * scale, opacity and frame as the reorder gesture changes phase. Every change to the reorder state
 * or the edited strip goes through `followSoon`, which posts at most one `follow` at a time.
 * `follow` computes the target with `copy`, then either jumps straight to it or runs a motion from
 * the last drawn copy. `paintEvent` draws `drawn_`: a shadow while dragging, the button label, and
 * the remove band and badge when the band shows.
 */
#include "ui/editor/EditorLiftLayer.hpp"

#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "core/editor/StripEditorTab.hpp"
#include "ui/design/FrameAnimator.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/SurfacePainter.hpp"
#include "ui/editing/RemoveBadge.hpp"
#include "ui/strip/StripButtonLabel.hpp"

namespace vz {

namespace {

// The single animator key this layer uses, so `run` and `cancel` act on one motion and a new run
// replaces the old one.
constexpr const char* motionKey = "editor-lift";

// Linear interpolation: t = 0 gives `from` and t = 1 gives `to`, so mix(10, 20, 0.25) = 12.5.
double mix(double from, double to, double t) {
    return from + (to - from) * t;
}

// Interpolates position and size each on their own, so a frame can move and resize in the same
// motion.
QRectF mix(const QRectF& from, const QRectF& to, double t) {
    return {mix(from.x(), to.x(), t), mix(from.y(), to.y(), t), mix(from.width(), to.width(), t),
            mix(from.height(), to.height(), t)};
}

}  // namespace

EditorLiftLayer::EditorLiftLayer(StripEditorTab& tab, QWidget* parent)
    : QWidget(parent), tab_(tab) {
    // The layer only draws; mouse events pass through to the editor beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    EditorReorder& reorder = tab_.controller().reorder;
    // All five subscriptions share this handler, so a burst of changes in one turn leads to one
    // `follow`.
    const auto redraw = [this](const auto&) { followSoon(); };
    sinks_.push_back(reorder.id.subscribe(redraw));
    sinks_.push_back(reorder.gesture.subscribe(redraw));
    sinks_.push_back(reorder.translation.subscribe(redraw));
    sinks_.push_back(reorder.layout.subscribe(redraw));
    sinks_.push_back(tab_.controller().editor.subscribe(redraw));
}

EditorLiftLayer::~EditorLiftLayer() {
    // Drops the subscriptions first, so no change can post a new follow while the layer is being
    // destroyed.
    sinks_.clear();
    if (animator_) {
        // The running motion's frame callback captures `this`, so it must stop before the layer is
        // gone.
        animator_->cancel(motionKey);
    }
}

void EditorLiftLayer::followSoon() {
    // Only one follow is pending at a time; `followPosted_` is cleared when that follow runs.
    if (followPosted_) {
        return;
    }
    followPosted_ = true;
    // The QPointer lets a follow posted before the layer was destroyed do nothing.
    tab_.loop().post([layer = QPointer<EditorLiftLayer>(this)] {
        if (layer) {
            layer->followPosted_ = false;
            layer->follow();
        }
    });
}

void EditorLiftLayer::follow() {
    const auto target = copy();
    const EditorReorder& reorder = tab_.controller().reorder;
    const bool dragging = reorder.gesture->phase == ReorderGesture::Phase::dragging;
    const bool animate = animator_ && target && reorder.animation.animates();
    // With no animator, no target or animation turned off, it snaps to the target; a null target
    // clears what is drawn.
    if (!animate) {
        if (animator_) {
            animator_->cancel(motionKey);
        }
        aim_.reset();
        drawn_ = target;
        update();
        return;
    }
    // A copy that was not drawn yet starts at rest, so the lift grows it.
    Copy from = drawn_.value_or(Copy{target->frame, 1, target->opacity, false, false});
    // While dragging, the frames read the frame live from the pointer, so the frame is left out of
    // the comparison.
    const bool sameAim = aim_ && aim_->scale == target->scale && aim_->opacity == target->opacity &&
                         aim_->band == target->band && (dragging || aim_->frame == target->frame);
    if (sameAim && animator_->isRunning(motionKey)) {
        // Under way already; the frames read the pointer's place as they go.
        return;
    }
    // The start already equals the target, so a motion would show no change.
    const bool arrived = from.scale == target->scale && from.opacity == target->opacity &&
                         (dragging || from.frame == target->frame);
    if (arrived) {
        animator_->cancel(motionKey);
        aim_.reset();
        drawn_ = target;
        update();
        return;
    }
    // Records the aim, so a later follow toward the same target leaves the running motion alone.
    aim_ = target;
    drawn_ = from;
    animator_->run(
        motionKey, reorder.animation,
        [this, from, dragging](double t) {
            // Reads the target again on each frame, so a target that changes mid-motion is still
            // reached; if the drag has ended, the frame is skipped.
            const auto to = copy();
            if (!to) {
                return;
            }
            Copy now = *to;
            now.scale = mix(from.scale, to->scale, t);
            // Clamps the opacity so it stays within 0 to 1.
            now.opacity = std::clamp(mix(from.opacity, to->opacity, t), 0.0, 1.0);
            if (!dragging) {
                now.frame = mix(from.frame, to->frame, t);
            }
            drawn_ = now;
            update();
        },
        [this] { aim_.reset(); });
}

void EditorLiftLayer::setEnvironment(const StripEnvironment& environment) {
    environment_ = environment;
    update();
}

RemoveBandLook EditorLiftLayer::look() const {
    const auto& appearance = environment_.appearance;
    return RemoveBandLook::look(appearance.dark, appearance.increasedContrast, tab_.reduceMotion());
}

std::optional<EditorLiftLayer::Copy> EditorLiftLayer::copy() const {
    const StripEditorController& controller = tab_.controller();
    const EditorReorder& reorder = controller.reorder;
    const auto& id = reorder.id.get();
    // No copy when no command is being reordered, or when its id is no longer in the edited strip.
    if (!id || !controller.editor->index(*id)) {
        return std::nullopt;
    }
    using Phase = ReorderGesture::Phase;
    const Phase phase = reorder.gesture->phase;
    const bool reduce = tab_.reduceMotion();
    const RemoveBandLook band = look();
    Copy out;
    out.band = reorder.showsRemoveBand();
    out.shadow = phase == Phase::dragging;
    // With reduced motion the copy keeps Copy's default scale, so it never grows or shrinks.
    if (!reduce) {
        out.scale = phase == Phase::removing   ? removingScale
                    : phase == Phase::dragging ? draggedScale
                                               : 1.0;
    }
    // Removing fades the copy out, settling fades it to the band's face opacity (or out with
    // reduced motion), and dragging shows it fully opaque.
    switch (phase) {
        case Phase::removing:
            out.opacity = 0;
            break;
        case Phase::settling:
            out.opacity = reduce ? 0 : band.faceOpacity;
            break;
        case Phase::dragging:
            out.opacity = 1;
            break;
        default:
            out.opacity = band.faceOpacity;
            break;
    }
    const Rect& start = reorder.start;
    const Size& moved = reorder.translation.get();
    // Start rect moved by the translation: start (100, 20, 60, 40) moved by (15, −5) gives (115,
    // 15, 60, 40).
    out.frame = QRectF(start.x + moved.width, start.y + moved.height, start.width, start.height);
    return out;
}

void EditorLiftLayer::paintEvent(QPaintEvent*) {
    const auto& shown = drawn_;
    // Nothing is drawn, or it is fully transparent, so there is nothing to paint.
    if (!shown || shown->opacity <= 0) {
        return;
    }
    const StripEditorController& controller = tab_.controller();
    const auto& id = controller.reorder.id.get();
    const auto at = id ? controller.editor->index(*id) : std::nullopt;
    if (!at) {
        return;  // the drag ended since this was drawn
    }
    const EditorItem& item = controller.editor->items()[static_cast<std::size_t>(*at)];
    const StripButton button = controller.editor->button(
        item, [&](std::string_view symbol) { return controller.model().symbolExists(symbol); });
    const StripButtonLabel label =
        StripButtonLabel::make(button, controller.reorder.number, StripButtonState::normal, true,
                               controller.capacity().keyCap);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(shown->opacity);
    const QPointF centre = shown->frame.center();
    // Scales about the frame's centre, so the copy grows and shrinks in place.
    p.translate(centre);
    p.scale(shown->scale, shown->scale);
    p.translate(-centre);
    const QRectF face = shown->frame.adjusted(padding, padding, -padding, -padding);
    if (shown->shadow) {
        // A soft shadow 2 points down: a few widening layers of a faint black.
        for (int ring = 6; ring >= 1; --ring) {
            const double grow = ring;
            const QRectF blur = face.translated(0, 2).adjusted(-grow, -grow, grow, grow);
            SurfacePainter::fill(p, blur, StripMetrics::buttonCornerRadius + grow,
                                 QColor(0, 0, 0, static_cast<int>(0.28 * 255 / 8)));
        }
    }
    label.paint(p, face, environment_.palette(), environment_.monospaced(), environment_.measure);
    if (shown->band) {
        const RemoveBandLook band = look();
        // Tints the face with the band's outline colour at 0.18 alpha, then strokes a 2-point
        // outline inside it.
        SurfacePainter::fill(p, face, outlineRadius, QtColors::color(band.outline, 0.18));
        SurfacePainter::strokeInside(p, face, outlineRadius, QtColors::color(band.outline), 2);
        const QSizeF badge = RemoveBadge::badgeSize();
        // Places the badge at the frame's top-right corner, pushed out by `badgeOffset` on both
        // axes.
        const QRectF badgeRect(shown->frame.right() - badge.width() + badgeOffset,
                               shown->frame.top() - badgeOffset, badge.width(), badge.height());
        RemoveBadge::paint(p, badgeRect, band);
    }
}

}  // namespace vz
