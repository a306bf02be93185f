#include "core/settings/AppDisplayName.hpp"

#include <string_view>

#include "core/strip/StripModel.hpp"

namespace vz {

std::optional<std::string> appDisplayName(const std::string& bundleID, const AppSetStore& sets,
                                          const AppNames& names) {
    if (const auto set = sets.set(bundleID); set && !set->appName.empty()) {
        return set->appName;
    }
    if (names.workspace == nullptr) {
        return std::nullopt;
    }
    const auto path = names.workspace->applicationPath(bundleID);
    if (!path) {
        return std::nullopt;
    }
    std::string name = names.files != nullptr ? names.files->displayName(*path)
                                              : FileDisplayNames::lastComponent(*path);
    // Only the extension goes: a name may hold ".app" elsewhere ("Notes.app Helper").
    constexpr std::string_view extension = ".app";
    if (name.size() > extension.size() && name.ends_with(extension)) {
        name.resize(name.size() - extension.size());
    }
    return name;
}

std::optional<std::string> appDisplayName(const std::string& bundleID, StripModel& model,
                                          const AppNames& names) {
    return appDisplayName(bundleID, model.appSets().get(), names);
}

}  // namespace vz
