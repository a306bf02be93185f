#pragma once

#include <string>

#include "core/design/RGB.hpp"

namespace vz::DesignTokens {

// One colour pairing that must stay legible: "foreground/background" by role, the two colours,
// and the least WCAG 2 contrast ratio the pair must reach.
struct ContrastPair {
    std::string name;
    RGB foreground;
    RGB background;
    double minimum = 0;

    double ratio() const { return RGB::contrast(foreground, background); }
    // At least the minimum: a ratio of exactly the minimum passes.
    bool passes() const { return ratio() >= minimum; }
};

}  // namespace vz::DesignTokens
