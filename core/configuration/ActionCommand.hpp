#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// The program and arguments of a script or Shortcut run, and the environment of every child.
struct ActionCommand {
    std::string executable;
    std::vector<std::string> arguments;

    // zsh without start-up files, running the text as its command string.
    static ActionCommand shell(const std::string& script);
    // osascript with one "-e" per line (CR LF read as LF; a lone CR stays in its line).
    static ActionCommand appleScript(const std::string& script);
    static ActionCommand shortcut(const std::string& name);
    // Exactly PATH, HOME and LANG.
    static std::map<std::string, std::string> environment(const std::string& home);

    bool operator==(const ActionCommand&) const = default;
};

}  // namespace vz
