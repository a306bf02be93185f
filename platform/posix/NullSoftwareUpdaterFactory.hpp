#pragma once

#include "platform/api/SoftwareUpdater.hpp"

namespace vz {

// This system has no software updater: none is ever made, so the program is never updated in
// place and its update command leads to the download page instead. Nothing is downloaded or run.
class NullSoftwareUpdaterFactory final : public SoftwareUpdaterFactory {
  public:
    std::unique_ptr<SoftwareUpdater> makeUpdater(SoftwareUpdaterDelegate&) override {
        return nullptr;
    }
};

}  // namespace vz
