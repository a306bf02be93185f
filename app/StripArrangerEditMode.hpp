#pragma once

#include <optional>

#include "core/base/Lifetime.hpp"
#include "core/base/Published.hpp"
#include "core/editing/StripArrangeEdit.hpp"
#include "core/editing/StripEditKey.hpp"
#include "core/editing/StripEditSession.hpp"
#include "core/panel/StripRowArrange.hpp"

namespace vz {

class StripModel;

// The arranger's keyboard edit mode over the live strip's buttons: a selection (by button id, so
// that it follows its button through rebuilds) that the arrows move, moves and removals of the
// selected button, undo and done; and the moves each button offers to assistive technology.
// Main thread only.
class StripArrangerEditMode {
  public:
    // What the edit mode asks of the arranger.
    class Host {
      public:
        virtual ~Host() = default;
        // Applies one move or removal to the stores and offers it for undoing.
        virtual void apply(const StripArrangeEdit::Operation& operation) = 0;
        virtual void undo() = 0;
        // The edit mode turned on or off.
        virtual void editModeChanged() = 0;
    };

    // The model and the host must outlive the edit mode; `session` is the arranger's published
    // state of the mode.
    StripArrangerEditMode(StripModel& model, Published<StripEditSession>& session, Host& host);

    bool isOn() const { return session_.get().isOn; }
    // Turns the mode on with the first movable button selected.
    void begin();
    void end();
    // One key of the mode (a drag takes the keys first: the arranger's business).
    void handle(StripEditKey key);
    // A tap on the button of slot `index` selects it.
    void select(int index);
    // After a removal: the selection moves to a neighbour of the removed slot once the rebuilt
    // row is seen.
    void reselect(int near);
    // Fills in the row's selection and each button's moves, while the mode is on.
    void describe(StripRowArrange& arrange) const;
    // The mode is off and nothing is selected (the strip went away).
    void reset();

  private:
    StripModel& model_;
    Published<StripEditSession>& session_;
    Host& host_;
    Lifetime lifetime_;
};

}  // namespace vz
