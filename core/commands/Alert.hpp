#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vz {

// A question put to the user in a modal alert. The first button cancels and is what Escape,
// Return, Enter and Command-period press; the buttons after it have no key and must be clicked.
// An informational alert tells the user something and has one button that closes it.
struct Alert {
    enum class Style { warning, critical, informational };

    // The script shown in a run prompt: its summary line, the warning (if any) and the script
    // with its hidden characters made visible.
    struct ScriptView {
        std::string summary;
        std::optional<std::string> warning;
        std::string text;

        static constexpr double width = 480;
        static constexpr double inset = 4;
        static constexpr double spacing = 6;
        // The height of the script's scroll view: the text's laid-out height plus the insets
        // and 4 (160 when it cannot be measured), at least 80; at most the screen's visible
        // height minus 320 (480 without a screen), 60 less with a warning, never below 160.
        static double height(std::optional<double> textHeight,
                             std::optional<double> screenVisibleHeight, bool hasWarning);

        bool operator==(const ScriptView&) const = default;
    };

    // The responses: the first button's, the second's.
    static constexpr int firstButton = 1000;
    static constexpr int secondButton = 1001;

    Style style = Style::warning;
    std::string message;
    std::string informativeText;
    // A file's path shown on a line of its own under the informative text: one line, cut in its
    // middle to the box's width so that the file's own name stays.
    std::optional<std::string> path;
    std::vector<std::string> buttons;
    std::optional<ScriptView> script;

    bool operator==(const Alert&) const = default;
};

}  // namespace vz
