/*
 * Reads the Dock's edge, auto-hide and tile size from its domain values. Each value's type is
 * checked, and a wrong type or a missing key falls back to the default. The Dock's height is then
 * estimated from the tile size.
 */
#include "core/panel/DockSettings.hpp"

#include <algorithm>

namespace vz {

std::optional<DockSettings::Edge> DockSettings::Edge::fromRaw(std::string_view raw) {
    for (auto value : allCases()) {
        if (Edge(value).rawValue() == raw) {
            return Edge(value);
        }
    }
    return std::nullopt;
}

std::string DockSettings::Edge::rawValue() const {
    switch (value_) {
        case left:
            return "left";
        case bottom:
            return "bottom";
        case right:
            return "right";
    }
    // A value outside the three cases writes as bottom.
    return "bottom";
}

double DockSettings::estimatedHeight() const {
    if (tileSize && *tileSize > 0) {
        // Example: tile size 48 gives 70; 10 gives 32, raised to 36; 200 gives 222, capped at 150.
        return std::clamp(*tileSize + 22, 36.0, 150.0);
    }
    return 72;
}

DockSettings DockSettings::load(const std::optional<DockDomain>& domain) {
    DockSettings settings;
    if (!domain) {
        return settings;
    }
    const auto& values = domain->values;
    if (auto it = values.find("orientation"); it != values.end()) {
        if (const auto* text = std::get_if<std::string>(&it->second)) {
            // A string naming no known edge reads as bottom; a value of another type keeps the
            // default.
            settings.edge = Edge::fromRaw(*text).value_or(Edge::bottom);
        }
    }
    if (auto it = values.find("autohide"); it != values.end()) {
        if (const auto* flag = std::get_if<bool>(&it->second)) {
            settings.autoHide = *flag;
        }
    }
    if (auto it = values.find("tilesize"); it != values.end()) {
        std::optional<double> number;
        // The tile size may be stored as an integer or as a real; any other type leaves it absent.
        if (const auto* integer = std::get_if<std::int64_t>(&it->second)) {
            number = static_cast<double>(*integer);
        } else if (const auto* real = std::get_if<double>(&it->second)) {
            number = *real;
        }
        // Not a number (NaN) is not greater than 0 either.
        if (number && *number > 0) {
            settings.tileSize = number;
        }
    }
    return settings;
}

}  // namespace vz
