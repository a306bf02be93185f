#pragma once

#include <map>
#include <optional>
#include <string>

namespace vz {

// What the process knows of itself: its environment variables, the user's home folder, where the
// program lives, and its bundle information ("CFBundleVersion", "CFBundleShortVersionString", ...).
class ProcessEnvironment {
  public:
    virtual ~ProcessEnvironment() = default;
    virtual std::map<std::string, std::string> environment() const = 0;
    virtual std::string homeDirectory() const = 0;
    // Another user's home folder (for "~name"); none when there is no such user.
    virtual std::optional<std::string> homeDirectory(const std::string& user) const = 0;
    // The folder that holds the program.
    virtual std::string mainBundlePath() const = 0;
    virtual std::map<std::string, std::string> bundleInfo() const = 0;
};

}  // namespace vz
