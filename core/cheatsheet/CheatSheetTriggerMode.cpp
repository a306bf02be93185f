/*
 * Converts trigger modes to and from their stored names and gives each mode its picker label.
 */
#include "core/cheatsheet/CheatSheetTriggerMode.hpp"

namespace vz {

std::optional<CheatSheetTriggerMode> CheatSheetTriggerMode::fromRaw(std::string_view raw) {
    // Compares against each case's rawValue, so the names are written only in rawValue; unknown or
    // differently cased text gives nullopt.
    for (auto value : allCases()) {
        if (CheatSheetTriggerMode(value).rawValue() == raw) {
            return value;
        }
    }
    return std::nullopt;
}

std::string CheatSheetTriggerMode::rawValue() const {
    switch (value_) {
        case hold:
            return "hold";
        case doubleTap:
            return "doubleTap";
        case off:
            return "off";
    }
    // A value outside the enum reads as "hold".
    return "hold";
}

std::string CheatSheetTriggerMode::title() const {
    switch (value_) {
        case hold:
            return "Hold ⌘";
        case doubleTap:
            return "Double-tap ⌘";
        case off:
            return "Off";
    }
    return "";
}

}  // namespace vz
