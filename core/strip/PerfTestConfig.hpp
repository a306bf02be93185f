#pragma once

#include <map>
#include <optional>
#include <string>

namespace vz {

// The settings the performance-test mode reads from the environment.
struct PerfTestConfig {
    // The report path of the "PERFTEST" switch, trimmed of spaces and tabs, when it is an
    // absolute path; none otherwise (a relative or blank value leaves the mode off).
    static std::optional<std::string> outputPath(
        const std::map<std::string, std::string>& environment);
    // The simulated latency of the fake app's n-th press, in seconds, from a fixed table of ten
    // (the sign of n is ignored).
    static double mockPressLatency(int n);
};

}  // namespace vz
