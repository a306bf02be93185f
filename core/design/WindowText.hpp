#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vz {

// Texts that several windows and panels build the same way. English throughout; possessives use
// the right single quotation mark and ellipses the single character.
struct WindowText {
    // "Safari’s", "Notes’".
    static std::string possessive(const std::string& name);
    // Seconds rounded to one decimal (halves away from zero): "2 s", "1.5 s".
    static std::string seconds(double value);
    // The same for speech: "1 second", "1.5 seconds".
    static std::string secondsSpoken(double value);
    // The line under the strip editor's preview.
    static std::string capacity(std::int64_t shown, std::int64_t total, std::int64_t leading,
                                std::int64_t cap, std::int64_t overBudget);
    // Where a custom command applies: every app, or only the named one.
    static std::string scope(
        const std::optional<std::string>& bundleID,
        const std::function<std::optional<std::string>(const std::string&)>& name);
    // The title of the menu search.
    static std::string searchMenusTitle(const std::optional<std::string>& appName);
};

}  // namespace vz
