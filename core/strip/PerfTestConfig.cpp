/*
 * Reads the performance-test report path from the environment and gives the fake app's simulated
 * press latencies from a fixed table.
 */
#include "core/strip/PerfTestConfig.hpp"

#include "core/base/Text.hpp"
#include "core/configuration/EnvironmentSwitch.hpp"

namespace vz {

std::optional<std::string> PerfTestConfig::outputPath(
    const std::map<std::string, std::string>& environment) {
    auto value = EnvironmentSwitch::value("PERFTEST", environment);
    if (!value) {
        return std::nullopt;
    }
    std::string trimmed = Text::trimmingWhitespace(*value);
    if (trimmed.empty() || !trimmed.starts_with('/')) {
        return std::nullopt;
    }
    return trimmed;
}

double PerfTestConfig::mockPressLatency(int n) {
    static constexpr int milliseconds[] = {40, 120, 70, 95, 55, 110, 80, 45, 100, 65};
    // Widening before negating keeps n = INT_MIN from overflowing an int; n = -13 gives index 13,
    // 13 % 10 = 3, so 95 ms and a result of 0.095.
    const long long index = n < 0 ? -static_cast<long long>(n) : n;
    return milliseconds[index % 10] / 1000.0;
}

}  // namespace vz
