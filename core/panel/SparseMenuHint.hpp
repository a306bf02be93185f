#pragma once

#include <optional>
#include <set>
#include <string>

namespace vz {

// Decides when the strip says, once per app and run, that the app shares few menu commands.
struct SparseMenuHint {
    // A row with fewer buttons counts as sparse.
    static constexpr int minimumButtons = 2;
    static constexpr const char* text = "This app shares few menu commands.";
    static constexpr const char* actionTitle = "Ask for a Preset…";
    // The link's name where it could not be opened.
    static constexpr const char* linkName = "Ask for a Preset";
    // The community chat's invite page, where users ask for a built-in preset.
    static const std::string& communityURL();

    // The apps for which the hint was given in this run.
    std::set<std::string> shown;

    // True the first time an app's row holds fewer than `minimumButtons` buttons; an absent or
    // empty app gives false and changes nothing.
    bool shouldShow(const std::optional<std::string>& app, int buttons);

    bool operator==(const SparseMenuHint&) const = default;
};

}  // namespace vz
