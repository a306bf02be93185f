/*
 * Maps each live-control case to its stored name, its chip title and its symbol name, and parses a
 * stored name back by comparing it with each case's name in turn.
 */
#include "core/live/LiveControlKind.hpp"

namespace vz {

std::string LiveControlKind::rawValue() const {
    switch (value_) {
        case nowPlaying:
            return "nowPlaying";
        case volume:
            return "volume";
        case zoom:
            return "zoom";
    }
    // Reached only for a value outside the three cases, which falls back to the first case's name.
    return "nowPlaying";
}

std::optional<LiveControlKind> LiveControlKind::fromRaw(std::string_view raw) {
    for (Value value : allCases()) {
        if (LiveControlKind(value).rawValue() == raw) {
            return LiveControlKind(value);
        }
    }
    return std::nullopt;
}

std::string LiveControlKind::title() const {
    switch (value_) {
        case nowPlaying:
            return "Now Playing";
        case volume:
            return "Volume";
        case zoom:
            return "Zoom";
    }
    return "Now Playing";
}

std::string LiveControlKind::systemImage() const {
    switch (value_) {
        case nowPlaying:
            return "play.circle";
        case volume:
            return "speaker.wave.2";
        case zoom:
            return "plus.magnifyingglass";
    }
    return "play.circle";
}

}  // namespace vz
