/*
 * Holds the keyboard edit mode's on flag and the selected button by id, and turns keys into
 * effects for the caller to apply. handle resolves the id to an index in the current slots on
 * every call, so a row rebuilt between calls is tolerated, and reselect repairs a selection whose
 * button is gone. Movement rules come from StripArrangement, and accessibilityActions offers the
 * same moves as named actions.
 */
#include "core/editing/StripEditSession.hpp"

#include "core/editing/StripArrangement.hpp"

namespace vz {

namespace {

// A missing or out-of-range index yields no id, which clears the selection when assigned.
std::optional<std::string> idOf(std::optional<int> index, const std::vector<ArrangeSlot>& slots) {
    if (!index || *index < 0 || *index >= static_cast<int>(slots.size())) {
        return std::nullopt;
    }
    return slots[static_cast<std::size_t>(*index)].buttonID;
}

}  // namespace

void StripEditSession::begin(const std::vector<ArrangeSlot>& slots) {
    isOn = true;
    // A step of 1 from no selection finds the first movable slot; with none, selectedID stays
    // empty.
    selectedID = idOf(StripArrangement::select(std::nullopt, 1, slots), slots);
}

bool StripEditSession::ends(const HideController::Event& event, bool dragging) {
    // A drag in progress keeps the mode on whatever the event.
    if (dragging) {
        return false;
    }
    using Kind = HideController::Event::Kind;
    switch (event.kind) {
        case Kind::hotKey:
        case Kind::clickOutside:
        case Kind::appSwitched:
        case Kind::fullScreen:
            return true;
        case Kind::pressFinished:
        // Escape leaves through the mode's own key, which handle turns into done, not through this
        // event.
        case Kind::escape:
        case Kind::used:
            return false;
    }
    return false;
}

std::optional<int> StripEditSession::selectedIndex(const std::vector<ArrangeSlot>& slots) const {
    if (!selectedID) {
        return std::nullopt;
    }
    // Linear search; the first slot with the id wins.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].buttonID == *selectedID) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

void StripEditSession::reselect(const std::vector<ArrangeSlot>& slots, std::optional<int> near) {
    // A selection that still resolves is kept, and nothing happens while the mode is off.
    if (!isOn || selectedIndex(slots)) {
        return;
    }
    // A negative near starts at 0. Example: near 3 with movable slots at 1 and 5 picks 5; with
    // only 1 movable, the fallback picks 1.
    const int from = near ? std::max(*near, 0) : 0;
    std::optional<int> chosen;
    for (int i = from; i < static_cast<int>(slots.size()); ++i) {
        if (slots[static_cast<std::size_t>(i)].isMovable()) {
            chosen = i;
            break;
        }
    }
    if (!chosen) {
        for (int i = static_cast<int>(slots.size()) - 1; i >= 0; --i) {
            if (slots[static_cast<std::size_t>(i)].isMovable()) {
                chosen = i;
                break;
            }
        }
    }
    // With no movable slot at all, the selection is cleared.
    selectedID = idOf(chosen, slots);
}

StripEditSession::Effect StripEditSession::handle(StripEditKey key,
                                                  const std::vector<ArrangeSlot>& slots) {
    if (!isOn) {
        return Effect::nothing();
    }
    // Resolved before the switch; handle never changes the row itself, it only returns effects.
    const auto current = selectedIndex(slots);
    const auto command = key.command();
    switch (command.kind) {
        case StripEditKey::Command::done:
            return Effect::done();
        case StripEditKey::Command::undo:
            return Effect::undo();
        case StripEditKey::Command::remove:
            // Only a movable selected slot can be removed; a fixed one yields nothing.
            if (current && slots[static_cast<std::size_t>(*current)].isMovable()) {
                return Effect::of(StripArrangeEdit::Operation::remove(*current));
            }
            return Effect::nothing();
        case StripEditKey::Command::select:
            // When select finds no next slot, the selection stays as it is.
            if (auto next = StripArrangement::select(current, command.step, slots)) {
                selectedID = idOf(next, slots);
            }
            return Effect::nothing();
        case StripEditKey::Command::move:
            if (current) {
                // step answers the target gap, or none when the slot cannot move that way.
                if (auto gap = StripArrangement::step(*current, command.step, slots)) {
                    return Effect::of(StripArrangeEdit::Operation::move(*current, *gap));
                }
            }
            return Effect::nothing();
    }
    return Effect::nothing();
}

std::vector<std::pair<std::string, StripArrangeEdit::Operation>>
StripEditSession::accessibilityActions(int index, const std::vector<ArrangeSlot>& slots) {
    std::vector<std::pair<std::string, StripArrangeEdit::Operation>> actions;
    // Out-of-range or unmovable slots get no actions.
    if (index < 0 || index >= static_cast<int>(slots.size()) ||
        !slots[static_cast<std::size_t>(index)].isMovable()) {
        return actions;
    }
    if (auto gap = StripArrangement::step(index, -1, slots)) {
        actions.emplace_back("Move Left", StripArrangeEdit::Operation::move(index, *gap));
    }
    if (auto gap = StripArrangement::step(index, 1, slots)) {
        actions.emplace_back("Move Right", StripArrangeEdit::Operation::move(index, *gap));
    }
    // Remove is offered for every movable slot, unlike the two moves.
    actions.emplace_back("Remove", StripArrangeEdit::Operation::remove(index));
    return actions;
}

}  // namespace vz
