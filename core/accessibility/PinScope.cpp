/*
 * Converts a pin scope to and from its stored text; parsing matches exactly, so any other text
 * yields none.
 */
#include "core/accessibility/PinScope.hpp"

namespace vz {

std::string_view rawValue(PinScope scope) {
    switch (scope) {
        case PinScope::app:
            return "app";
        case PinScope::global:
            return "global";
    }
    // Reached only for a value outside both enumerators, which reads as "app".
    return "app";
}

std::optional<PinScope> pinScope(std::string_view rawValue) {
    if (rawValue == "app") {
        return PinScope::app;
    }
    if (rawValue == "global") {
        return PinScope::global;
    }
    return std::nullopt;
}

}  // namespace vz
