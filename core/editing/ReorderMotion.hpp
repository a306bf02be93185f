#pragma once

namespace vz {

// The constants of reorder animation and the conversion of a spring given by response and damping
// ratio into mass, stiffness and damping.
struct ReorderMotion {
    ReorderMotion() = delete;

    static constexpr double liftScale = 1.05;
    static constexpr float liftOpacity = 1.0f;
    static constexpr double liftShadowRadius = 6;
    static constexpr float liftShadowOpacity = 0.28f;
    static constexpr double springResponse = 0.3;
    static constexpr double springDamping = 0.8;
    static constexpr double removeDuration = 0.2;
    static constexpr double removeScale = 0.6;
    static constexpr double crossfadeDuration = 0.1;
    static constexpr double removeMargin = 24;

    struct Spring {
        double mass = 1;
        double stiffness = 0;
        double damping = 0;
        bool operator==(const Spring&) const = default;
    };
    // ω = 2π ÷ max(response, 0.01); stiffness ω², damping 2 × ratio × ω, mass 1.
    static Spring spring(double response, double dampingRatio);
};

}  // namespace vz
