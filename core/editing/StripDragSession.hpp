#pragma once

#include <optional>
#include <vector>

#include "core/editing/ClosedRange.hpp"
#include "core/editing/ReorderLayout.hpp"

namespace vz {

// The small state machine that turns the arranger's mouse events into a tap, a move, a removal or
// nothing, and gives the row's offsets while a slot is dragged. A press takes part only with the
// Command key held or in the keyboard edit mode; a plain click presses the button as usual.
class StripDragSession {
  public:
    // Horizontal travel (points) that turns a press into a drag.
    static constexpr double threshold = 4;
    static constexpr double hysteresis = ReorderLayout::hysteresis;

    struct Phase {
        enum class Kind { armed, dragging, idle, ignoring };
        Kind kind = Kind::idle;
        int index = 0;         // armed, dragging: the pressed slot
        double startX = 0;     // armed, dragging
        double x = 0;          // dragging: the latest pointer position
        int insertion = 0;     // dragging: the gap where the slot would land
        bool outside = false;  // dragging: in the removal area

        static Phase armed(int index, double startX) { return {Kind::armed, index, startX}; }
        static Phase dragging(int index, double startX, double x, int insertion, bool outside) {
            return {Kind::dragging, index, startX, x, insertion, outside};
        }
        static Phase idle() { return {}; }
        static Phase ignoring() { return {Kind::ignoring}; }
        bool operator==(const Phase&) const = default;
    };

    struct Outcome {
        enum class Kind { tapped, move, remove, none };
        Kind kind = Kind::none;
        int index = 0;  // tapped, remove; move: from
        int to = 0;     // move: the gap

        static Outcome tapped(int index) { return {Kind::tapped, index}; }
        static Outcome move(int from, int to) { return {Kind::move, from, to}; }
        static Outcome remove(int index) { return {Kind::remove, index}; }
        static Outcome none() { return {}; }
        bool operator==(const Outcome&) const = default;
    };

    const Phase& phase() const { return phase_; }
    bool isActive() const { return phase_.kind != Phase::Kind::idle; }
    bool isDragging() const { return phase_.kind == Phase::Kind::dragging; }
    bool isOutside() const { return isDragging() && phase_.outside; }
    double translation() const { return isDragging() ? phase_.x - phase_.startX : 0; }

    // Whether the arranging layer takes the press (otherwise it is an ordinary button press).
    // `index`: the slot under the pointer; `movable`: that slot can be arranged.
    bool mouseDown(std::optional<int> index, double x, bool command, bool editing, bool movable);
    // `mids`: every slot's centre in the coordinates of x; `span`: the pressed slot's gaps.
    void dragged(double x, bool outside, const std::vector<double>& mids,
                 std::optional<ClosedRange> span);
    Outcome mouseUp();
    void cancel() { phase_ = Phase::idle(); }

    // The row's reorder layout while a slot is dragged; none otherwise.
    std::optional<ReorderLayout> layout(const std::vector<double>& widths, double spacing) const;
    // Every slot's horizontal offset; the dragged one follows the pointer.
    std::vector<double> offsets(const std::vector<double>& widths, double spacing) const;

    // Escape cancels a drag unless the keyboard edit mode, which has its own Escape, is on.
    static bool wantsEscape(bool dragging, bool editing) { return dragging && !editing; }

    bool operator==(const StripDragSession&) const = default;

  private:
    // The dragged slot's position in the row without it.
    int currentPosition() const;

    Phase phase_;
};

}  // namespace vz
