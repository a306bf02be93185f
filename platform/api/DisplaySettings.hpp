#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace vz {

// A colour as the platform reports it: gamma-encoded sRGB channels from 0 to 1.
struct DisplayColor {
    double red = 0;
    double green = 0;
    double blue = 0;

    bool operator==(const DisplayColor&) const = default;
};

// The display settings that drawing follows: the accessibility display options, the system
// accent colour, the light or dark system appearance, and the major version of the home
// platform (glass surfaces need version 26 or later). Read on the main thread.
class DisplaySettings {
  public:
    // What changed, as the home platform groups its notices: the accessibility display options
    // change together, the accent colour with the system colours, the appearance on its own.
    enum class Change { accessibilityOptions, systemColors, appearance };
    using Observer = std::function<void(Change)>;
    using ObserverId = std::uint64_t;

    virtual ~DisplaySettings() = default;

    virtual bool increaseContrast() const = 0;
    virtual bool reduceTransparency() const = 0;
    virtual bool reduceMotion() const = 0;
    // The system accent colour; none when it cannot be read.
    virtual std::optional<DisplayColor> accentColor() const = 0;
    virtual bool darkAppearance() const = 0;
    // The major version of the home platform the rules compare with (26 and later have glass).
    virtual int osMajorVersion() const = 0;

    // Calls the observer on the main thread after each change, until it is removed.
    virtual ObserverId addObserver(Observer observer) = 0;
    virtual void removeObserver(ObserverId id) = 0;
};

}  // namespace vz
