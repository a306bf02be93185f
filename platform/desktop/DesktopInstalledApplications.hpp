#pragma once

#include <memory>

#include "platform/api/InstalledApplications.hpp"

namespace vz {

class DesktopRunningApplications;

// The installed apps of this desktop: its application entries, as the running applications read
// them from the XDG data directories. An entry marked NoDisplay is installed but not listed; one
// marked Hidden is not installed (and hides an entry of the same id in a later folder).
class DesktopInstalledApplications final : public InstalledApplications {
  public:
    explicit DesktopInstalledApplications(
        std::shared_ptr<const DesktopRunningApplications> applications);

    std::vector<App> listed() const override;
    std::optional<App> app(const std::string& id) const override;

  private:
    std::shared_ptr<const DesktopRunningApplications> applications_;
};

}  // namespace vz
