/*
 * Follows hover on one widget by watching its Enter and Leave events, keeping `hovering_` and
 * emitting `hoverChanged` on each change. Each tracker joins a shared list when built and leaves
 * it when destroyed. `resetAll` and `seedAll` walk that list to clear hover, or to work it out
 * from a pointer position, with the shared `syncing_` flag set while they run. `seedAll` emits
 * only for trackers whose state changes.
 */
#include "ui/strip/HoverTrackingView.hpp"

#include <QEvent>
#include <QWidget>
#include <algorithm>

#include "core/panel/HoverSeed.hpp"
#include "ui/base/HomeScreenSpace.hpp"

namespace vz {

namespace {

std::vector<HoverTrackingView*>& table() {
    // Built on first use; it holds raw pointers, which stay valid only because each destructor
    // removes its own entry.
    static std::vector<HoverTrackingView*> views;
    return views;
}

// Sets `syncing` for the lifetime of the guard.
struct Syncing {
    bool& flag;
    explicit Syncing(bool& f) : flag(f) { flag = true; }
    ~Syncing() { flag = false; }
};

}  // namespace

// The view is the tracker's parent, so the tracker is destroyed with the view and leaves the table
// then.
HoverTrackingView::HoverTrackingView(QWidget* view) : QObject(view), view_(view) {
    view->installEventFilter(this);
    table().push_back(this);
}

HoverTrackingView::~HoverTrackingView() {
    std::erase(table(), this);
}

std::vector<HoverTrackingView*> HoverTrackingView::live() {
    // Returns a copy, so a caller can go through it while trackers are added or removed.
    return table();
}

void HoverTrackingView::mouseEntered() {
    hovering_ = true;
    Q_EMIT hoverChanged(true);
}

void HoverTrackingView::mouseExited() {
    hovering_ = false;
    Q_EMIT hoverChanged(false);
}

bool HoverTrackingView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_) {
        if (event->type() == QEvent::Enter) {
            mouseEntered();
        } else if (event->type() == QEvent::Leave) {
            mouseExited();
        }
    }
    // Returns false, so the view still gets every event it watches.
    return false;
}

// The live trackers as guarded pointers: a key's hover change may rebuild the row, so a tracker
// met later in the same pass may be gone by then.
std::vector<QPointer<HoverTrackingView>> HoverTrackingView::guardedTable() {
    std::vector<QPointer<HoverTrackingView>> views;
    views.reserve(table().size());
    for (HoverTrackingView* tracker : table()) {
        views.emplace_back(tracker);
    }
    return views;
}

void HoverTrackingView::resetAll() {
    // The guard clears `syncing_` when the pass ends, on any exit path.
    Syncing guard(syncing_);
    for (const QPointer<HoverTrackingView>& tracker : guardedTable()) {
        if (tracker && tracker->hovering_) {
            tracker->hovering_ = false;
            Q_EMIT tracker->hoverChanged(false);
        }
    }
}

void HoverTrackingView::seedAll(const QPoint& mouse) {
    Syncing guard(syncing_);
    const HomeScreenSpace space = HomeScreenSpace::ofPrimaryScreen();
    std::vector<QPointer<HoverTrackingView>> candidates;
    std::vector<Rect> frames;
    for (const QPointer<HoverTrackingView>& tracker : guardedTable()) {
        QWidget* view = tracker->view_;
        // Trackers in hidden windows are skipped entirely; `candidates` and `frames` gain entries
        // together, so index i refers to the same tracker in both.
        if (view == nullptr || view->window() == nullptr || !view->window()->isVisible()) {
            continue;
        }
        candidates.push_back(tracker);
        if (!view->isVisible()) {
            // A hidden view in a shown window still takes a slot, with an empty frame, so a stale
            // hover on it is cleared.
            frames.push_back(Rect());  // holds nothing
            continue;
        }
        const QRect global(view->mapToGlobal(QPoint(0, 0)), view->size());
        frames.push_back(space.fromQt(QRectF(global)));
    }
    // The middle of the pointer's pixel.
    const Point pointer = space.fromQt(QPointF(mouse) + QPointF(0.5, 0.5));
    const std::vector<bool> flags = HoverSeed::hovered(frames, pointer);
    for (std::size_t i = 0; i < candidates.size() && i < flags.size(); ++i) {
        const QPointer<HoverTrackingView>& tracker = candidates[i];
        // The pointer is checked again because a signal sent earlier in this loop may have
        // destroyed this tracker.
        if (tracker && flags[i] != tracker->hovering_) {
            tracker->hovering_ = flags[i];
            Q_EMIT tracker->hoverChanged(flags[i]);
        }
    }
}

}  // namespace vz
