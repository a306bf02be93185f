#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/FixedMenuCommands.hpp"

namespace vz {

// The apps whose fixed command menu is known in every language, and the questions asked of a
// menu path before it is recorded or suggested: is it one of the listed commands, what is its
// canonical form, and is the list the authority for its menu at all. Built once, on first use;
// callable from any thread.
struct FixedCommandAllowlist {
    FixedCommandAllowlist() = delete;

    using Path = std::vector<std::string>;

    static const std::vector<FixedMenuCommands>& entries();

    // Whether the path (menu, command) is a listed command of the app's family.
    static bool contains(std::string_view bundleID, const Path& path);
    // The path with the command's listed title (the menu title unchanged); none when the path is
    // not a listed command.
    static std::optional<Path> canonicalPath(std::string_view bundleID, const Path& path);
    // Whether the list decides about the path's top-level menu: the command menu itself, or a
    // menu of the family that is neither one of its other known menus nor its app-name menu.
    static bool covers(std::string_view bundleID, const Path& path);
};

}  // namespace vz
