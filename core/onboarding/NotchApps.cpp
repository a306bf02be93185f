/*
 * Detects known notch apps among the running ones and decides whether to offer fixes.
 * `NotchApps::running` filters the known table by the running bundle ids, and `notice` combines
 * that result with the strip preferences and the hover-zone flag. `NotchAppFix` maps each of its
 * two values to a stored raw string, its button texts and a one-field preference change.
 */
#include "core/onboarding/NotchApps.hpp"

#include <set>

#include "core/base/Text.hpp"

namespace vz {

// `fromRaw` inverts `rawValue` by trying each case; the comparison is exact, so "Bottom" or an
// unknown string gives none.
std::optional<NotchAppFix> NotchAppFix::fromRaw(std::string_view raw) {
    for (Value value : allCases()) {
        if (NotchAppFix(value).rawValue() == raw) {
            return NotchAppFix(value);
        }
    }
    return std::nullopt;
}

// These strings are what `fromRaw` accepts back, so renaming one breaks reading text written with
// the old one.
std::string NotchAppFix::rawValue() const {
    return value_ == shortcutOnly ? "shortcutOnly" : "bottom";
}

std::string NotchAppFix::title() const {
    return value_ == shortcutOnly ? "Use Shortcut Only" : "Move Strip to Bottom";
}

std::string NotchAppFix::help() const {
    return value_ == shortcutOnly
               ? "Turns off opening from the notch (resting the pointer or clicking). The shortcut "
                 "and the tray icon still open the strip. You can change this in Settings."
               : "Opens the strip at the bottom centre of the screen, with the shortcut or the "
                 "tray icon. You can change this in Settings.";
}

std::string NotchAppFix::announcement() const {
    return value_ == shortcutOnly
               ? "Opening from the notch turned off. You can change this in Settings."
               : "Strip moved to the bottom. You can change this in Settings.";
}

// Either fix makes `opensOnNotchHover` false: `shortcutOnly` clears hovering and `bottom` moves
// the strip off the top; the other fields pass through unchanged.
StripPreferences NotchAppFix::apply(StripPreferences prefs) const {
    switch (value_) {
        case shortcutOnly:
            prefs.hoverToOpen = false;
            break;
        case bottom:
            prefs.stripPosition = StripPosition::bottom;
            break;
    }
    return prefs;
}

// Case does not matter here, since `running` compares lower-cased ids.
const std::vector<NotchApp>& NotchApps::known() {
    // The notch utility Droppy, by its published bundle identifier.
    static const std::vector<NotchApp> apps = {{"iordv.Droppy"}};
    return apps;
}

std::vector<NotchApp> NotchApps::running(const std::vector<std::optional<std::string>>& running,
                                         const std::vector<NotchApp>& known) {
    // Lower-casing both sides into a set makes the match case-blind and collapses duplicates: a
    // running "Com.Example.App" matches a known "com.example.app".
    std::set<std::string> lowered;
    for (const auto& id : running) {
        if (id) {
            lowered.insert(Text::lowercased(*id));
        }
    }
    std::vector<NotchApp> result;
    for (const auto& app : known) {
        if (lowered.contains(Text::lowercased(app.bundleID))) {
            result.push_back(app);
        }
    }
    return result;
}

bool NotchApps::opensOnNotchHover(const StripPreferences& prefs) {
    return prefs.hoverToOpen && prefs.stripPosition == StripPosition::top;
}

std::optional<NotchAppNotice> NotchApps::notice(const std::vector<NotchApp>& running,
                                                const StripPreferences& prefs, bool hasHoverZone) {
    // Example: with a known app running and a hover zone present, but hovering turned off, no
    // notice is given.
    if (running.empty() || !hasHoverZone || !opensOnNotchHover(prefs)) {
        return std::nullopt;
    }
    return NotchAppNotice{running};
}

}  // namespace vz
