#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/UUID.hpp"
#include "core/editing/EditorChipKind.hpp"
#include "core/editing/EditorKey.hpp"

namespace vz {

// A command a slot of the editor's stage takes from the keyboard or from VoiceOver: move a place
// one step left or right, delete it, or add a new chip at the end.
struct EditorCommand {
    enum class Kind { moveLeft, moveRight, deleteItem, addChip };

    Kind kind;
    UUID item;                                        // every kind but addChip
    EditorChipKind chip = EditorChipKind::keystroke;  // addChip

    static EditorCommand moveLeft(UUID item) { return {Kind::moveLeft, item}; }
    static EditorCommand moveRight(UUID item) { return {Kind::moveRight, item}; }
    static EditorCommand deleteItem(UUID item) { return {Kind::deleteItem, item}; }
    static EditorCommand addChip(EditorChipKind chip) { return {Kind::addChip, UUID(), chip}; }

    // Option with an arrow moves the focused place, Delete alone deletes it; any other modifier,
    // or an arrow without Option, or Delete with Option, is no command.
    static std::optional<EditorCommand> forKey(EditorKey key, bool option, bool otherModifiers,
                                               const UUID& item);
    // The named actions VoiceOver offers on the slot at `index` of `count`: "Move Left" unless
    // first, "Move Right" unless last, and "Delete".
    static std::vector<std::pair<std::string, EditorCommand>> accessibilityActions(const UUID& id,
                                                                                   int index,
                                                                                   int count);

    bool operator==(const EditorCommand& other) const {
        if (kind != other.kind) {
            return false;
        }
        return kind == Kind::addChip ? chip == other.chip : item == other.item;
    }
};

}  // namespace vz
