#pragma once

#include <cstdint>
#include <optional>

#include "core/configuration/PinStore.hpp"

namespace vz {

// The cheat sheet's shared values.
struct CheatSheet {
    CheatSheet() = delete;

    // What adding or pinning a command from the sheet did.
    struct AddOutcome {
        enum class Kind : std::uint8_t {
            // Pinned for every app, with the pin store's outcome.
            pin,
            // Pinned for the app (adding fell back to an app pin), with the pin store's outcome.
            appPin,
            // The app's strip is full at `limit` commands.
            setFull,
            // Added to the app's strip.
            added,
            // Already on the app's strip.
            alreadyThere,
        };

        Kind kind = Kind::added;
        // For `pin` and `appPin`.
        std::optional<PinOutcome> pinOutcome;
        // For `setFull`.
        int limit = 0;

        static AddOutcome pinned(PinOutcome outcome) { return {Kind::pin, outcome, 0}; }
        static AddOutcome appPinned(PinOutcome outcome) { return {Kind::appPin, outcome, 0}; }
        static AddOutcome full(int limit) { return {Kind::setFull, std::nullopt, limit}; }
        static AddOutcome addedToStrip() { return {Kind::added, std::nullopt, 0}; }
        static AddOutcome already() { return {Kind::alreadyThere, std::nullopt, 0}; }

        bool operator==(const AddOutcome&) const = default;
    };
};

}  // namespace vz
