#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/editing/ArrangeSlot.hpp"
#include "core/editing/StripArrangeEdit.hpp"
#include "core/editing/StripEditKey.hpp"
#include "core/panel/HideController.hpp"

namespace vz {

// The keyboard edit mode of the live strip: on or off, and the selected button, named by its
// button id so that the selection follows the button when the row is rebuilt. A key becomes an
// arrange operation, an undo, leaving the mode, or nothing.
struct StripEditSession {
    struct Effect {
        enum class Kind { operation, nothing, undo, done };
        Kind kind = Kind::nothing;
        StripArrangeEdit::Operation operation{};  // for `operation`

        static Effect of(StripArrangeEdit::Operation operation) {
            return {Kind::operation, operation};
        }
        static Effect nothing() { return {}; }
        static Effect undo() { return {Kind::undo}; }
        static Effect done() { return {Kind::done}; }
        bool operator==(const Effect&) const = default;
    };

    bool isOn = false;
    std::optional<std::string> selectedID;

    // Turns the mode on with the first movable slot selected (none without one).
    void begin(const std::vector<ArrangeSlot>& slots);
    void end() {
        isOn = false;
        selectedID.reset();
    }
    // Whether an event of the strip's hide controller ends the mode: a hot key, a click outside,
    // an app switch or full screen, but never during a drag.
    static bool ends(const HideController::Event& event, bool dragging);

    std::optional<int> selectedIndex(const std::vector<ArrangeSlot>& slots) const;
    // After the row changed: when the selected button is gone, the first movable slot at or after
    // `near`, else the last movable slot.
    void reselect(const std::vector<ArrangeSlot>& slots, std::optional<int> near);
    // Applies one key; the arrows only move the selection.
    Effect handle(StripEditKey key, const std::vector<ArrangeSlot>& slots);

    // The named actions offered on the button of slot `index`: "Move Left", "Move Right" where the
    // slot can step that way within its group, and "Remove".
    static std::vector<std::pair<std::string, StripArrangeEdit::Operation>> accessibilityActions(
        int index, const std::vector<ArrangeSlot>& slots);

    bool operator==(const StripEditSession&) const = default;
};

}  // namespace vz
