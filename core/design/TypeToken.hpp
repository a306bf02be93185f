#pragma once

namespace vz::DesignTokens {

// One type style: size in points, weight, whether digits take equal widths, and the design.
struct TypeToken {
    enum class Weight { regular, medium, semibold, bold };
    enum class Design { standard, monospaced, rounded };

    double size = 13;
    Weight weight = Weight::regular;
    bool monospacedDigits = false;
    Design design = Design::standard;

    constexpr bool operator==(const TypeToken&) const = default;
};

}  // namespace vz::DesignTokens
