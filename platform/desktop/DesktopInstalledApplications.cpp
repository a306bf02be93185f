/*
 * Turns the desktop entries held by the running applications into installed apps. Listing keeps
 * only entries without NoDisplay, while a lookup by id answers any entry the catalog holds, shown
 * or not.
 */
#include "platform/desktop/DesktopInstalledApplications.hpp"

#include <utility>

#include "platform/desktop/DesktopRunningApplications.hpp"

namespace vz {

namespace {

InstalledApplications::App app(const DesktopEntries::Entry& entry) {
    return {.id = entry.id, .name = entry.name, .icon = entry.icon, .listed = !entry.noDisplay};
}

}  // namespace

DesktopInstalledApplications::DesktopInstalledApplications(
    std::shared_ptr<const DesktopRunningApplications> applications)
    : applications_(std::move(applications)) {}

std::vector<InstalledApplications::App> DesktopInstalledApplications::listed() const {
    std::vector<App> out;
    // The first call waits for the catalog's first reading, and the shared snapshot stays alive
    // while it is iterated even if a newer reading replaces it.
    const auto entries = applications_->installedEntries();
    out.reserve(entries->entries().size());
    for (const DesktopEntries::Entry& entry : entries->entries()) {
        if (!entry.noDisplay) {
            out.push_back(vz::app(entry));
        }
    }
    return out;
}

std::optional<InstalledApplications::App> DesktopInstalledApplications::app(
    const std::string& id) const {
    if (const auto entry = applications_->installed(id)) {
        return vz::app(*entry);
    }
    return std::nullopt;
}

}  // namespace vz
