#pragma once

#include <optional>
#include <set>
#include <string>

#include "core/base/Date.hpp"
#include "core/base/Defaults.hpp"

namespace vz {

// The apps the strip is switched off for, and the end of the current snooze.
struct StripPause {
    std::set<std::string> offApps;
    std::optional<Date> snoozedUntil;

    static constexpr double snoozeLength = 3600;
    struct Key {
        static constexpr const char* offApps = "settings.v1.offApps";
        static constexpr const char* snoozedUntil = "settings.v1.snoozedUntil";
    };

    // Snoozed while the given time is strictly before the snooze end.
    bool isSnoozed(Date at) const { return snoozedUntil && at < *snoozedUntil; }
    bool isOff(const std::optional<std::string>& bundleID) const {
        return bundleID && offApps.contains(*bundleID);
    }
    // Whether the strip may open for the app at that time. An app without a bundle id is never
    // switched off, but a snooze holds for every app.
    bool allows(const std::optional<std::string>& bundleID, Date at) const {
        return !isSnoozed(at) && !isOff(bundleID);
    }

    void toggle(const std::string& bundleID);
    void turnOn(const std::string& bundleID) { offApps.erase(bundleID); }
    void snooze(Date now) { snoozedUntil = now + snoozeLength; }
    void resume() { snoozedUntil.reset(); }

    // "settings.v1.offApps": a list of texts (anything else reads as no apps);
    // "settings.v1.snoozedUntil": a date (anything else reads as no snooze).
    static StripPause load(const Defaults& defaults);
    // Writes both keys at once: the apps sorted, the snooze end or its removal.
    void save(Defaults& defaults) const;

    bool operator==(const StripPause&) const = default;
};

}  // namespace vz
