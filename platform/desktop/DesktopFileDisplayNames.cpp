/*
 * Names a path by the Name of the installed desktop entry read from that very file, when there is
 * one with a non-empty name, else by the path's last component.
 */
#include "platform/desktop/DesktopFileDisplayNames.hpp"

#include "platform/desktop/DesktopRunningApplications.hpp"

namespace vz {

DesktopFileDisplayNames::DesktopFileDisplayNames(
    std::shared_ptr<const DesktopRunningApplications> applications)
    : applications_(std::move(applications)) {}

std::string DesktopFileDisplayNames::displayName(const std::string& path) const {
    if (applications_) {
        if (const auto entry = applications_->installedAt(path); entry && !entry->name.empty()) {
            return entry->name;
        }
    }
    return lastComponent(path);
}

}  // namespace vz
