#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/api/HapticPerformer.hpp"

namespace vz::DesignTokens {

// A haptic pattern the strip's interactions play.
class Haptic {
  public:
    enum Value : std::uint8_t { alignment, levelChange };
    // An event of the strip's interactions (arranging, hovering and pressing its buttons).
    enum class Event { lift, slotChange, drop, enterRemoveBand, leaveRemoveBand, hover, press };

    constexpr Haptic(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // The pattern for an event; none unless the interaction is a drag with the pointer, and none
    // for hovering and pressing.
    static std::optional<Haptic> feedback(Event event, bool pointerDrag);

    // Plays the pattern now.
    void perform(HapticPerformer& performer) const;

  private:
    Value value_;
};

}  // namespace vz::DesignTokens

template <>
struct std::hash<vz::DesignTokens::Haptic> {
    std::size_t operator()(vz::DesignTokens::Haptic haptic) const noexcept {
        return std::hash<int>()(static_cast<int>(haptic));
    }
};
