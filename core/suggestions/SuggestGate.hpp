#pragma once

namespace vz {

// Whether a card may appear right now: the preference for its kind is on, and no meeting, secure
// keyboard entry, open cheat sheet or visible strip editor is in the way. Filled by the caller
// each time a card is asked for, shown or rechecked.
struct SuggestGate {
    // The preference of the card's kind: shortcut tips for a tip, suggestions otherwise.
    bool enabled = false;
    bool meeting = false;
    bool secureInput = false;
    bool cheatSheetOpen = false;
    bool editorOpen = false;

    bool allows() const {
        return enabled && !meeting && !secureInput && !cheatSheetOpen && !editorOpen;
    }

    bool operator==(const SuggestGate&) const = default;
};

}  // namespace vz
