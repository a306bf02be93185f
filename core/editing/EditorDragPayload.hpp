#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/base/Data.hpp"
#include "core/base/Expected.hpp"
#include "core/base/UUID.hpp"
#include "core/editing/EditorChipKind.hpp"

namespace vz {

// What the user drags onto the strip editor's stage: a palette chip, a place already on the
// stage, a saved custom command, a slot of the app's built-in preset, a menu command, or a
// ready-made launcher link. It crosses the drag as compact JSON under its own data type,
// `{"<case>":{"_0":<value>}}`, at most 4,096 bytes.
struct EditorDragPayload {
    struct NewChip {
        EditorChipKind kind;
        bool operator==(const NewChip&) const = default;
    };
    struct Existing {
        UUID id;
        bool operator==(const Existing&) const = default;
    };
    struct Action {
        UUID id;
        bool operator==(const Action&) const = default;
    };
    struct PresetSlot {
        std::int64_t index;
        bool operator==(const PresetSlot&) const = default;
    };
    struct MenuItem {
        std::vector<std::string> path;
        bool operator==(const MenuItem&) const = default;
    };
    struct Raycast {
        std::string id;
        bool operator==(const Raycast&) const = default;
    };

    // Why a dropped item could not be read (the drop then does nothing).
    enum class TransferError { coderReadCorrupt };

    // The exported data type of the payload.
    static constexpr const char* contentType = "app.vuviduzo.editor-item";
    // Longer data is refused without being parsed.
    static constexpr std::size_t maxBytes = 4096;

    std::variant<NewChip, Existing, Action, PresetSlot, MenuItem, Raycast> value;

    static EditorDragPayload newChip(EditorChipKind kind) { return {NewChip{kind}}; }
    static EditorDragPayload existing(UUID id) { return {Existing{id}}; }
    static EditorDragPayload action(UUID id) { return {Action{id}}; }
    static EditorDragPayload presetSlot(std::int64_t index) { return {PresetSlot{index}}; }
    static EditorDragPayload menuItem(std::vector<std::string> path) {
        return {MenuItem{std::move(path)}};
    }
    static EditorDragPayload raycast(std::string id) { return {Raycast{std::move(id)}}; }

    // The stored form: compact UTF-8 JSON with every "/" written as "\/".
    Data encoded() const;
    // None for data over 4,096 bytes, and for anything that is not exactly the stored form.
    static std::optional<EditorDragPayload> decode(const Data& data);

    // What the drag carries out, and what a drop reads in: a failure where `decode` gives none.
    Data exported() const { return encoded(); }
    static Expected<EditorDragPayload, TransferError> imported(const Data& data);

    bool operator==(const EditorDragPayload&) const = default;
};

}  // namespace vz

template <>
struct std::hash<vz::EditorDragPayload> {
    std::size_t operator()(const vz::EditorDragPayload& payload) const noexcept;
};
