#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/configuration/CustomAction.hpp"
#include "core/editing/EditorScope.hpp"

namespace vz {

// The ready-made link commands offered when the Raycast launcher is installed.
struct RaycastPreset {
    static constexpr const char* bundleID = "com.raycast.macos";

    struct Link {
        std::string id;
        std::string name;
        std::string symbol;
        std::string url;
        bool operator==(const Link&) const = default;
    };

    // The six links, in their fixed order.
    static const std::vector<Link>& links();
    // Every link when the launcher is installed; none otherwise.
    static std::vector<Link> visible(bool installed);
    // The link with exactly this id.
    static std::optional<Link> link(std::string_view id);
    // A new link command for the scope: an app's (not pinned) or every app's (pinned).
    static CustomAction action(const Link& link, const EditorScope& scope);
};

}  // namespace vz
