/*
 * Builds the program and arguments for each kind of run, and the fixed environment every child
 * gets. `shell` and `shortcut` pass the text through to their tool. `appleScript` first folds CR
 * LF into LF, then gives each line its own "-e" argument.
 */
#include "core/configuration/ActionCommand.hpp"

#include "core/configuration/ShortcutName.hpp"

namespace vz {

ActionCommand ActionCommand::shell(const std::string& script) {
    return ActionCommand{"/bin/zsh", {"-f", "-c", script}};
}

ActionCommand ActionCommand::appleScript(const std::string& script) {
    std::string text;
    text.reserve(script.size());
    for (std::size_t i = 0; i < script.size(); ++i) {
        // Example: "a\r\nb" becomes "a\nb".
        if (script[i] == '\r' && i + 1 < script.size() && script[i + 1] == '\n') {
            continue;  // the LF that follows ends the line
        }
        text += script[i];
    }
    ActionCommand command{"/usr/bin/osascript", {}};
    std::size_t start = 0;
    // Example: "a\nb\n" gives -e "a" -e "b" -e "", so a trailing newline adds an empty line. An
    // empty script gives a single -e "".
    for (;;) {
        const auto end = text.find('\n', start);
        command.arguments.push_back("-e");
        command.arguments.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return command;
        }
        start = end + 1;
    }
}

ActionCommand ActionCommand::shortcut(const std::string& name) {
    return ActionCommand{ShortcutName::tool, ShortcutName::runArguments(name)};
}

std::map<std::string, std::string> ActionCommand::environment(const std::string& home) {
    // Fixed values; nothing is taken from the parent's environment.
    return {{"PATH", "/usr/bin:/bin:/usr/sbin:/sbin"}, {"HOME", home}, {"LANG", "en_US.UTF-8"}};
}

}  // namespace vz
