/*
 * Visiting a page other than the current one drops later entries, then appends that page as the
 * current one.
 */
#include "core/settings/SettingsHistory.hpp"

namespace vz {

void SettingsHistory::visit(SettingsTab tab) {
    if (index < stack.size() && stack[index] == tab) {
        return;
    }
    stack.resize(index + 1);
    stack.push_back(tab);
    index = stack.size() - 1;
}

}  // namespace vz
