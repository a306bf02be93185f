#pragma once

#include <QWidget>

#include "core/live/LiveControlKind.hpp"

namespace vz {

class LiveModel;
class LiveControlRow;
class StripIconChip;

// The live controls' views made for a live model, as the strip shows them: a chip per available
// kind, which expands its control, and the row of the expanded control, which shows the model's
// state as it changes and sends the user's actions to the model. The model must outlive the
// views (the strip model keeps it for the life of the process).
struct LiveControlViews {
    LiveControlViews() = delete;

    // The chip of a kind at the end of the strip: its symbol, its title as label, and a tap that
    // expands the control.
    static StripIconChip* chip(LiveModel& model, LiveControlKind kind, QWidget* parent = nullptr);

    // The row of a kind: now playing (the model's state; a stopped state at 0 of 0 until the
    // first read), volume (the model's volume) or zoom (the model's zoom buttons), with the close
    // chip collapsing the control. The row follows the model until it is destroyed.
    static LiveControlRow* row(LiveModel& model, LiveControlKind kind, QWidget* parent = nullptr);
};

}  // namespace vz
