/*
 * Plain constant texts: the filter field's placeholder and hint, the two empty states with their
 * details, the pin label, and the three action names.
 */
#pragma once

namespace vz {

// The cheat sheet's own texts and the least height of its rows.
struct CheatSheetCopy {
    CheatSheetCopy() = delete;

    static constexpr const char* subtitle = "Your shortcuts, at a glance";
    // Points.
    static constexpr double rowHeight = 34;

    static constexpr const char* fieldPlaceholder = "Filter shortcuts";
    static constexpr const char* fieldHint =
        "Arrow keys choose a command. Return runs it, Option-Return adds it to the strip, "
        "Shift-Return pins it everywhere. Escape closes.";
    static constexpr const char* noShortcuts = "No shortcuts to show";
    static constexpr const char* noShortcutsDetail =
        "This app\u2019s menus have no keyboard shortcuts Vuviduzo can list.";
    static constexpr const char* noMatches = "No matching shortcuts";
    static constexpr const char* noMatchesDetail = "Try a shorter word, or a menu\u2019s name.";
    static constexpr const char* pinForEveryApp = "Pin for every app";
    // The accessibility layer both offers and matches actions by these exact strings, so renaming
    // one changes both what is offered and what is accepted.
    static constexpr const char* runAction = "Run";
    static constexpr const char* addAction = "Add to Strip";
    static constexpr const char* pinAction = "Pin";
};

}  // namespace vz
