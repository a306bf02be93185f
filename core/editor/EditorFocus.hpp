#pragma once

#include <cstddef>
#include <functional>

#include "core/base/Hashing.hpp"
#include "core/base/UUID.hpp"

namespace vz {

// Which control of the strip editor page has the keyboard: a slot of the stage (by its item's
// id) or one of the inspector's text fields.
struct EditorFocus {
    enum class Kind { slot, label, symbol, name, payload, appID, script };

    Kind kind = Kind::slot;
    // The slot's item; only for `slot`.
    UUID item;

    static EditorFocus slot(UUID item) { return {Kind::slot, item}; }
    static EditorFocus field(Kind kind) { return {kind, UUID()}; }

    // Every case but a slot is a text field, which keeps the editing keys for itself.
    bool isTextField() const { return kind != Kind::slot; }

    bool operator==(const EditorFocus& other) const {
        return kind == other.kind && (kind != Kind::slot || item == other.item);
    }
};

}  // namespace vz

template <>
struct std::hash<vz::EditorFocus> {
    std::size_t operator()(const vz::EditorFocus& focus) const noexcept {
        std::size_t seed = static_cast<std::size_t>(focus.kind);
        if (focus.kind == vz::EditorFocus::Kind::slot) {
            vz::hashCombine(seed, std::hash<vz::UUID>{}(focus.item));
        }
        return seed;
    }
};
