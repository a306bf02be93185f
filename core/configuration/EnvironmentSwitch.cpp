/*
 * Looks a switch up under the current prefix first, and under the former prefix only when no
 * variable with the current one exists, e.g. VUVIDUZO_X before MORVANET_X.
 */
#include "core/configuration/EnvironmentSwitch.hpp"

namespace vz {

std::optional<std::string> EnvironmentSwitch::value(
    const std::string& name, const std::map<std::string, std::string>& environment) {
    if (auto it = environment.find(prefix + name); it != environment.end()) {
        return it->second;
    }
    if (auto it = environment.find(formerPrefix + name); it != environment.end()) {
        return it->second;
    }
    return std::nullopt;
}

}  // namespace vz
