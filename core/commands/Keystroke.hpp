#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include "core/base/Expected.hpp"

#include "core/base/Problem.hpp"
#include "core/commands/KeystrokeEvent.hpp"
#include "core/configuration/HotKey.hpp"

namespace vz {

// One recorded key combination: the key, its Carbon modifier bits, the label shown for the key,
// the keyboard layout it was recorded on and whether it is posted through the system event tap.
// The modifiers never hold a bit outside `modifierMask`, and the label never holds more than
// `maxLabelLength` characters (it is kept in normal form C).
class Keystroke {
  public:
    // Command, shift, option and control (the bits are HotKey's).
    static constexpr std::uint32_t modifierMask = HotKey::comparisonMask;
    static constexpr std::size_t maxLabelLength = 12;

    Keystroke(std::uint16_t keyCode, std::uint32_t modifiers, std::string_view label,
              std::optional<std::string> layoutID = std::nullopt, bool viaEventTap = false);
    // A keystroke from keyboard event flags (converted to Carbon bits); never via the event tap.
    static Keystroke fromEventFlags(std::uint16_t keyCode, std::uint64_t eventFlags,
                                    std::string_view label,
                                    std::optional<std::string> layoutID = std::nullopt);

    std::uint16_t keyCode() const { return keyCode_; }
    std::uint32_t modifiers() const { return modifiers_; }
    const std::string& label() const { return label_; }
    const std::optional<std::string>& layoutID() const { return layoutID_; }
    bool viaEventTap() const { return viaEventTap_; }

    // The JSON object stored wherever a keystroke is kept ("keyCode", "label", "layoutID" when
    // present, "modifiers", "viaEventTap").
    nlohmann::json toJson() const;
    // Reads that object. Only the key code can make it unreadable (missing, not an integer, or
    // outside 0 to 127); every other member falls back to its default.
    static Expected<Keystroke, Problem> fromJson(const nlohmann::json& json);

    // The payload text of a keystroke command: the JSON object with sorted keys.
    std::string payload() const;
    // The keystroke of a payload text; none when it does not decode.
    static std::optional<Keystroke> parse(std::string_view payload);

    // "code=<key code>;mods=<modifiers>", the form that approvals sign.
    std::string canonical() const;
    static std::optional<std::string> canonical(std::string_view payload);

    // The modifier glyphs (⌃ ⌥ ⇧ ⌘) followed by the label, or by "#" and the key code when the
    // label is empty.
    std::string displayText() const;

    // True only when both the recorded and the current layout are known and differ.
    bool layoutDiffers(const std::optional<std::string>& current) const;
    // The warning shown beside a keystroke recorded on another layout.
    static std::string layoutWarning(std::string_view recordedLayoutID);

    KeystrokeEvent event() const;

    bool operator==(const Keystroke&) const = default;

  private:
    std::uint16_t keyCode_;
    std::uint32_t modifiers_;
    std::string label_;
    std::optional<std::string> layoutID_;
    bool viaEventTap_;
};

}  // namespace vz

template <>
struct std::hash<vz::Keystroke> {
    std::size_t operator()(const vz::Keystroke& keystroke) const noexcept;
};
