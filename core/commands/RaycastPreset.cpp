/*
 * Provides a fixed table of launcher link commands, built once from rows of id, name, symbol and
 * path. It also offers a lookup by id and a factory that turns a link into a custom action for an
 * editor scope.
 */
#include "core/commands/RaycastPreset.hpp"

namespace vz {

const std::vector<RaycastPreset::Link>& RaycastPreset::links() {
    // Built by an immediately invoked lambda on the first call; later calls return the same
    // vector.
    static const std::vector<Link> table = [] {
        const char* rows[][4] = {
            {"search-menu-items", "Menu Items", "filemenu.and.selection",
             "extensions/raycast/navigation/search-menu-items"},
            {"clipboard-history", "Clipboard", "doc.on.clipboard",
             "extensions/raycast/clipboard-history/clipboard-history"},
            {"left-half", "Left Half", "rectangle.lefthalf.filled",
             "extensions/raycast/window-management/left-half"},
            {"right-half", "Right Half", "rectangle.righthalf.filled",
             "extensions/raycast/window-management/right-half"},
            {"search-snippets", "Snippets", "text.quote",
             "extensions/raycast/snippets/search-snippets"},
            {"confetti", "Confetti", "party.popper", "confetti"},
        };
        std::vector<Link> built;
        for (const auto& row : rows) {
            built.push_back(Link{row[0], row[1], row[2], std::string("raycast://") + row[3]});
        }
        return built;
    }();
    return table;
}

std::vector<RaycastPreset::Link> RaycastPreset::visible(bool installed) {
    // Returns a copy of the whole table when the launcher is installed and an empty vector
    // otherwise.
    return installed ? links() : std::vector<Link>{};
}

std::optional<RaycastPreset::Link> RaycastPreset::link(std::string_view id) {
    for (const auto& entry : links()) {
        // Exact, case-sensitive comparison; the first match is returned as a copy, and an unknown
        // id gives nullopt.
        if (entry.id == id) {
            return entry;
        }
    }
    return std::nullopt;
}

CustomAction RaycastPreset::action(const Link& link, const EditorScope& scope) {
    // Each call makes a new random UUID, so two actions made from the same link are distinct; the
    // flag after the bundle ID is true exactly when the scope is not an app.
    return CustomAction(UUID::random(), link.name, link.symbol, CustomActionKind::url, link.url,
                        scope.bundleID(), !scope.isApp(), 10.0);
}

}  // namespace vz
