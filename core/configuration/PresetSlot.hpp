#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/StripButton.hpp"
#include "core/configuration/PresetKeys.hpp"

namespace vz {

// One slot of a built-in preset: the menu paths that reach its command (the first is the slot's
// key, the others are tried in order), its button's symbol and label, and optionally a ready-made
// button or the keystrokes it sends.
struct PresetSlot {
    using Path = std::vector<std::string>;

    std::vector<Path> paths;
    std::string symbol;
    // Absent: the label is made from the menu title.
    std::optional<std::string> label;
    // A complete button shown for the slot instead of a scanned menu item.
    std::optional<StripButton> fixed;
    // The keystrokes of a keys-only slot, or those sent when none of a menu slot's paths is found.
    std::optional<PresetKeys> keys;

    PresetSlot() = default;
    PresetSlot(std::vector<Path> paths, std::string symbol, std::optional<std::string> label,
               std::optional<StripButton> fixed, std::optional<PresetKeys> keys);
    PresetSlot(std::vector<Path> paths, std::string symbol,
               std::optional<std::string> label = std::nullopt);
    // A menu slot with keystrokes parsed from a chord text (none when the text does not parse).
    PresetSlot(std::vector<Path> paths, std::string_view keys, bool eventTap, std::string symbol,
               std::optional<std::string> label = std::nullopt);
    // A slot whose only action is a keystroke chord; its one path is the keys marker followed by
    // the label.
    static PresetSlot keysOnly(std::string_view keys, bool eventTap, std::string symbol,
                               std::string label);

    // Every path is a keys path (also true for a slot without paths).
    bool isKeysOnly() const;

    bool operator==(const PresetSlot&) const = default;
};

}  // namespace vz
