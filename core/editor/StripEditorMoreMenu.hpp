#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/editing/EditorScope.hpp"

namespace vz {

// The strip editor page's More menu: import a strip file, export the edited app's strip, and
// reset the app's strip to its default commands.
struct StripEditorMoreMenu {
    StripEditorMoreMenu() = delete;

    enum class Action : std::uint8_t { importStrip, exportStrip, divider, reset };

    struct Item {
        Action action;
        std::string title;
        bool enabled = true;
        // Drawn as an action that deletes something.
        bool destructive = false;
        // Why a disabled item is disabled; empty while it is enabled.
        std::string help;

        bool operator==(const Item&) const = default;
    };

    // Import always; export only for an app; reset only for an app with a stored strip
    // (`canReset`). Titles use the plain apostrophe: "Export Mail's Strip…".
    static std::vector<Item> items(const EditorScope& scope, bool canReset);
};

}  // namespace vz
