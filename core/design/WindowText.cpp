/*
 * Builds English interface strings: possessives, durations for display and speech, the strip
 * editor's capacity line, a custom command's scope and the menu-search title. secondsSpoken edits
 * the output of seconds, and searchMenusTitle calls possessive, so a format change in either
 * reaches those texts too.
 */
#include "core/design/WindowText.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/base/Text.hpp"

namespace vz {

namespace {

constexpr const char* apostrophe = "\u2019";

std::string formatted(const char* format, double value) {
    char buffer[400];  // enough for any finite double in %.1f
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::string WindowText::possessive(const std::string& name) {
    // Names ending in s or S take the apostrophe alone; an empty name yields just ’s.
    if (!name.empty() && (name.back() == 's' || name.back() == 'S')) {
        return name + apostrophe;
    }
    return name + apostrophe + "s";
}

std::string WindowText::seconds(double value) {
    if (std::isnan(value)) {
        return "0 s";
    }
    if (std::isinf(value)) {
        return value > 0 ? "\u221E s" : "-\u221E s";
    }
    // Adding zero turns a negative zero into zero.
    const double r = std::round(value * 10) / 10 + 0.0;
    if (std::isinf(r)) {  // value * 10 overflowed
        return formatted("%.0f s", value);
    }
    // A whole rounded value drops its decimal: 2.04 rounds to 2 and prints "2 s", while 1.46
    // rounds to 1.5 and prints "1.5 s".
    if (r == std::trunc(r)) {
        return formatted("%.0f s", r);
    }
    return formatted("%.1f s", r);
}

std::string WindowText::secondsSpoken(double value) {
    std::string number = seconds(value);
    if (const auto at = number.find(" s"); at != std::string::npos) {
        number.erase(at, 2);
    }
    // Only a text of exactly 1 is singular, so 0.96, which rounds to 1, reads "1 second".
    if (number == "1") {
        return "1 second";
    }
    return number + " seconds";
}

std::string WindowText::capacity(std::int64_t shown, std::int64_t total, std::int64_t leading,
                                 std::int64_t cap, std::int64_t overBudget) {
    if (total == 0 && leading == 0) {
        return "Nothing on the strip yet";
    }
    // An overflow outranks the places line: 2 gives "2 commands won't fit".
    if (overBudget >= 1) {
        return std::to_string(overBudget) + " command" + (overBudget == 1 ? "" : "s") +
               " won't fit";
    }
    // Used places are clamped to cap: shown 5, leading 2 and cap 6 read "6 of 6 places used", and
    // a total of 8 adds "· 3 won't show".
    std::string line = std::to_string(std::min(shown + leading, cap)) + " of " +
                       std::to_string(cap) + " places used";
    if (total - shown >= 1) {
        line += " \u00B7 " + std::to_string(total - shown) + " won't show";
    }
    return line;
}

std::string WindowText::scope(
    const std::optional<std::string>& bundleID,
    const std::function<std::optional<std::string>(const std::string&)>& name) {
    if (!bundleID) {
        return "Every app";
    }
    // An empty function, or a lookup returning none, falls back to the raw bundle identifier.
    std::optional<std::string> appName = name ? name(*bundleID) : std::nullopt;
    return "Only in " + appName.value_or(*bundleID);
}

std::string WindowText::searchMenusTitle(const std::optional<std::string>& appName) {
    const std::string trimmed = appName ? Text::trimmingWhitespace(*appName) : std::string();
    if (trimmed.empty()) {
        return "Search Menus" + std::string(Text::ellipsis);
    }
    return "Search " + possessive(trimmed) + " Menus" + std::string(Text::ellipsis);
}

}  // namespace vz
