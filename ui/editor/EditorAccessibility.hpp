#pragma once

namespace vz {

// What assistive technology reads of the strip editor's stage: each slot as one selectable
// button with its place, its state as the value, the hint, the click as its default action and
// the moves and the removal as named actions.
struct EditorAccessibility {
    EditorAccessibility() = delete;

    // Installs the slot's interface, once per process.
    static void install();
};

}  // namespace vz
