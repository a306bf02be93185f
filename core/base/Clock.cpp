/*
 * Reads the machine's wall and steady clocks as seconds, and keeps one shared instance.
 */
#include "core/base/Clock.hpp"

#include <chrono>

namespace vz {

Date SystemClock::now() const {
    using namespace std::chrono;
    return Date{duration<double>(system_clock::now().time_since_epoch()).count()};
}

double SystemClock::monotonic() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

SystemClock& SystemClock::shared() {
    // A function-local static, created on the first call and initialized once.
    static SystemClock clock;
    return clock;
}

}  // namespace vz
