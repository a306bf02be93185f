#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vz {

// One menu command of an app that may be added to its strip.
struct MenuPickEntry {
    // Outermost menu first, the command's own title last.
    std::vector<std::string> path{};
    std::string title{};
    // The scanned item's menu; the pick list groups on it.
    std::string menu{};
    // The path less its last title, joined with " › ".
    std::string breadcrumb{};
    std::optional<std::string> shortcut{};
    bool enabled = true;
    std::string symbol{};

    // The path joined with U+001F.
    std::string id() const;

    bool operator==(const MenuPickEntry&) const = default;
};

}  // namespace vz
