#pragma once

namespace vz::DesignTokens {

// The timing of one animation: an eased or linear run of a duration, a spring (response in
// seconds and damping fraction), or no animation at all. Two curves are equal when they are the
// same kind with exactly equal values.
class Curve {
  public:
    enum class Kind { easeOut, easeIn, easeInOut, linear, spring, instant };

    static constexpr Curve easeOut(double duration) { return {Kind::easeOut, duration, 0}; }
    static constexpr Curve easeIn(double duration) { return {Kind::easeIn, duration, 0}; }
    static constexpr Curve easeInOut(double duration) { return {Kind::easeInOut, duration, 0}; }
    static constexpr Curve linear(double duration) { return {Kind::linear, duration, 0}; }
    static constexpr Curve spring(double response, double damping) {
        return {Kind::spring, response, damping};
    }
    static constexpr Curve instant() { return {Kind::instant, 0, 0}; }

    constexpr Kind kind() const { return kind_; }
    // The curve's time in seconds: the duration, a spring's response, 0 for no animation.
    constexpr double duration() const { return time_; }
    // A spring's response (its duration); 0 for the other kinds.
    constexpr double response() const { return kind_ == Kind::spring ? time_ : 0; }
    // A spring's damping fraction; 0 for the other kinds.
    constexpr double damping() const { return damping_; }
    // Whether the change runs as an animation at all.
    constexpr bool animates() const { return kind_ != Kind::instant; }

    constexpr bool operator==(const Curve&) const = default;

  private:
    constexpr Curve(Kind kind, double time, double damping)
        : kind_(kind), time_(time), damping_(damping) {}

    Kind kind_;
    double time_;
    double damping_;
};

}  // namespace vz::DesignTokens
