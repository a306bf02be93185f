/*
 * Decides for each request whether to run now, to schedule one trailing run at the end of the
 * current interval, or to do nothing because one is already pending. The owner must call didRun
 * when that trailing run happens, or every later request answers alreadyScheduled.
 */
#include "core/panel/Throttle.hpp"

namespace vz {

Throttle Throttle::hertz(double hertz) {
    // 0 or a negative rate gives a 1000-second interval instead of a division by zero.
    return Throttle(1.0 / (hertz > 0.001 ? hertz : 0.001));
}

Throttle Throttle::volumeWrites() {
    static const Throttle preset = hertz(30);
    return preset;
}

Throttle Throttle::scrubPreview() {
    static const Throttle preset(0.1);
    return preset;
}

Throttle Throttle::recheck() {
    static const Throttle preset(0.25);
    return preset;
}

Throttle::Decision Throttle::request(double now) {
    if (scheduled) {
        return Decision::alreadyScheduled;
    }
    // With lastRun at minus infinity, the first request after construction or reset runs at once.
    // Example: interval 0.1, last run at 5.0, a request at 5.04 schedules 5.1.
    const double next = lastRun + interval;
    if (now >= next) {
        lastRun = now;
        return Decision::now;
    }
    // The trailing run closes the interval that began with the last run.
    scheduled = next;
    return Decision::at(next);
}

void Throttle::didRun(double now) {
    lastRun = now;
    scheduled.reset();
}

void Throttle::reset() {
    scheduled.reset();
    lastRun = distantPast;
}

}  // namespace vz
