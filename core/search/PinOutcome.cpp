/*
 * Builds the sentence shown after a pin attempt. It puts the title in curly quotes and names the
 * app only for outcomes in the app scope.
 */
#include "core/search/PinOutcome.hpp"

namespace vz {

std::string PinOutcome::message(const std::string& title, PinScope scope,
                                const std::string& appName) const {
    const std::string quoted = "\u201C" + title + "\u201D";
    // full ignores both title and scope. noApp leaves the switch and gets the line after it, as
    // would any kind that is not listed.
    switch (kind) {
        case full:
            return "Pins are full (" + std::to_string(limit) +
                   "). Remove a pin in Settings, then try again.";
        case pinned:
            return scope == PinScope::app ? "Pinned " + quoted + " for " + appName + "."
                                          : "Pinned " + quoted + " for every app.";
        case alreadyPinned:
            return scope == PinScope::app ? quoted + " is already pinned for " + appName + "."
                                          : quoted + " is already pinned everywhere.";
        case noApp:
            break;
    }
    return "This app cannot have its own pins. Use \u2318Return to pin everywhere.";
}

}  // namespace vz
