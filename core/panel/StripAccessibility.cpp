/*
 * Builds the texts that screen readers and tooltips use for a strip button. label cleans the
 * title. commandText chooses between that label, used for context buttons and non-menu paths, and
 * the menu path joined with " > ". hint passes the path with trailing ellipsis characters dropped,
 * while help keeps the path as it is. hint and value serve screen readers; help serves the
 * tooltip.
 */
#include "core/panel/StripAccessibility.hpp"

#include <string_view>

#include "core/base/Text.hpp"

namespace vz {

namespace {

// A custom command's or a keystroke preset's path starts with a marker element, not a menu
// title; such a button is named by its title instead.
bool isMenuPath(const std::vector<std::string>& path) {
    // An empty path is never a menu path; a marker element is one that begins with the path
    // separator.
    return !path.empty() && !(path.front().starts_with(StripButton::pathSeparator));
}

std::string joinedPath(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += " > ";
        }
        out += parts[i];
    }
    return out;
}

// Strips only a trailing ellipsis character, not three dots, and does no trimming.
std::string withoutEllipsisCharacter(const std::string& title) {
    if (std::string_view(title).ends_with(Text::ellipsis)) {
        return title.substr(0, title.size() - Text::ellipsis.size());
    }
    return title;
}

std::string commandText(const StripButton& button, bool dropEllipses) {
    // Context buttons use their label even when their path is a menu path.
    if (button.context || !isMenuPath(button.path)) {
        return StripAccessibility::label(button);
    }
    if (!dropEllipses) {
        return joinedPath(button.path);
    }
    std::vector<std::string> parts;
    parts.reserve(button.path.size());
    for (const auto& title : button.path) {
        parts.push_back(withoutEllipsisCharacter(title));
    }
    return joinedPath(parts);
}

}  // namespace

std::string StripAccessibility::label(const StripButton& button) {
    std::string text = Text::trimmingWhitespace(button.title);
    // The ellipsis is checked before the three dots, with a trim after each, so "Export...…"
    // becomes "Export" and "Open …" becomes "Open".
    if (std::string_view(text).ends_with(Text::ellipsis)) {
        text = Text::trimmingWhitespace(
            std::string_view(text).substr(0, text.size() - Text::ellipsis.size()));
    }
    if (std::string_view(text).ends_with(Text::threeDots)) {
        text = Text::trimmingWhitespace(
            std::string_view(text).substr(0, text.size() - Text::threeDots.size()));
    }
    return text;
}

std::string StripAccessibility::hint(const StripButton& button, std::optional<int> number) {
    const std::string command = commandText(button, true);
    std::string out =
        button.enabled ? "Presses " + command + "." : command + " is not available right now.";
    if (button.context) {
        out += " ";
        out += contextNote;
    }
    // The number key is spoken only for enabled buttons, whereas help shows it whatever the state.
    if (number && button.enabled) {
        out += " Number key " + std::to_string(*number) + ".";
    }
    return out;
}

std::optional<std::string> StripAccessibility::value(const StripButton& button) {
    if (!button.pin) {
        return std::nullopt;
    }
    return *button.pin == PinScope::global ? "Pinned everywhere" : "Pinned for this app";
}

std::string StripAccessibility::help(const StripButton& button, std::optional<int> number) {
    std::string out = commandText(button, false);
    if (button.shortcut) {
        out += "  " + *button.shortcut;
    }
    if (number) {
        out += "  (key " + std::to_string(*number) + ")";
    }
    if (button.context) {
        out += "\n";
        out += contextNote;
    }
    return out;
}

}  // namespace vz
