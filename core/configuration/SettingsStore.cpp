/*
 * Builds the strip's preferences from a defaults store and writes them back, one key at a time.
 * Each field goes through a typed reader that falls back to that field's default when a value is
 * missing, mistyped or not finite, so one bad entry affects only its own field. The strip hot key
 * and hover-to-open also consult keys of an earlier release when the current key is absent. After
 * reading, a clash between the two hot keys is settled in favour of the strip key.
 * StripPreferences' own load and save forward here.
 */
#include "core/configuration/SettingsStore.hpp"

#include <cmath>

namespace vz {

namespace {

// A stored value that is not data at all, fails to decode, reports itself unusable or has an empty
// label yields none, and the caller then uses its fallback.
std::optional<HotKey> acceptedHotKey(const DefaultsValue& stored) {
    const Data* data = stored.dataValue();
    if (!data) {
        return std::nullopt;
    }
    auto key = HotKey::decode(*data);
    if (!key || !key->isUsable() || key->keyLabel.empty()) {
        return std::nullopt;
    }
    return key;
}

}  // namespace

// Anything Defaults::boolean cannot read as a boolean, including an absent key, gives the
// fallback.
bool SettingsStore::readBool(const Defaults& defaults, const std::string& key, bool fallback) {
    return defaults.boolean(key).value_or(fallback);
}

double SettingsStore::readDouble(const Defaults& defaults, const std::string& key,
                                 double fallback) {
    auto number = defaults.number(key);
    // NaN and infinities count as missing, so a corrupt stored number never reaches the clamping
    // setters and becomes the default instead.
    if (!number || !std::isfinite(*number)) {
        return fallback;
    }
    return *number;
}

HotKey SettingsStore::readHotKey(const Defaults& defaults, const std::string& key,
                                 const std::optional<std::string>& legacyKey,
                                 const HotKey& fallback) {
    auto stored = defaults.value(key);
    // The legacy key is read only when the current key is absent; a current value that is present
    // but fails to decode goes straight to the fallback without consulting the legacy key.
    if (!stored && legacyKey) {
        stored = defaults.value(*legacyKey);
    }
    if (!stored) {
        return fallback;
    }
    return acceptedHotKey(*stored).value_or(fallback);
}

StripPreferences SettingsStore::load(const Defaults& defaults) {
    StripPreferences p;
    p.hotKey =
        readHotKey(defaults, Key::hotKey, StripPreferences::Key::hotKey, HotKey::defaultHotKey());
    p.searchHotKey = readHotKey(defaults, Key::searchHotKey, std::nullopt,
                                StripPreferences::defaultSearchHotKey());

    // Presence alone decides: a new-key value that exists but is not a boolean gives true, not the
    // legacy value.
    if (defaults.contains(Key::hoverToOpen)) {
        p.hoverToOpen = readBool(defaults, Key::hoverToOpen, true);
    } else {
        p.hoverToOpen = readBool(defaults, StripPreferences::Key::hoverToOpen, true);
    }
    p.cheatSheetTrigger = defaults.rawValue(Key::cheatSheetTrigger,
                                            CheatSheetTriggerMode(CheatSheetTriggerMode::hold));
    p.stripScreen =
        defaults.rawValue(Key::stripScreen, StripScreenChoice(StripScreenChoice::builtIn));
    p.stripPosition = defaults.rawValue(Key::stripPosition, StripPosition(StripPosition::top));
    p.browserMeetings = readBool(defaults, Key::browserMeetings, false);
    p.contextButtons = readBool(defaults, Key::contextButtons, true);
    p.liveControls = readBool(defaults, Key::liveControls, true);
    p.meetingMode = readBool(defaults, Key::meetingMode, true);
    p.suggestions = readBool(defaults, Key::suggestions, true);
    p.autoAddSuggestions = readBool(defaults, Key::autoAddSuggestions, false);
    p.shortcutTips = readBool(defaults, Key::shortcutTips, true);
    // The setters clamp, so a stored delay outside its range is pulled into range on load and
    // saved that way next time.
    p.setLeaveDelay(readDouble(defaults, Key::leaveDelay, HideTiming::defaultLeaveDelay));
    p.setHotKeyIdle(readDouble(defaults, Key::hotKeyIdle, HideTiming::defaultHotKeyIdle));
    // The theme reads its own keys through the same readers.
    p.theme = StripTheme::load(defaults);
    p.updateChannel = defaults.rawValue(Key::updateChannel, UpdateChannel(UpdateChannel::release));

    // Two hot keys on the same keys: the search key gives way, and if the strip key is the
    // search key's default, the strip key gives way too.
    if (p.searchHotKey.sameKeys(p.hotKey)) {
        p.searchHotKey = StripPreferences::defaultSearchHotKey();
        // Example: strip key and search key both stored as Control-Option-K; the search key resets
        // to its default, Control-Option-K, which still matches the strip key, so the strip key
        // resets to HotKey::defaultHotKey().
        if (p.hotKey.sameKeys(StripPreferences::defaultSearchHotKey())) {
            p.hotKey = HotKey::defaultHotKey();
        }
    }
    return p;
}

void SettingsStore::save(const StripPreferences& p, Defaults& defaults) {
    // Hot keys are stored in their encoded data form, which readHotKey decodes again; legacy keys
    // stay untouched.
    defaults.set(Key::hotKey, p.hotKey.encoded());
    defaults.set(Key::searchHotKey, p.searchHotKey.encoded());
    defaults.set(Key::hoverToOpen, p.hoverToOpen);
    defaults.set(Key::cheatSheetTrigger, p.cheatSheetTrigger.rawValue());
    defaults.set(Key::stripScreen, p.stripScreen.rawValue());
    defaults.set(Key::stripPosition, p.stripPosition.rawValue());
    defaults.set(Key::browserMeetings, p.browserMeetings);
    defaults.set(Key::contextButtons, p.contextButtons);
    defaults.set(Key::liveControls, p.liveControls);
    defaults.set(Key::meetingMode, p.meetingMode);
    defaults.set(Key::suggestions, p.suggestions);
    defaults.set(Key::autoAddSuggestions, p.autoAddSuggestions);
    defaults.set(Key::shortcutTips, p.shortcutTips);
    defaults.set(Key::leaveDelay, p.leaveDelay());
    defaults.set(Key::hotKeyIdle, p.hotKeyIdle());
    p.theme.save(defaults);
    defaults.set(Key::updateChannel, p.updateChannel.rawValue());
    // The version is written with every save, after all preference keys.
    defaults.set(versionKey, version);
}

StripPreferences StripPreferences::load(const Defaults& defaults) {
    return SettingsStore::load(defaults);
}

void StripPreferences::save(Defaults& defaults) const {
    SettingsStore::save(*this, defaults);
}

}  // namespace vz
