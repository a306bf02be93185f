#pragma once

namespace vz {

// What the strip panel's parts read of the panel's own state. The strip panel controller owns it
// and alone changes it; its parts hold it read-only. Main thread only.
struct StripPanelState {
    // On screen (or closing), and whether the close motion runs.
    bool shown = false;
    bool hiding = false;
    // The strip stays open whatever its hide rules say (the show-on-launch switch, perf runs).
    bool keepVisible = false;
    // Perf runs: hide() works although the strip is kept visible, and no strip key is held.
    bool perfForceHide = false;
    // The menu search panel or the cheat sheet is open: they take the keys.
    bool searchOpen = false;

    bool isOpen() const { return shown && !hiding; }
};

}  // namespace vz
