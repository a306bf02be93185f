/*
 * Builds menu buttons for the strip tests. button fills title, menu, path and label from one
 * title, and pinned, preset and contextButton each start from it and set one more field: an app
 * pin, a preset slot, or a look-up context action. titles lists the buttons' titles in their
 * order, for comparing results.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/StripButton.hpp"

namespace vz::test {

// A menu button "Menu > title" with the title as its label.
inline StripButton button(const std::string& title, const std::string& menu = "File") {
    StripButton b;
    b.title = title;
    b.menu = menu;
    b.path = {menu, title};
    b.label = title;
    return b;
}

inline StripButton pinned(const std::string& title) {
    StripButton b = button(title);
    b.pin = PinScope::app;
    return b;
}

inline StripButton preset(const std::string& title) {
    StripButton b = button(title);
    // For preset("Undo") the slot is {"File", "Undo"}, the same as the button's path.
    b.presetSlot = b.path;
    return b;
}

inline StripButton contextButton(const std::string& title) {
    StripButton b = button(title);
    b.context = ContextAction{ContextAction::Kind::lookUp, std::nullopt};
    return b;
}

inline std::vector<std::string> titles(const std::vector<StripButton>& buttons) {
    std::vector<std::string> out;
    for (const auto& b : buttons) {
        out.push_back(b.title);
    }
    return out;
}

}  // namespace vz::test
