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

}  // namespace vz
