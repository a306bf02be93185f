#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/Keystroke.hpp"

namespace vz {

// The keystroke action of a preset slot: one keystroke, or a chord of two sent one after the
// other. Written in the preset tables as compact text ("⇧⌘R", "⌘K Z").
struct PresetKeys {
    // The pause before each step after the first, in seconds.
    static constexpr double chordGap = 0.06;
    // The first title of a path that names a keystroke slot instead of a menu command; the
    // path's second title is the slot's label.
    static constexpr std::string_view pathMarker =
        "\x1F"
        "keys";

    std::vector<Keystroke> steps;

    // Parses one or two steps separated by spaces; each step is a run of the modifier glyphs
    // "⌘", "⇧", "⌥", "⌃" followed by a key name of the key table (looked up upper-cased, then
    // as written). None when the text has no step, more than two, or an unknown key name.
    static std::optional<PresetKeys> parse(std::string_view text, bool eventTap);

    bool isChord() const { return steps.size() > 1; }
    // Each step's modifier glyphs and label (or "#" and the key code), steps joined by a space.
    std::string displayText() const;

    bool operator==(const PresetKeys&) const = default;
};

}  // namespace vz

template <>
struct std::hash<vz::PresetKeys> {
    std::size_t operator()(const vz::PresetKeys& keys) const noexcept {
        std::size_t seed = keys.steps.size();
        for (const auto& step : keys.steps) {
            seed = seed * 31 + std::hash<vz::Keystroke>{}(step);
        }
        return seed;
    }
};
