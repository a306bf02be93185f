/*
 * Serves installed-app queries from a public vector that tests fill directly.
 */
#pragma once

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/api/InstalledApplications.hpp"

namespace vz {

// Installed apps that tests set.
class SimInstalledApplications final : public InstalledApplications {
  public:
    SimInstalledApplications() = default;
    explicit SimInstalledApplications(std::vector<App> apps) : apps(std::move(apps)) {}

    std::vector<App> listed() const override {
        std::vector<App> out;
        // Keeps only apps marked listed, in vector order; an empty vector gives an empty list.
        std::copy_if(apps.begin(), apps.end(), std::back_inserter(out),
                     [](const App& app) { return app.listed; });
        return out;
    }
    std::optional<App> app(const std::string& id) const override {
        // If two apps share the id, the first one wins; the found app is returned as a copy.
        const auto found =
            std::find_if(apps.begin(), apps.end(), [&](const App& app) { return app.id == id; });
        return found == apps.end() ? std::nullopt : std::optional(*found);
    }

    std::vector<App> apps;
};

}  // namespace vz
