#pragma once

#include <cstdint>

#include "platform/api/Signposts.hpp"

namespace vz {

// Interval marks of the strip's interactions for the system's profiler. Nothing is emitted unless
// a profiling log is installed and enabled, so a mark costs one atomic read in normal use.
struct PerfSignpost {
    PerfSignpost() = delete;

    static constexpr const char* subsystem = "app.vuviduzo.Vuviduzo";
    static constexpr const char* category = "perf";

    // An open interval: its id and name (0 when nothing was emitted at its start).
    struct IntervalState {
        std::uint64_t id = 0;
        const char* name = "";
    };

    // The log the marks go to; none (the default) drops them. The log must outlive its use.
    static void install(Signposts* log);

    static IntervalState begin(const char* name);
    static void end(const char* name, IntervalState state);
    static void event(const char* name);
};

}  // namespace vz
