#pragma once

#include <optional>
#include <string>

#include "core/configuration/AppSetStore.hpp"
#include "platform/api/FileDisplayNames.hpp"
#include "platform/api/Workspace.hpp"

namespace vz {

class StripModel;

// Where the settings pages learn the names of installed apps.
struct AppNames {
    const Workspace* workspace = nullptr;
    const FileDisplayNames* files = nullptr;
};

// The name under which the settings pages show an app: the name its stored strip carries, else
// the name the file manager shows for the installed app, less a trailing ".app"; none when the
// app has no named strip and is not installed (or nothing tells where apps are installed). The
// name, read from a settings file or a desktop entry, is one clean line of at most
// `MenuTarget::longestName` characters; one that cleans to nothing counts as none.
std::optional<std::string> appDisplayName(const std::string& bundleID, const AppSetStore& sets,
                                          const AppNames& names);
std::optional<std::string> appDisplayName(const std::string& bundleID, StripModel& model,
                                          const AppNames& names);
// The app's name as above, else its bundle id, cleaned and cut the same way.
std::string appNameOrID(const std::string& bundleID, const AppSetStore& sets,
                        const AppNames& names);

}  // namespace vz
