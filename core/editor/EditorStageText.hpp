#pragma once

#include <optional>
#include <string>

#include "core/editing/EditorCapacity.hpp"

namespace vz {

// The sentences of the strip editor's stage and its slots, worked out from the width report of
// the edited strip and the number of buttons the strip shows ahead of it. Key glyphs are kept as
// the home platform writes them; views pass them through the key-name formatter.
struct EditorStageText {
    EditorStageText() = delete;

    // The first places of the real strip carry a number, up to this one.
    static constexpr int numberedPlaces = 6;

    // Nothing to show: no leading buttons and no places.
    static bool isEmpty(const EditorCapacity::Report& report, int leading);
    // The capacity label's warning: some place would not show.
    static bool warns(const EditorCapacity::Report& report) { return report.dropsSome(); }
    static std::string capacityLabel(const EditorCapacity::Report& report, int leading);
    static std::string capacityHelp(const EditorCapacity::Report& report, int leading);
    // The capacity indicator's accessibility value; empty for an empty strip.
    static std::string capacityValue(const EditorCapacity::Report& report, int leading);

    // The number badge of the place at `index`: counted after the leading buttons, only for a
    // shown place among the first six of the real strip.
    static std::optional<int> number(int index, int leading, bool shown);

    // The notes under the preview: the status line (none when there is none), the pins line
    // (none without leading buttons).
    static std::optional<std::string> dimmedNote(const EditorCapacity::Report& report);
    static std::optional<std::string> pinsNote(int leading);
    static constexpr const char* dropNote = "Dropping here leaves the last command off the strip.";
    static constexpr const char* arrangeNote = "Drag to arrange · Select a command to edit it";
    static constexpr const char* removeNote =
        "Drag back onto the strip to keep it; Esc cancels; ⌘Z undoes a removal.";

    // A slot's tooltip, accessibility label and value.
    static std::string slotHelp(const std::string& name, const std::optional<std::string>& problem,
                                bool shown);
    static std::string slotLabel(const std::string& name, int index, int count);
    static std::string slotValue(bool finished, bool shown);
    static constexpr const char* slotHint =
        "Select to edit it. Use the actions to move or remove it.";
};

}  // namespace vz
