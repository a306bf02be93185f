#pragma once

#include <map>
#include <optional>
#include <string>

namespace vz {

// Launch switches in the process environment, named "VUVIDUZO_" plus the switch's name; a switch
// that is not set under that prefix is looked up under the former product's prefix "MORVANET_".
struct EnvironmentSwitch {
    static constexpr const char* prefix = "VUVIDUZO_";
    static constexpr const char* formerPrefix = "MORVANET_";

    // The switch's value; a variable set under the current prefix wins even when it is empty.
    static std::optional<std::string> value(const std::string& name,
                                            const std::map<std::string, std::string>& environment);
};

}  // namespace vz
