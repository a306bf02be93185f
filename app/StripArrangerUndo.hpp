#pragma once

#include <functional>
#include <optional>

#include "core/base/Clock.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/editing/ArrangeToast.hpp"
#include "core/editing/ArrangeUndo.hpp"
#include "core/editing/ToastHold.hpp"

namespace vz {

class StripModel;

// The arranger's undo offer on its toast: one change at a time, offered for 5 seconds, held
// while the toast is hovered or focused (then a full 5 seconds again), or kept back while a
// drop's hand-over runs until it asks for it. Undoing puts the stores back as they were when
// nothing else has changed them since; the offer of an added suggestion then counts as "Not Now"
// for it. Main thread only.
class StripArrangerUndo {
  public:
    // How long an offer stays (seconds).
    static constexpr double expiry = 5;

    // `changed` runs after the offer appeared or went. The model, the loop, the clock and the
    // toast must outlive the offer; the toast's hold reports come here from now on.
    StripArrangerUndo(StripModel& model, MainLoop& loop, const Clock& clock, ArrangeToast& toast,
                      std::function<void()> changed);
    ~StripArrangerUndo();
    StripArrangerUndo(const StripArrangerUndo&) = delete;
    StripArrangerUndo& operator=(const StripArrangerUndo&) = delete;

    // Offers the change (replacing an older offer) and starts its 5 seconds.
    void offer(const ArrangeUndo& undo);
    // Shows the change on the toast as `offer` does, without telling `changed`.
    void present(ArrangeUndo undo);
    // Keeps the change back until `showKept` (a drop's hand-over shows it at its end).
    void keep(ArrangeUndo undo) { kept_ = std::move(undo); }
    void showKept();
    // Withdraws the offer.
    void clear();
    // The toast's views report what holds it: the countdown stops while anything does.
    void holdChanged(ToastHold::Reason reason, bool on);
    // Puts the stores back as they were before the offered change, when nothing else has
    // changed them since, and withdraws the offer.
    void undo();
    // Nothing offered or kept back, without telling `changed` (the strip went away).
    void reset();

    bool expiring() const { return expiry_.isActive(); }
    const std::optional<ArrangeUndo>& kept() const { return kept_; }
    const ToastHold& hold() const { return hold_; }

  private:
    void startExpiry();

    StripModel& model_;
    MainLoop& loop_;
    const Clock& clock_;
    ArrangeToast& toast_;
    std::function<void()> changed_;
    Timer expiry_;
    std::optional<ArrangeUndo> kept_;
    ToastHold hold_;
    Lifetime lifetime_;
};

}  // namespace vz
