#pragma once

namespace vz {

// What assistive technology reads of the strip editor's stage: each slot as one selectable
// button with its place, its state as the value, the hint, the click as its default action and
// the moves and the removal as named actions; each suggestion card and chip as a button whose
// one action is "Add to Strip".
struct EditorAccessibility {
    EditorAccessibility() = delete;

    // Installs the slot's and the tile's interfaces, once per process.
    static void install();
};

}  // namespace vz
