/*
 * Maps the strip position to and from its stored raw string and supplies its settings title and
 * help text.
 */
#include "core/panel/StripPosition.hpp"

namespace vz {

std::optional<StripPosition> StripPosition::fromRaw(std::string_view raw) {
    // Only these exact lowercase strings are accepted; anything else yields nullopt.
    if (raw == "top") {
        return top;
    }
    if (raw == "bottom") {
        return bottom;
    }
    return std::nullopt;
}

std::string StripPosition::rawValue() const {
    return value_ == top ? "top" : "bottom";
}

std::string StripPosition::title() const {
    return value_ == top ? "Top, at the screen's top edge" : "Bottom, at the screen's bottom edge";
}

std::string StripPosition::help(bool anyNotch) const {
    // Only the top position's text depends on anyNotch; the bottom text is the same either way.
    if (value_ == top) {
        return anyNotch ? "Opens at the top centre, under the notch or the top panel."
                        : "Opens at the top centre of the screen, under the top panel if there is "
                          "one. Open it with the shortcut or the tray icon.";
    }
    return "Opens at the bottom centre, above a bottom panel. Open it with the shortcut or the "
           "tray icon.";
}

}  // namespace vz
