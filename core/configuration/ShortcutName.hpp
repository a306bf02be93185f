#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// Checks on the name of a Shortcut, the list the Shortcuts tool prints, and a run's arguments.
struct ShortcutName {
    static constexpr const char* tool = "/usr/bin/shortcuts";

    // The first problem with the name, or none. The list of available names is only checked
    // when given.
    static std::optional<std::string> problem(
        std::string_view name, const std::optional<std::vector<std::string>>& available);
    // The non-empty lines of the tool's output, untrimmed, in order.
    static std::vector<std::string> parseList(std::string_view output);
    static std::vector<std::string> runArguments(const std::string& name) { return {"run", name}; }
};

}  // namespace vz
