/*
 * Turns the model's values into what the General page shows, and a control's new value into the
 * whole value written back. Every function is static, takes its input by value or const reference
 * and returns a result without keeping anything, so calls may come in any order.
 */
#include "core/settings/GeneralPage.hpp"

#include <cmath>

#include "core/base/Text.hpp"
#include "core/design/WindowText.hpp"
#include "core/panel/HoverToOpenSwitch.hpp"
#include "core/shell/LoginItemPolicy.hpp"

namespace vz {

GeneralPage::LoginRows GeneralPage::loginRows(LoginItemStatus status, bool canToggle) {
    LoginRows rows;
    rows.toggleOn = LoginItemPolicy::isOn(status);
    rows.toggleEnabled = canToggle;
    rows.explanation = LoginItemPolicy::explanation(status, canToggle);
    // The "Why?" group follows only a copy that may not switch the item and has an explanation; a
    // copy that may switch gets the line alone.
    rows.showsWhy = rows.explanation.has_value() && !canToggle;
    rows.showsStale = LoginItemPolicy::canTurnOffStale(status, canToggle);
    return rows;
}

ThemeScene GeneralPage::placementScene(const StripPreferences& prefs, bool anyNotch) {
    ThemeScene scene;
    scene.theme = prefs.theme;
    scene.size = placementSize;
    scene.scale = placementScale;
    scene.keys = placementKeys;
    scene.showsTag = true;
    scene.position = prefs.stripPosition;
    scene.tag = prefs.stripScreen.title(anyNotch);
    return scene;
}

std::string GeneralPage::placementLabel(const StripPreferences& prefs, bool anyNotch) {
    return "Preview: the strip " + Text::lowercased(prefs.stripPosition.title()) + ", on " +
           prefs.stripScreen.title(anyNotch);
}

StripPreferences GeneralPage::withHoverToOpen(StripPreferences prefs, bool on, bool anyNotch) {
    // When the switch is disabled the copy comes back unchanged, so the stored hover choice
    // outlives a move away from the top or from a notch.
    if (HoverToOpenSwitch::isEnabled(prefs.stripPosition, anyNotch)) {
        prefs.hoverToOpen = on;
    }
    return prefs;
}

double GeneralPage::leaveDelay(double value) {
    // This check is needed because std::round and std::min/std::max would carry a NaN straight
    // through to the stored value.
    if (!std::isfinite(value)) {
        return leaveFallback;
    }
    // Tenths, halves away from zero. The slightest nudge outward keeps a value written in
    // tenths and hundredths on the side it reads as (0.35 is stored a hair under 0.35).
    const double tenths = std::round(value * 10 * (1 + 1e-12)) / 10;
    // The clamp comes after rounding, so 2.04 stores 1.5 and 0.12 stores 0.3, while 1.5 and 0.3
    // themselves pass unchanged.
    return std::min(std::max(tenths, leaveMin), leaveMax);
}

StripPreferences GeneralPage::withLeaveDelay(StripPreferences prefs, double value) {
    prefs.setLeaveDelay(leaveDelay(value));
    return prefs;
}

StripPreferences GeneralPage::withHotKeyIdle(StripPreferences prefs, double value) {
    // Unlike the leave delay, this value goes to setHotKeyIdle without rounding or clamping here.
    prefs.setHotKeyIdle(value);
    return prefs;
}

std::string GeneralPage::leaveLine(const StripPreferences& prefs) {
    // This reads the stored delay back, so the line shows the value as setLeaveDelay kept it
    // rather than the slider's raw value.
    return "A strip opened by hovering hides " + WindowText::seconds(prefs.leaveDelay()) +
           " after the pointer leaves it.";
}

std::string GeneralPage::idleLine(const StripPreferences& prefs) {
    return "A strip opened with the shortcut hides after " +
           WindowText::seconds(prefs.hotKeyIdle()) + " without use, or at once with Esc.";
}

bool GeneralPage::showsSnooze(const StripPause& pause, Date now) {
    return pause.isSnoozed(now);
}

std::string GeneralPage::snoozeTitle(const std::string& timeOfDay) {
    return "Snoozed until " + timeOfDay;
}

StripPause GeneralPage::resumed(StripPause pause) {
    pause.resume();
    return pause;
}

std::vector<std::string> GeneralPage::offApps(const StripPause& pause) {
    // A std::set keeps its texts in plain byte order already.
    return {pause.offApps.begin(), pause.offApps.end()};
}

StripPause GeneralPage::turnedOn(StripPause pause, const std::string& bundleID) {
    pause.turnOn(bundleID);
    return pause;
}

std::string GeneralPage::displayName(const std::string& bundleID, const AppNames& names) {
    // Only the installed app's name counts here, not the name of a stored strip.
    return appNameOrID(bundleID, AppSetStore{}, names);
}

std::string GeneralPage::turnOnLabel(const std::string& name) {
    return std::string(turnOn) + " for " + name;
}

}  // namespace vz
