#pragma once

#include "platform/api/FileDisplayNames.hpp"

namespace vz {

// Items named by the last component of their path, as a file manager lists a folder.
class PosixFileDisplayNames final : public FileDisplayNames {
  public:
    std::string displayName(const std::string& path) const override { return lastComponent(path); }
};

}  // namespace vz
