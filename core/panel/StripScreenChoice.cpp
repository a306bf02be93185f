/*
 * Maps the display choice to and from its stored raw string and supplies the settings title and
 * help for each case, with wording that depends on whether any display has a notch. fromRaw
 * inverts rawValue by trying every case in allCases, so parsing stays consistent with storage as
 * long as each case has its own string.
 */
#include "core/panel/StripScreenChoice.hpp"

namespace vz {

std::optional<StripScreenChoice> StripScreenChoice::fromRaw(std::string_view raw) {
    // A case added to Value and allCases with its own rawValue string is accepted here with no
    // further change.
    for (auto value : allCases()) {
        if (StripScreenChoice(value).rawValue() == raw) {
            return value;
        }
    }
    return std::nullopt;
}

std::string StripScreenChoice::rawValue() const {
    switch (value_) {
        case builtIn:
            return "builtIn";
        case main:
            return "main";
        case mouse:
            return "mouse";
        case all:
            return "all";
    }
    // Reached only for a value outside the enumerators, which then stores as the default case's
    // string.
    return "builtIn";
}

std::string StripScreenChoice::title(bool anyNotch) const {
    switch (value_) {
        case builtIn:
            // anyNotch changes only the built-in choice's title; the other titles ignore it.
            return anyNotch ? "Built-in or notch display" : "Built-in or primary display";
        case main:
            return "Main display";
        case mouse:
            return "Display with the pointer";
        case all:
            return "All displays";
    }
    return "";
}

std::string StripScreenChoice::help(bool anyNotch) const {
    switch (value_) {
        case builtIn:
            // Without a notch the built-in choice falls back to the primary display instead of the
            // main one.
            if (!anyNotch) {
                return "Opens on a laptop's built-in display. Without one (lid closed, or a "
                       "desktop computer), it opens on the primary display.";
            }
            return "Opens on the notch or built-in display. Without one (lid closed, or a desktop "
                   "computer), it opens on the main display.";
        case main:
            return "Opens on the primary display.";
        case mouse:
            return "Opens on the display the pointer is on.";
        case all:
            if (!anyNotch) {
                return "Opens on whichever display you call it from: the pointer’s display.";
            }
            return "Opens on whichever display you call it from: its notch, or the pointer’s "
                   "display for the shortcut.";
    }
    return "";
}

}  // namespace vz
