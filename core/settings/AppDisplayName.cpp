/*
 * Resolves the name the settings pages show for an app id. It tries the name its stored strip
 * carries, then the installed app's file display name without a trailing ".app", and in
 * `appNameOrID` finally the id itself. The `StripModel` overload reads the model's current app-set
 * store.
 */
#include "core/settings/AppDisplayName.hpp"

#include <string_view>

#include "core/accessibility/MenuTarget.hpp"
#include "core/base/Text.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

std::optional<std::string> appDisplayName(const std::string& bundleID, const AppSetStore& sets,
                                          const AppNames& names) {
    if (const auto set = sets.set(bundleID)) {
        if (std::string name = Text::displayLine(set->appName, MenuTarget::longestName);
            !name.empty()) {
            return name;
        }
    }
    // With no workspace there is no way to find the installed app, so only a stored strip name can
    // answer.
    if (names.workspace == nullptr) {
        return std::nullopt;
    }
    const auto path = names.workspace->applicationPath(bundleID);
    if (!path) {
        return std::nullopt;
    }
    // Without a `FileDisplayNames` service the path's last component is used. This first cut
    // allows four extra characters, the length of ".app", so the extension survives it and can be
    // stripped before the final cut at `longestName`.
    std::string name =
        Text::displayLine(names.files != nullptr ? names.files->displayName(*path)
                                                 : FileDisplayNames::lastComponent(*path),
                          MenuTarget::longestName + 4);
    // Only the extension goes: a name may hold ".app" elsewhere ("Notes.app Helper").
    constexpr std::string_view extension = ".app";
    // A name that is exactly ".app" fails the strict size test and is left whole.
    if (name.size() > extension.size() && name.ends_with(extension)) {
        name.resize(name.size() - extension.size());
    }
    name = Text::displayLine(name, MenuTarget::longestName);
    // An empty result counts as no name, so `appNameOrID` falls back to the cleaned id.
    if (name.empty()) {
        return std::nullopt;
    }
    return name;
}

std::string appNameOrID(const std::string& bundleID, const AppSetStore& sets,
                        const AppNames& names) {
    if (auto name = appDisplayName(bundleID, sets, names)) {
        return *std::move(name);
    }
    return Text::displayLine(bundleID, MenuTarget::longestName);
}

std::optional<std::string> appDisplayName(const std::string& bundleID, StripModel& model,
                                          const AppNames& names) {
    return appDisplayName(bundleID, model.appSets().get(), names);
}

}  // namespace vz
