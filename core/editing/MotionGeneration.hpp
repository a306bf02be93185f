#pragma once

namespace vz {

// A counter that lets an animation's completion tell whether it still belongs to the current
// gesture: a controller advances it when a gesture begins or is torn down, hands the value to each
// completion, and a completion acts only while its token is current.
struct MotionGeneration {
    int current = 0;

    int next() { return ++current; }
    bool isCurrent(int token) const { return token == current; }

    bool operator==(const MotionGeneration&) const = default;
};

}  // namespace vz
