#include "core/accessibility/MenuPicker.hpp"

#include "core/base/Text.hpp"

namespace vz {

std::optional<std::string> MenuPicker::shortcutText(std::optional<std::string_view> cmdChar,
                                                    int modifiers) {
    if (!cmdChar) {
        return std::nullopt;
    }
    std::string key = Text::trimmingWhitespace(*cmdChar);
    if (key.empty()) {
        return std::nullopt;
    }
    std::string out;
    if (modifiers & 4) {
        out += "⌃";
    }
    if (modifiers & 2) {
        out += "⌥";
    }
    if (modifiers & 1) {
        out += "⇧";
    }
    if (!(modifiers & 8)) {
        out += "⌘";
    }
    out += Text::uppercased(key);
    return out;
}

const std::unordered_set<std::string>& MenuPicker::destructiveVerbs() {
    static const std::unordered_set<std::string> verbs = {
        "delete", "erase", "remove",  "discard", "revert",    "quit",    "trash",    "uninstall",
        "logout", "clear", "reset",   "eject",   "close",     "restart", "shutdown", "format",
        "wipe",   "purge", "destroy", "kill",    "terminate", "empty",
    };
    return verbs;
}

const std::vector<std::vector<std::string>>& MenuPicker::destructivePhrases() {
    static const std::vector<std::vector<std::string>> phrases = {
        {"log", "out"},     {"sign", "out"},         {"force", "quit"}, {"shut", "down"},
        {"empty", "trash"}, {"move", "to", "trash"}, {"empty", "bin"},
    };
    return phrases;
}

const std::vector<std::pair<std::string, std::string>>& MenuPicker::quotePairs() {
    static const std::vector<std::pair<std::string, std::string>> pairs = {
        {"\u201C", "\u201D"}, {"\"", "\""},         {"\u2018", "\u2019"},
        {"\u00AB", "\u00BB"}, {"\u201E", "\u201C"}, {"\u2039", "\u203A"},
    };
    return pairs;
}

std::optional<std::size_t> MenuPicker::quotedSpan(std::string_view text) {
    std::size_t start = std::string_view::npos;
    for (const auto& [open, close] : quotePairs()) {
        auto at = text.find(open);
        if (at == std::string_view::npos || at >= start) {
            continue;
        }
        if (text.find(close, at + open.size()) != std::string_view::npos) {
            start = at;
        }
    }
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    return start;
}

bool MenuPicker::hasQuotedText(std::string_view text) { return quotedSpan(text).has_value(); }

std::string MenuPicker::unquotedPrefix(std::string_view text) {
    auto start = quotedSpan(text);
    if (!start) {
        return std::string(text);
    }
    return Text::trimmingWhitespace(text.substr(0, *start));
}

std::vector<std::string> MenuPicker::unquotedPath(const std::vector<std::string>& path) {
    std::vector<std::string> out;
    out.reserve(path.size());
    for (const auto& component : path) {
        out.push_back(unquotedPrefix(component));
    }
    return out;
}

}  // namespace vz
