#pragma once

#include <map>
#include <string>

namespace vz {

// The launch switches: show the strip at once, show the welcome flow, and the test mode, in which
// the program says on standard error when the strip has come to rest.
struct LaunchFlags {
    static bool showOnLaunch(const std::map<std::string, std::string>& environment);
    static bool showOnboarding(const std::map<std::string, std::string>& environment);
    static bool testEvents(const std::map<std::string, std::string>& environment);
    // Whether the switch `name` is on: its value, lower-cased and not trimmed, is "1", "true" or
    // "yes".
    static bool isOn(const std::string& name,
                     const std::map<std::string, std::string>& environment);
};

}  // namespace vz
