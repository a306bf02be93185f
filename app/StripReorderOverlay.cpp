/*
 * Plays the drag-and-drop motion of the strip's buttons over one snapshot of the strip view.
 * `begin` crops a face per button frame from a single grab and lifts the origin face;
 * `moveLifted`, `setOutside` and `reflow` then retarget the faces' MotionTracks, and `remove` or
 * `settle` start the closing motion and schedule the completion on the main loop. Each call ends
 * in `animate`, which repaints and keeps the display-link ticker running only while some track is
 * unfinished, and `paintEvent` samples every track at the clock's current time. `begin` calls
 * `finish` first, so a new drag never inherits faces or a pending completion.
 */
#include "app/StripReorderOverlay.hpp"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>

#include "core/editing/ReorderMotion.hpp"
#include "ui/editing/RemoveBadge.hpp"
#include "ui/strip/StripDrawing.hpp"

namespace vz {

namespace {

// Every spring here (the lift, the neighbours gliding aside, the landing) is built from these same
// response and damping constants.
ReorderMotion::Spring reorderSpring() {
    return ReorderMotion::spring(ReorderMotion::springResponse, ReorderMotion::springDamping);
}

// The key holds both colours and the scale, so a palette change or another pixel ratio makes a new
// picture instead of reusing an old one; scale 2 gives a key ending in "-2".
QString badgeKey(const RemoveBandLook& look, double scale) {
    const QColor disc = StripDrawing::color(look.badgeDisc);
    const QColor glyph = StripDrawing::color(look.badgeGlyph);
    return QStringLiteral("badge-%1-%2-%3").arg(disc.name(), glyph.name()).arg(scale);
}

// Badge pictures by look and scale, made once per process.
std::map<QString, QPixmap>& badgeCache() {
    // Function-local static: made on first use and never emptied.
    static std::map<QString, QPixmap> cache;
    return cache;
}

}  // namespace

// Mouse events pass through to the strip underneath, which keeps receiving the drag. The ticker's
// time argument is ignored because every track reads `clock_` itself.
StripReorderOverlay::StripReorderOverlay(MainLoop& loop, const Clock& clock, QWidget* parent)
    : QWidget(parent), loop_(loop), clock_(clock) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    ticker_ = std::make_unique<DisplayLinkTicker>(loop_, [this](double) { animate(); });
}

// Cancelling first keeps a scheduled completion from running after the overlay is gone.
StripReorderOverlay::~StripReorderOverlay() {
    finishWork_.cancel();
    ticker_->pause();
}

// `origin_` indexes `faces_`; both are set by `begin` and cleared by `finish`, so this holds only
// during a drag.
bool StripReorderOverlay::liftedValid() const {
    return origin_ && *origin_ >= 0 && static_cast<std::size_t>(*origin_) < faces_.size();
}

// Returns false, with the overlay left hidden, when `origin` is out of range, there is no source,
// the source has no size, or the grab is null; the leading `finish` still ends any earlier drag.
bool StripReorderOverlay::begin(const std::vector<Rect>& frames, int origin, bool reduceMotion) {
    finish();
    if (origin < 0 || static_cast<std::size_t>(origin) >= frames.size() || !source_ ||
        source_->width() <= 0 || source_->height() <= 0) {
        return false;
    }
    const QPixmap snapshot = source_->grab();
    if (snapshot.isNull()) {
        return false;
    }
    // Snapshot pixels per logical pixel: a 400-wide view grabbed as 800 pixels gives 2.
    const double scale = snapshot.width() / static_cast<double>(source_->width());
    // The frames are in the strip window's coordinates; the overlay lies exactly over the source.
    const QPoint shift = source_->mapTo(source_->window(), QPoint(0, 0));
    reduceMotion_ = reduceMotion;
    outside_ = false;
    bandMade_ = false;
    band_ = MotionTrack::still(0);
    badgeScale_ = MotionTrack::still(1);
    look_.reset();
    // All offsets start at zero, so `reflow` moves only the faces whose offset differs from zero.
    offsets_.assign(frames.size(), 0);
    faces_.clear();
    for (const Rect& frame : frames) {
        const QRectF local(frame.x - shift.x(), frame.y - shift.y(), frame.width, frame.height);
        // Left and top are floored and right and bottom ceiled so the crop covers every pixel the
        // frame touches: x 10.3 to 50.6 at scale 2 gives pixels 20 to 102, width 82.
        const QRect pixels(static_cast<int>(std::floor(local.x() * scale)),
                           static_cast<int>(std::floor(local.y() * scale)),
                           static_cast<int>(std::ceil(local.right() * scale)) -
                               static_cast<int>(std::floor(local.x() * scale)),
                           static_cast<int>(std::ceil(local.bottom() * scale)) -
                               static_cast<int>(std::floor(local.y() * scale)));
        Face face;
        face.picture = snapshot.copy(pixels);
        // With the ratio set, the crop draws at its logical size rather than its pixel size.
        face.picture.setDevicePixelRatio(scale);
        face.size = local.size();
        face.rest = local.center();
        // Only x is animated; each face is always drawn at its rest y.
        face.x = MotionTrack::still(face.rest.x());
        faces_.push_back(std::move(face));
    }
    origin_ = origin;
    Face& lifted = faces_[static_cast<std::size_t>(origin)];
    lifted.shadow = MotionTrack::still(ReorderMotion::liftShadowOpacity);
    lifted.opacity = MotionTrack::still(ReorderMotion::liftOpacity);
    // With Reduce Motion the lifted face keeps scale 1 and shows the lift only by its shadow and
    // opacity.
    if (!reduceMotion_) {
        lifted.scale = MotionTrack::springing(1, ReorderMotion::liftScale, now(), reorderSpring());
    }
    show();
    raise();
    // `active_` must be true before `animate`, or the ticker would stay paused and the lift spring
    // would not play.
    active_ = true;
    animate();
    return true;
}

// `offset` is measured from the face's rest centre. A still track makes the face follow the
// pointer with no lag. The clamp keeps the whole face inside the overlay; it is skipped when the
// face is at least as wide as the overlay, since `std::clamp` needs its low bound not above its
// high one. Width 300 and face 60 give x in 30…270.
void StripReorderOverlay::moveLifted(double offset) {
    if (!liftedValid()) {
        return;
    }
    Face& face = faces_[static_cast<std::size_t>(*origin_)];
    double x = face.rest.x() + offset;
    if (width() > face.size.width()) {
        x = std::clamp(x, face.size.width() / 2, width() - face.size.width() / 2);
    }
    face.x = MotionTrack::still(x);
    update();
}

void StripReorderOverlay::setOutside(bool outside) {
    // A repeated value or no drag changes nothing, so `levelChanged` is emitted once per entry and
    // once per exit.
    if (outside == outside_ || !liftedValid()) {
        return;
    }
    outside_ = outside;
    // The look is rebuilt from the current palette on every change, so a theme switch mid-drag
    // shows on the next crossing.
    const RemoveBandLook look(palette ? palette() : StripPalette::light(), reduceMotion_);
    look_ = look;
    Q_EMIT levelChanged();
    bandMade_ = true;
    const double t = now();
    const double target = outside ? 1 : 0;
    if (look.change.animates() && look.change.duration() > 0) {
        // The band eases from its present value, so turning back mid-motion continues from where
        // it is instead of jumping to 0 or 1.
        band_ = MotionTrack::eased(MotionTrack::Kind::easeOut, band_.value(t), target, t,
                                   look.change.duration());
        // The badge grows from 0.6 only on entering; on leaving it keeps its scale while the band
        // fades it out.
        if (outside && look.badgeScales()) {
            badgeScale_ =
                MotionTrack::eased(MotionTrack::Kind::easeOut, 0.6, 1, t, look.change.duration());
        }
    } else {
        band_ = MotionTrack::still(target);
        badgeScale_ = MotionTrack::still(1);
    }
    animate();
}

// A list of the wrong length is ignored. The lifted face is skipped because the pointer drives it,
// and a neighbour whose offset is unchanged keeps its running spring. Offsets are measured from
// each face's rest centre, not from its previous target.
void StripReorderOverlay::reflow(const std::vector<double>& offsets) {
    if (offsets.size() != faces_.size()) {
        return;
    }
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (origin_ && static_cast<std::size_t>(*origin_) == i) {
            continue;
        }
        if (offsets[i] != offsets_[i]) {
            move(i, faces_[i].rest.x() + offsets[i]);
        }
    }
    offsets_ = offsets;
    animate();
}

// Reduce Motion: the face jumps to `x` and `paintEvent` cross-fades from its old on-screen place
// to the new one. Otherwise the spring starts at the face's present value, so retargeting
// mid-flight does not jump.
void StripReorderOverlay::move(std::size_t index, double x) {
    Face& face = faces_[index];
    const double t = now();
    if (reduceMotion_) {
        face.fadingFrom = face.x.value(t);
        face.crossfade = MotionTrack::eased(MotionTrack::Kind::linear, 0, 1, t,
                                            ReorderMotion::crossfadeDuration);
        face.x = MotionTrack::still(x);
    } else {
        face.fadingFrom.reset();
        face.x = MotionTrack::springing(face.x.value(t), x, t, reorderSpring());
    }
}

void StripReorderOverlay::remove(std::function<void()> completion) {
    // Without a drag the completion runs at once, inside this call.
    if (!liftedValid()) {
        if (completion) {
            completion();
        }
        return;
    }
    Face& face = faces_[static_cast<std::size_t>(*origin_)];
    const double t = now();
    // The face fades to 0, shrinking to `removeScale` only with full motion. The scheduled work
    // runs just the completion; the faces stay until `finish` is called.
    const double duration = reduceMotion_ ? 0.1 : ReorderMotion::removeDuration;
    face.opacity =
        MotionTrack::eased(MotionTrack::Kind::easeIn, face.opacity.value(t), 0, t, duration);
    if (!reduceMotion_) {
        face.scale = MotionTrack::eased(MotionTrack::Kind::easeIn, face.scale.value(t),
                                        ReorderMotion::removeScale, t, duration);
    }
    scheduleFinish(duration, std::move(completion));
    animate();
}

// `landing` is measured from the lifted face's rest centre. Reduce Motion jumps there, clears the
// shadow and opacity at once and cross-fades; full motion springs position and scale back and
// eases opacity and shadow. The completion runs after `settleDuration` (0.35 s) whether or not the
// springs have come to rest.
void StripReorderOverlay::settle(double landing, std::function<void()> completion) {
    if (!liftedValid()) {
        if (completion) {
            completion();
        }
        return;
    }
    Face& face = faces_[static_cast<std::size_t>(*origin_)];
    const double x = face.rest.x() + landing;
    const double t = now();
    if (reduceMotion_) {
        face.fadingFrom = face.x.value(t);
        face.crossfade = MotionTrack::eased(MotionTrack::Kind::linear, 0, 1, t,
                                            ReorderMotion::crossfadeDuration);
        face.x = MotionTrack::still(x);
        face.opacity = MotionTrack::still(1);
        face.shadow = MotionTrack::still(0);
        scheduleFinish(ReorderMotion::crossfadeDuration, std::move(completion));
    } else {
        face.x = MotionTrack::springing(face.x.value(t), x, t, reorderSpring());
        face.scale = MotionTrack::springing(face.scale.value(t), 1, t, reorderSpring());
        face.opacity = MotionTrack::eased(MotionTrack::Kind::easeOut, face.opacity.value(t), 1, t,
                                          fadeOpacityDuration);
        face.shadow = MotionTrack::eased(MotionTrack::Kind::easeOut, face.shadow.value(t), 0, t,
                                         shadowDuration);
        scheduleFinish(settleDuration, std::move(completion));
    }
    animate();
}

// Can be called repeatedly; a pending completion is cancelled and never runs.
void StripReorderOverlay::finish() {
    finishWork_.cancel();
    faces_.clear();
    offsets_.clear();
    origin_.reset();
    active_ = false;
    ticker_->pause();
    hide();
}

void StripReorderOverlay::scheduleFinish(double delay, std::function<void()> completion) {
    // Cancelling the earlier timer means only the latest completion runs, e.g. when `settle`
    // follows `remove`.
    finishWork_.cancel();
    finishWork_ = loop_.schedule(delay, [completion = std::move(completion)] {
        if (completion) {
            completion();
        }
    });
}

// True while the band, the badge or any track of any face is unfinished at the current time.
bool StripReorderOverlay::isAnimating() const {
    const double t = now();
    if (!band_.isDone(t) || !badgeScale_.isDone(t)) {
        return true;
    }
    return std::any_of(faces_.begin(), faces_.end(), [t](const Face& face) {
        return !face.x.isDone(t) || !face.scale.isDone(t) || !face.opacity.isDone(t) ||
               !face.shadow.isDone(t) || !face.crossfade.isDone(t);
    });
}

// Always repaints. The ticker is started only when paused, so repeated calls do not restart it,
// and it is paused as soon as the overlay is inactive or nothing moves.
void StripReorderOverlay::animate() {
    update();
    if (active_ && isAnimating()) {
        if (ticker_->isPaused()) {
            ticker_->start();
        }
    } else {
        ticker_->pause();
    }
}

QPixmap StripReorderOverlay::badgePicture(const RemoveBandLook& look, double scale) {
    const QString key = badgeKey(look, scale);
    auto& cache = badgeCache();
    if (auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    QPixmap picture = RemoveBadge::picture(look, scale);
    // Only non-null pictures are cached, so a failed drawing is tried again on the next paint.
    if (!picture.isNull()) {
        cache.emplace(key, picture);
    }
    return picture;
}

void StripReorderOverlay::paintEvent(QPaintEvent*) {
    if (!active_) {
        return;
    }
    const double t = now();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Opacity, shadow and fade are clamped to 0…1 so a track outside that range cannot give a
    // negative or over-full alpha; scale is not clamped.
    auto drawFace = [&](const Face& face, bool lifted) {
        const double scale = face.scale.value(t);
        const double opacity = std::clamp(face.opacity.value(t), 0.0, 1.0);
        const double shadow = std::clamp(face.shadow.value(t), 0.0, 1.0);
        const double fade = std::clamp(face.crossfade.value(t), 0.0, 1.0);
        const QRectF box(-face.size.width() / 2, -face.size.height() / 2, face.size.width(),
                         face.size.height());
        auto at = [&](double x, double alpha) {
            // A zero alpha, as at either end of a cross-fade, draws nothing, not even the shadow.
            if (alpha <= 0) {
                return;
            }
            painter.save();
            painter.translate(x, face.rest.y());
            painter.scale(scale, scale);
            if (shadow > 0) {
                // A soft shadow: rings of black fading outwards, a little below the face.
                painter.setPen(Qt::NoPen);
                // Ring r of n gets the share 1 − r/(n+1): with 4 rings the outermost gets 0.2 and
                // the innermost 0.8, each times 0.25, shadow and alpha. The outer rings are drawn
                // first so the inner ones stack on top.
                const int rings = static_cast<int>(ReorderMotion::liftShadowRadius);
                for (int ring = rings; ring >= 1; --ring) {
                    const double share = 1.0 - static_cast<double>(ring) / (rings + 1);
                    painter.setBrush(
                        QColor(0, 0, 0, static_cast<int>(255 * shadow * alpha * share * 0.25)));
                    painter.drawRoundedRect(
                        box.translated(0, shadowOffsetY).adjusted(-ring, -ring, ring, ring),
                        cornerRadius + ring, cornerRadius + ring);
                }
            }
            painter.setOpacity(alpha);
            painter.drawPixmap(box, face.picture, QRectF(face.picture.rect()));
            // The band appears only on the lifted face, and only after `setOutside` has built a
            // look.
            if (lifted && look_ && bandMade_) {
                const double band = std::clamp(band_.value(t), 0.0, 1.0);
                if (band > 0) {
                    painter.setOpacity(alpha * band);
                    StripDrawing::fill(
                        painter, box, cornerRadius,
                        StripDrawing::color(look_->outline, RemoveBand::tintOpacity));
                }
                // The outline is full strength, not eased, and only while outside; the half-width
                // inset keeps the stroke inside the face's edge.
                if (outside_) {
                    painter.setOpacity(alpha);
                    const double inset = borderWidth / 2;
                    painter.setPen(QPen(StripDrawing::color(look_->outline), borderWidth));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset),
                                            cornerRadius - inset, cornerRadius - inset);
                }
                if (band > 0) {
                    // The badge is cached per pixel ratio; a ratio of 0 falls back to 2.
                    const double dpr = devicePixelRatioF() > 0 ? devicePixelRatioF() : 2;
                    const QPixmap badge = badgePicture(*look_, dpr);
                    if (!badge.isNull()) {
                        const QSizeF size = RemoveBadge::badgeSize();
                        const double grow = std::clamp(badgeScale_.value(t), 0.0, 1.0);
                        // The badge sits on the face's top right corner, pushed 3 pixels right and
                        // up, and grows about its own centre.
                        const QPointF centre(box.right() - size.width() / 2 + 3,
                                             box.top() + size.height() / 2 - 3);
                        painter.setOpacity(alpha * band);
                        painter.translate(centre);
                        painter.scale(grow, grow);
                        painter.drawPixmap(QRectF(-size.width() / 2, -size.height() / 2,
                                                  size.width(), size.height()),
                                           badge, QRectF(badge.rect()));
                    }
                }
            }
            painter.restore();
        };
        const double x = face.x.value(t);
        // During a cross-fade the old place is drawn at opacity × (1 − fade) and the new at
        // opacity × fade; once fade reaches 1 only the new one is drawn.
        if (face.fadingFrom && fade < 1) {
            at(*face.fadingFrom, opacity * (1 - fade));
            at(x, opacity * fade);
        } else {
            at(x, opacity);
        }
    };
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (!origin_ || static_cast<std::size_t>(*origin_) != i) {
            drawFace(faces_[i], false);
        }
    }
    // The lifted face is drawn last so it lies above its neighbours.
    if (liftedValid()) {
        drawFace(faces_[static_cast<std::size_t>(*origin_)], true);
    }
}

}  // namespace vz
