#pragma once

#include <optional>
#include <string>

#include "core/accessibility/StripButton.hpp"

namespace vz {

// The texts that screen readers and tooltips use for a strip button.
struct StripAccessibility {
    StripAccessibility() = delete;

    static constexpr const char* contextNote = "Available for the current selection.";

    // The title trimmed, without a trailing "…" or "...".
    static std::string label(const StripButton& button);
    // What pressing does, whether it can run now, and its number key.
    static std::string hint(const StripButton& button, std::optional<int> number);
    // Where the button is pinned; none when it is not.
    static std::optional<std::string> value(const StripButton& button);
    // The tooltip: the menu path, the shortcut, the number key and, for a context button, the
    // context note on its own line.
    static std::string help(const StripButton& button, std::optional<int> number);
};

}  // namespace vz
