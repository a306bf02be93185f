#pragma once

#include <cstdint>
#include <optional>

#include "platform/api/DisplaySettings.hpp"

namespace vz {

// A fixed colour: gamma-encoded sRGB channels from 0 to 1, without alpha (opacity is applied where
// a colour is drawn). Nothing clamps the channels. Carries the WCAG 2 luminance and contrast.
struct RGB {
    double red = 0;
    double green = 0;
    double blue = 0;

    constexpr RGB() = default;
    constexpr RGB(double red, double green, double blue) : red(red), green(green), blue(blue) {}
    // A packed 0xRRGGBB number; the top byte is ignored.
    explicit constexpr RGB(std::uint32_t hex)
        : red(static_cast<double>((hex >> 16) & 0xFF) / 255.0),
          green(static_cast<double>((hex >> 8) & 0xFF) / 255.0),
          blue(static_cast<double>(hex & 0xFF) / 255.0) {}

    // A colour the platform reports (the system accent); none when it reports none or a channel
    // that is not a finite number.
    static std::optional<RGB> from(const std::optional<DisplayColor>& color);

    // Relative luminance, 0 to 1, with the sRGB threshold 0.04045 (a channel exactly there takes
    // the linear branch).
    double luminance() const;
    // Contrast ratio of two colours, 1 to 21; symmetric.
    static double contrast(const RGB& a, const RGB& b);

    constexpr bool operator==(const RGB&) const = default;
};

}  // namespace vz
