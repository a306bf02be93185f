/*
 * Translates a key press or a VoiceOver request into editor commands on one place.
 */
#include "core/editing/EditorCommand.hpp"

namespace vz {

std::optional<EditorCommand> EditorCommand::forKey(EditorKey key, bool option, bool otherModifiers,
                                                   const UUID& item) {
    // Any other modifier is checked first, so Shift with Option and an arrow yields no command.
    if (otherModifiers) {
        return std::nullopt;
    }
    switch (key) {
        case EditorKey::left:
            return option ? std::optional(moveLeft(item)) : std::nullopt;
        case EditorKey::right:
            return option ? std::optional(moveRight(item)) : std::nullopt;
        case EditorKey::deleteKey:
            return option ? std::nullopt : std::optional(deleteItem(item));
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, EditorCommand>> EditorCommand::accessibilityActions(
    const UUID& id, int index, int count) {
    std::vector<std::pair<std::string, EditorCommand>> actions;
    // Example: index 0 of 3 gets Move Right and Delete, while a lone slot (index 0 of 1) gets only
    // Delete.
    if (index >= 1) {
        actions.emplace_back("Move Left", moveLeft(id));
    }
    if (index < count - 1) {
        actions.emplace_back("Move Right", moveRight(id));
    }
    actions.emplace_back("Delete", deleteItem(id));
    return actions;
}

}  // namespace vz
