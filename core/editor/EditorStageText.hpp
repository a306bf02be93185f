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

    // The number badge of the place at `index` of the strip's order: counted after the leading
    // buttons, only for a shown place among the first six of the real strip.
    static std::optional<int> number(int index, int leading, bool shown);

    // The notes under the preview: the status line (none when there is none) and the line
    // naming what the real strip shows first (none when nothing comes first), given how many
    // custom commands and pins take places ahead of the edited ones.
    static std::optional<std::string> dimmedNote(const EditorCapacity::Report& report, int commands,
                                                 int pins);
    static std::optional<std::string> aheadNote(int commands, int pins);
    // Why the place at `rank`, counted in the strip's order, does not show; none when it does.
    static std::optional<std::string> hiddenReason(const EditorCapacity::Report& report, int rank,
                                                   int commands, int pins);
    // Every app's strip arranged with a pin before a custom command: the strip keeps its own
    // order.
    static constexpr const char* orderNote = "On the real strip, custom commands come before pins.";
    static constexpr const char* dropNote = "Dropping here leaves the last command off the strip.";
    static constexpr const char* arrangeNote = "Drag to arrange · Select a command to edit it";
    static constexpr const char* removeNote =
        "Drag back onto the strip to keep it; Esc cancels; ⌘Z undoes a removal.";

    // A slot's tooltip, accessibility label and value; `hidden` says why it does not show.
    static std::string slotHelp(const std::string& name, const std::optional<std::string>& problem,
                                const std::optional<std::string>& hidden);
    static std::string slotLabel(const std::string& name, int index, int count);
    static std::string slotValue(bool finished, const std::optional<std::string>& hidden);
    static constexpr const char* slotHint =
        "Select to edit it. Use the actions to move or remove it.";

  private:
    // What comes first, by kind: "the custom commands", "the pins", or both.
    static std::string ahead(int commands, int pins);
};

}  // namespace vz
