#pragma once

#include <map>
#include <string>

namespace vz {

// What the process knows of itself: its environment variables, the user's home folder, where the
// program lives, and its bundle information ("CFBundleVersion", "CFBundleShortVersionString", ...).
class ProcessEnvironment {
  public:
    virtual ~ProcessEnvironment() = default;
    virtual std::map<std::string, std::string> environment() const = 0;
    virtual std::string homeDirectory() const = 0;
    // The folder that holds the program.
    virtual std::string mainBundlePath() const = 0;
    virtual std::map<std::string, std::string> bundleInfo() const = 0;
};

}  // namespace vz
