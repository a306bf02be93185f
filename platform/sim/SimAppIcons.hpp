#pragma once

#include <map>
#include <string>

#include "platform/api/AppIcons.hpp"

namespace vz {

// App icons that tests set by bundle id; counts the look-ups so that a test can see the cache.
class SimAppIcons final : public AppIcons {
  public:
    std::optional<AppIcon> icon(const std::optional<std::string>& bundleID,
                                std::int32_t pid) override {
        ++lookUps;
        lastPid = pid;
        if (!bundleID) {
            return std::nullopt;
        }
        const auto found = icons.find(*bundleID);
        return found == icons.end() ? std::nullopt : std::optional(found->second);
    }

    std::map<std::string, AppIcon> icons;
    int lookUps = 0;
    std::int32_t lastPid = 0;
};

}  // namespace vz
