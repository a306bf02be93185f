#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/configuration/PinStore.hpp"

namespace vz {

// What the Custom Commands page says of a command switched on for the strip that the strip has
// no place for: by the strip's own rule, custom commands take its places in their stored order,
// so those after the sixth that applies to an app never show there.
struct CustomCommandPlace {
    CustomCommandPlace() = delete;

    // The name shown for an app; none when it has none.
    using AppName = std::function<std::optional<std::string>(const std::string&)>;

    // Why the command does not show on the strip (of an app with nothing of its own, or of its
    // one app), and where it still shows when an app's own places hold a command above it; none
    // when it takes a place, is not switched on, or stands among its app's own places.
    static std::optional<std::string> note(const CustomAction& action,
                                           const std::vector<CustomAction>& actions,
                                           const PinStore& pins, const AppSetStore& sets,
                                           const AppName& name = {});
};

}  // namespace vz
