/*
 * Every page change goes through select, which shows the page and records it in the history. Back
 * and forward first step the history's index, store it, and then call select with the page they
 * reached.
 */
#include "core/settings/SettingsNavigation.hpp"

namespace vz {

void SettingsNavigation::select(SettingsTab page) {
    tab.setIfChanged(page);
    SettingsHistory next = history.get();
    next.visit(page);
    history.setIfChanged(std::move(next));
}

void SettingsNavigation::goBack() {
    SettingsHistory moved = history.get();
    if (!moved.canGoBack()) {
        return;
    }
    --moved.index;
    const SettingsTab page = moved.current();
    // The stepped index is stored before select runs, so select's visit works on a history that
    // already stands at the reached page, not at the one it left.
    history.set(std::move(moved));
    select(page);
}

void SettingsNavigation::goForward() {
    SettingsHistory moved = history.get();
    if (!moved.canGoForward()) {
        return;
    }
    ++moved.index;
    const SettingsTab page = moved.current();
    history.set(std::move(moved));
    select(page);
}

}  // namespace vz
