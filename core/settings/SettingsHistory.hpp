#pragma once

#include <cstddef>
#include <vector>

#include "core/settings/SettingsTab.hpp"

namespace vz {

// The pages the settings window showed, oldest first, and which of them shows now: the back and
// forward steps move along it, and visiting a new page drops the forward part. Not stored.
struct SettingsHistory {
    std::vector<SettingsTab> stack{SettingsTab::general};
    std::size_t index = 0;

    // Records a page: nothing when it is the page shown, else the forward part is dropped and the
    // page becomes the last entry.
    void visit(SettingsTab tab);

    bool canGoBack() const { return index >= 1; }
    bool canGoForward() const { return index + 1 < stack.size(); }
    SettingsTab current() const { return stack[index]; }

    bool operator==(const SettingsHistory&) const = default;
};

}  // namespace vz
