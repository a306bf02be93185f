#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/PinScope.hpp"
#include "core/base/UUID.hpp"
#include "core/configuration/PresetKeys.hpp"
#include "core/strip/ContextAction.hpp"

namespace vz {

// One button of the strip. Its identity is its path; equality compares every field, so two
// buttons with the same path but another label share an id without being equal.
struct StripButton {
    // The single character placed between the titles of a path to make a button's id.
    static constexpr char pathSeparator = '\x1F';

    // The command's full title.
    std::string title{};
    // The top-level menu the command lives in; empty for a button that is not a menu command.
    std::string menu{};
    // The menu path that pressing the button presses (for a keystroke slot, its marker path).
    std::vector<std::string> path{};
    bool enabled = true;
    // The key-equivalent text shown on the button, such as "⇧⌘S".
    std::optional<std::string> shortcut{};
    // Set when the button stands on the strip because the user pinned it.
    std::optional<PinScope> pin{};
    std::string symbol = "command";
    std::string label{};
    // The main path of the built-in preset slot the button was made for.
    std::optional<std::vector<std::string>> presetSlot{};
    std::optional<ContextAction> context{};
    // The custom command the button runs.
    std::optional<UUID> custom{};
    // The keystrokes of a keystroke preset slot.
    std::optional<PresetKeys> presetKeys{};

    // A plain menu-command button for a path, as the theme preview shows: the title is the
    // path's last element and the menu its first (both empty for an empty path), enabled, with
    // the given label and symbol and nothing else set. (A named constructor, so that the button
    // stays an aggregate.)
    static StripButton fromMenuPath(std::vector<std::string> menuPath, std::string label,
                                    std::string symbol);

    // The path's titles joined with U+001F.
    std::string id() const;
    bool isPreset() const { return presetSlot.has_value(); }

    bool operator==(const StripButton&) const = default;
};

}  // namespace vz

template <>
struct std::hash<vz::StripButton> {
    std::size_t operator()(const vz::StripButton& button) const noexcept;
};
