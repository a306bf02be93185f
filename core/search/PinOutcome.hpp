#pragma once

#include <string>

#include "core/accessibility/PinScope.hpp"

namespace vz {

// The outcome of pinning a menu command to the strip, for the app in front or for every app.
struct PinOutcome {
    // The pin list is at its limit (`limit`); the command was pinned; it was pinned already in
    // that scope; there is no app to pin for (also what an unconnected pin function answers).
    enum Kind { full, pinned, alreadyPinned, noApp };
    Kind kind;
    int limit = 0;  // for `full`

    static PinOutcome makeFull(int limit) { return PinOutcome{full, limit}; }
    bool operator==(const PinOutcome&) const = default;

    // Whether the outcome is shown as an error: a full pin list, or no app to pin for.
    bool isError() const { return kind == full || kind == noApp; }

    // The sentence shown after the attempt: `title` is the command's own title as scanned,
    // `appName` the name of the app in front.
    std::string message(const std::string& title, PinScope scope, const std::string& appName) const;
};

}  // namespace vz
