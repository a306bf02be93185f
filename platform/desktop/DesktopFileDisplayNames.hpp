#pragma once

#include <memory>

#include "platform/api/FileDisplayNames.hpp"

namespace vz {

class DesktopRunningApplications;

// This desktop's file manager names an application's desktop entry by the entry's Name (in the
// user's language), and every other item by the last component of its path.
class DesktopFileDisplayNames final : public FileDisplayNames {
  public:
    explicit DesktopFileDisplayNames(
        std::shared_ptr<const DesktopRunningApplications> applications);

    std::string displayName(const std::string& path) const override;

  private:
    std::shared_ptr<const DesktopRunningApplications> applications_;
};

}  // namespace vz
