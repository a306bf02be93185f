#pragma once

#include <string>

#include "core/editing/EditorDragPayload.hpp"

namespace vz {

// One ready-made command the strip editor's "Make it yours" panel offers: a slot of the app's
// built-in preset, a launcher link or one of the user's custom commands.
struct EditorSuggestionCard {
    // "preset.<position>", "raycast.<link id>" or "custom.<command UUID>".
    std::string id;
    std::string title;
    std::string detail;
    // A symbol name the strip can draw.
    std::string symbol;
    // What a click adds and a drag carries.
    EditorDragPayload payload;

    bool operator==(const EditorSuggestionCard&) const = default;
};

}  // namespace vz
