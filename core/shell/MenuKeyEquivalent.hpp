#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/configuration/HotKey.hpp"

namespace vz {

// A key equivalent shown beside a menu command: the key as the menu writes it (lower case, or a
// space) and its modifier mask (`Keys::Modifier` bits: Command, Shift, Option, Control).
struct MenuKeyEquivalent {
    std::string key;
    std::uint32_t modifiers = 0;

    // The hot key's equivalent: its label "Space", or a single ASCII letter, digit or punctuation
    // mark (symbols such as "=" or "`" do not count), with at least one of the four modifiers.
    // None for any other label, or without a modifier.
    static std::optional<MenuKeyEquivalent> from(const HotKey& hotKey);

    bool operator==(const MenuKeyEquivalent&) const = default;
};

}  // namespace vz
