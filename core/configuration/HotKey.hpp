#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Data.hpp"
#include "platform/api/Keys.hpp"

namespace vz {

// One global keyboard shortcut: the home platform's virtual key code, its modifier mask, and the
// text the user sees for the key.
struct HotKey {
    std::uint32_t keyCode = 0;
    std::uint32_t modifiers = 0;
    std::string keyLabel;

    static constexpr std::uint32_t command = Keys::Modifier::command;
    static constexpr std::uint32_t shift = Keys::Modifier::shift;
    static constexpr std::uint32_t option = Keys::Modifier::option;
    static constexpr std::uint32_t control = Keys::Modifier::control;
    // A hot key needs one of Command, Option or Control; Shift alone does not count.
    static constexpr std::uint32_t usableMask = command | option | control;
    // Two hot keys press the same keys when they agree on these bits.
    static constexpr std::uint32_t comparisonMask = Keys::Modifier::all;

    // Control-Option-Space, the strip's hot key out of the box.
    static HotKey defaultHotKey() { return HotKey{Keys::Code::space, control | option, "Space"}; }

    // The glyphs of the modifier bits in the order ⌃ ⌥ ⇧ ⌘ (Keys::modifierGlyphs).
    static std::string modifierGlyphs(std::uint32_t modifiers) {
        return Keys::modifierGlyphs(modifiers);
    }
    // The modifier glyphs, then the label: "⌃⌥Space".
    std::string displayText() const;
    bool isUsable() const { return (modifiers & usableMask) != 0; }
    bool sameKeys(const HotKey& other) const {
        return keyCode == other.keyCode &&
               (modifiers & comparisonMask) == (other.modifiers & comparisonMask);
    }

    bool operator==(const HotKey&) const = default;

    // {"keyCode": n, "modifiers": n, "keyLabel": s}; all three required, the numbers unsigned
    // 32-bit integers. Nothing else is checked.
    nlohmann::json toJson() const;
    static std::optional<HotKey> fromJson(const nlohmann::json& json);
    Data encoded() const;
    static std::optional<HotKey> decode(const Data& data);
};

// Why a hot key cannot be taken for the strip or the search slot.
class HotKeyConflict {
  public:
    enum Value { noModifier, sameAsOther, system };

    constexpr HotKeyConflict(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // The first failing test of: a usable modifier; not the other slot's keys; not a system
    // shortcut. None when the candidate may be used.
    static std::optional<HotKeyConflict> check(const HotKey& candidate,
                                               const std::optional<HotKey>& other,
                                               const std::vector<HotKey>& system);

    // The sentence shown when `key` fails this check.
    std::string message(const HotKey& key) const;
    // The sentence shown when the system refused to register `key`.
    static std::string registrationFailedMessage(const HotKey& key);

  private:
    Value value_;
};

}  // namespace vz
