#pragma once

#include "platform/api/ProcessEnvironment.hpp"

namespace vz {

// The real process: environ, the password database's home folder, /proc/self/exe, and the
// version compiled in.
class PosixProcessEnvironment final : public ProcessEnvironment {
  public:
    std::map<std::string, std::string> environment() const override;
    std::string homeDirectory() const override;
    std::optional<std::string> homeDirectory(const std::string& user) const override;
    std::string mainBundlePath() const override;
    std::map<std::string, std::string> bundleInfo() const override;
};

}  // namespace vz
