/*
 * Loads, changes and saves the per-app off list and the snooze end, both kept in the user
 * defaults.
 */
#include "core/shell/StripPause.hpp"

namespace vz {

void StripPause::toggle(const std::string& bundleID) {
    // erase returns how many it removed, so an id that is already off is switched on and any other
    // id is added.
    if (!offApps.erase(bundleID)) {
        offApps.insert(bundleID);
    }
}

StripPause StripPause::load(const Defaults& defaults) {
    StripPause pause;
    if (auto apps = defaults.stringArray(Key::offApps)) {
        pause.offApps = std::set<std::string>(apps->begin(), apps->end());
    }
    // A missing value, or a value that is not a date, leaves snoozedUntil empty.
    pause.snoozedUntil = defaults.date(Key::snoozedUntil);
    return pause;
}

void StripPause::save(Defaults& defaults) const {
    DefaultsValue::Array apps;
    for (const auto& app : offApps) {  // a std::set is already in ascending order
        apps.emplace_back(app);
    }
    defaults.set(Key::offApps, std::move(apps));
    // Removing the key while not snoozed keeps an old end from being read back by load.
    if (snoozedUntil) {
        defaults.set(Key::snoozedUntil, *snoozedUntil);
    } else {
        defaults.remove(Key::snoozedUntil);
    }
}

}  // namespace vz
