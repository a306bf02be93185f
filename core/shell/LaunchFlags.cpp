/*
 * Reads the launch switches from an environment map. Each named switch goes through `isOn`, which
 * looks up its value with EnvironmentSwitch and accepts only three spellings.
 */
#include "core/shell/LaunchFlags.hpp"

#include "core/base/Text.hpp"
#include "core/configuration/EnvironmentSwitch.hpp"

namespace vz {

bool LaunchFlags::isOn(const std::string& name,
                       const std::map<std::string, std::string>& environment) {
    auto value = EnvironmentSwitch::value(name, environment);
    // A switch that is absent from the environment is off.
    if (!value) {
        return false;
    }
    const std::string lowered = Text::lowercased(*value);
    // Case is ignored but spaces are not: "YES" turns the switch on, while " yes" and "on" leave
    // it off.
    return lowered == "1" || lowered == "true" || lowered == "yes";
}

bool LaunchFlags::showOnLaunch(const std::map<std::string, std::string>& environment) {
    return isOn("SHOW_ON_LAUNCH", environment);
}

bool LaunchFlags::showOnboarding(const std::map<std::string, std::string>& environment) {
    return isOn("SHOW_ONBOARDING", environment);
}

bool LaunchFlags::testEvents(const std::map<std::string, std::string>& environment) {
    return isOn("TEST_EVENTS", environment);
}

}  // namespace vz
