#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Point.hpp"
#include "core/base/Published.hpp"
#include "core/base/Rect.hpp"
#include "core/base/Size.hpp"
#include "core/base/UUID.hpp"
#include "core/design/Curve.hpp"
#include "core/editing/MotionGeneration.hpp"
#include "core/editing/ReorderGesture.hpp"
#include "core/editing/ReorderLayout.hpp"
#include "platform/api/HapticPerformer.hpp"
#include "platform/api/LocalKeyMonitor.hpp"

namespace vz {

// Drag-to-reorder on the strip editor's stage. It publishes what the stage draws (the lifted
// place, its reorder layout, the drag's translation, and the layout of a payload dragged in from
// outside) and runs the drag's choreography: the lift, Escape and loss of window focus (the place
// settles back), the landing or removal motion, and the commit of the change only once that
// motion has finished. A generation guards every completion, so a late one never acts on a
// newer drag.
//
// Each published change carries the curve the stage animates it with (`animation`, read when the
// change arrives); the motion's logical end is a timer of the curve's length on the main loop.
// While a place is lifted a local key monitor swallows every Escape and an observer of the
// program's windows settles the place back when any of them loses focus; both go with `cancel()`
// and with the controller itself. Main thread only.
class EditorReorder {
  public:
    using Commit = std::function<void(const ReorderLayout::Outcome&)>;

    static constexpr double spacing = 6;
    static constexpr double incomingWidth = 80;
    // The lift's spring (response, damping fraction).
    static constexpr double liftResponse = 0.2;
    static constexpr double liftDamping = 0.75;

    // Any window of the program losing focus interrupts a drag; `reduceMotion` is read at each
    // animation; `haptics` may be none.
    EditorReorder(MainLoop& loop, LocalKeyMonitor& keys, std::function<bool()> reduceMotion,
                  std::shared_ptr<HapticPerformer> haptics = nullptr);
    ~EditorReorder();
    EditorReorder(const EditorReorder&) = delete;
    EditorReorder& operator=(const EditorReorder&) = delete;

    // ---- Published ---------------------------------------------------------------------------
    Published<ReorderGesture> gesture;
    Published<std::optional<UUID>> id;
    Published<std::optional<ReorderLayout>> layout;
    Published<Size> translation;
    Published<std::optional<ReorderLayout>> incoming;
    // The curve of the latest published change (instant: none).
    DesignTokens::Curve animation = DesignTokens::Curve::instant();

    // ---- Plain ---------------------------------------------------------------------------------
    // The lifted place's frame in the editor's coordinates, its number and its centre at rest in
    // row coordinates (0 = the row's left edge).
    Rect start;
    std::optional<int> number;
    double restMid = 0;

    // Lifts place `index` (an index of `frames`, in the stage's coordinates); `rowLeft` is the
    // first frame's minimum x, `stageFrame` the stage in the editor's coordinates.
    void begin(const UUID& place, int index, std::optional<int> placeNumber,
               const std::vector<Rect>& frames, double rowLeft, const Rect& stageFrame);
    // One change of the stage's drag gesture: lifts the place on the first change, then follows
    // the translation and the pointer's distance from the stage (in the stage's coordinates).
    void dragChanged(const UUID& place, int index, std::optional<int> placeNumber,
                     const std::vector<Rect>& frames, const Rect& stageFrame, Size dragTranslation,
                     Point pointer);
    // The release: the commit runs with the outcome after the landing or removal motion.
    void drop(Commit commit);
    // The gesture is over or was interrupted without a release.
    void gestureEnded();
    // Finishes any reorder at once: a pending commit runs now. Safe at any time.
    void cancel();

    double offset(int index) const;
    bool isLifted(const UUID& place, bool reduceMotion) const;
    bool showsRemoveBand() const;
    bool isOutside() const;

    // A payload dragged in from outside: its target among the frames for the pointer's x.
    std::optional<int> updateIncoming(double x, const std::vector<Rect>& frames);
    void setIncoming(std::optional<int> target, const std::vector<Rect>& frames);
    void endIncoming(bool animated);

    int generation() const { return generation_.current; }
    bool hasPending() const { return static_cast<bool>(pending_); }
    bool monitorsEscape() const { return escMonitor_.has_value(); }
    bool observesResign() const { return resignObserver_.has_value(); }

  private:
    DesignTokens::Curve reorderCurve() const;
    static double length(const DesignTokens::Curve& curve);
    void haptic();
    void settleBack(ReorderGesture next);
    void land(ReorderGesture next, int token, double landingOffset);
    void afterMotion(const DesignTokens::Curve& curve, int token);
    void removeMonitors();
    static std::vector<double> widths(const std::vector<Rect>& frames);

    MainLoop& loop_;
    LocalKeyMonitor& keys_;
    std::function<bool()> reduceMotion_;
    std::shared_ptr<HapticPerformer> haptics_;
    Lifetime lifetime_;

    std::optional<LocalKeyMonitor::Token> escMonitor_;
    std::optional<LocalKeyMonitor::Token> resignObserver_;
    std::function<void()> pending_;
    MotionGeneration generation_;
    Timer motionEnd_;
};

}  // namespace vz
