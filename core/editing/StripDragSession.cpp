/*
 * Runs a press, drag and release on the strip through the phases held in phase_: idle, armed,
 * dragging and ignoring. mouseDown arms the session on a movable slot. dragged turns an armed
 * press into a drag once the pointer travels past threshold or leaves the row, and on each call
 * recomputes the insertion gap from the slots' centres. mouseUp resets to idle and turns the phase
 * that ended into an outcome, while layout and offsets read the dragging phase to place the row.
 */
#include "core/editing/StripDragSession.hpp"

#include <algorithm>
#include <cmath>

namespace vz {

bool StripDragSession::mouseDown(std::optional<int> index, double x, bool command, bool editing,
                                 bool movable) {
    if (!command && !editing) {
        phase_ = Phase::idle();
        return false;
    }
    // A press on no slot or on an unmovable one is still taken (true) but ignored, so no button
    // press happens and later drags do nothing.
    phase_ = index && movable ? Phase::armed(*index, x) : Phase::ignoring();
    return true;
}

int StripDragSession::currentPosition() const {
    if (phase_.kind == Phase::Kind::armed) {
        return phase_.index;
    }
    // insertion counts gaps in the full row, so a gap after the slot is one further than in the
    // row without it: index 1 with insertion 4 gives 3, with insertion 0 gives 0.
    return phase_.index < phase_.insertion ? phase_.insertion - 1 : phase_.insertion;
}

void StripDragSession::dragged(double x, bool outside, const std::vector<double>& mids,
                               std::optional<ClosedRange> span) {
    switch (phase_.kind) {
        case Phase::Kind::idle:
        case Phase::Kind::ignoring:
            return;
        case Phase::Kind::armed:
            // Small travel inside the row keeps the press armed, so a release still counts as a
            // tap; leaving the row starts the drag at once.
            if (std::abs(x - phase_.startX) < threshold && !outside) {
                return;
            }
            break;
        case Phase::Kind::dragging:
            break;
    }
    const int index = phase_.index;
    const double startX = phase_.startX;
    const int current = currentPosition();

    double centre = x;
    std::vector<double> remaining = mids;
    if (index >= 0 && index < static_cast<int>(mids.size())) {
        // The slot's own centre moved by the pointer's travel: mid 100, startX 90 and x 130 give
        // 140. Its own mid is dropped, so the target is a gap among the other slots.
        centre = x - startX + mids[static_cast<std::size_t>(index)];
        remaining.erase(remaining.begin() + index);
    }
    int t = ReorderLayout::targetFor(centre, remaining, current, hysteresis);
    t = std::clamp(t, 0, static_cast<int>(remaining.size()));
    if (span) {
        // The bound is upper - 1 because positions here exclude the slot; max(lower, upper - 1)
        // keeps a one-gap span from inverting.
        t = std::min(std::max(t, span->lower), std::max(span->lower, span->upper - 1));
    }
    // Turns the position back into a gap of the full row, the inverse of currentPosition: position
    // 3 with index 1 becomes gap 4.
    if (index < t) {
        t += 1;
    }
    phase_ = Phase::dragging(index, startX, x, t, outside);
}

StripDragSession::Outcome StripDragSession::mouseUp() {
    const Phase ended = phase_;
    phase_ = Phase::idle();
    switch (ended.kind) {
        case Phase::Kind::armed:
            return Outcome::tapped(ended.index);
        case Phase::Kind::dragging:
            if (ended.outside) {
                return Outcome::remove(ended.index);
            }
            // The gaps just before and just after the slot leave it where it was, so nothing
            // moves.
            if (ended.insertion == ended.index || ended.insertion == ended.index + 1) {
                return Outcome::none();
            }
            return Outcome::move(ended.index, ended.insertion);
        case Phase::Kind::idle:
        case Phase::Kind::ignoring:
            break;
    }
    return Outcome::none();
}

std::optional<ReorderLayout> StripDragSession::layout(const std::vector<double>& widths,
                                                      double spacing) const {
    if (!isDragging() || phase_.index < 0 || phase_.index >= static_cast<int>(widths.size())) {
        return std::nullopt;
    }
    const ReorderLayout base(widths, spacing, phase_.index, 0, std::nullopt);
    // Outside the row no position is passed; otherwise the slot's position in the row without it.
    return base.with(phase_.outside ? std::nullopt : std::optional(currentPosition()));
}

std::vector<double> StripDragSession::offsets(const std::vector<double>& widths,
                                              double spacing) const {
    const auto row = layout(widths, spacing);
    if (!row) {
        return std::vector<double>(widths.size(), 0.0);
    }
    std::vector<double> out = row->offsets();
    // layout has already checked the index, and the dragged slot's offset becomes the raw pointer
    // travel.
    out[static_cast<std::size_t>(phase_.index)] = translation();
    return out;
}

}  // namespace vz
