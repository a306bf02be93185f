/*
 * Builds the slots of built-in presets. There are plain menu slots, menu slots with fallback
 * keystrokes parsed from chord text, and keys-only slots whose single path starts with the keys
 * marker.
 */
#include "core/configuration/PresetSlot.hpp"

#include <algorithm>

#include "core/configuration/MenuPreset.hpp"

namespace vz {

PresetSlot::PresetSlot(std::vector<Path> paths, std::string symbol,
                       std::optional<std::string> label, std::optional<StripButton> fixed,
                       std::optional<PresetKeys> keys)
    : paths(std::move(paths)),
      symbol(std::move(symbol)),
      label(std::move(label)),
      fixed(std::move(fixed)),
      keys(std::move(keys)) {}

PresetSlot::PresetSlot(std::vector<Path> paths, std::string symbol,
                       std::optional<std::string> label)
    : paths(std::move(paths)), symbol(std::move(symbol)), label(std::move(label)) {}

PresetSlot::PresetSlot(std::vector<Path> paths, std::string_view keys, bool eventTap,
                       std::string symbol, std::optional<std::string> label)
    : paths(std::move(paths)),
      symbol(std::move(symbol)),
      label(std::move(label)),
      keys(PresetKeys::parse(keys, eventTap)) {}

PresetSlot PresetSlot::keysOnly(std::string_view keys, bool eventTap, std::string symbol,
                                std::string label) {
    // The label is copied into the path here, before it is moved into the constructor below.
    Path path = {std::string(PresetKeys::pathMarker), label};
    return PresetSlot({std::move(path)}, keys, eventTap, std::move(symbol), std::move(label));
}

bool PresetSlot::isKeysOnly() const {
    // `all_of` is true on an empty range, so a slot without paths counts as keys-only.
    return std::all_of(paths.begin(), paths.end(), MenuPreset::isKeysPath);
}

}  // namespace vz
