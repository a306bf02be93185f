#pragma once

#include "core/base/Date.hpp"

namespace vz {

// Wall date and monotonic time. Production code asks a Clock, tests hand in a ManualLoop.
class Clock {
  public:
    virtual ~Clock() = default;
    // The wall-clock date now.
    virtual Date now() const = 0;
    // Seconds on a clock that never goes back; only differences are meaningful.
    virtual double monotonic() const = 0;
};

// The clock of the machine.
class SystemClock final : public Clock {
  public:
    Date now() const override;
    double monotonic() const override;
    static SystemClock& shared();
};

}  // namespace vz
