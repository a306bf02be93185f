#pragma once

#include <optional>
#include <string>

#include "core/base/Defaults.hpp"
#include "core/configuration/StripPreferences.hpp"

namespace vz {

// Reads and writes the preferences under "settings.v1." keys. Every key is read on its own: a
// missing, mistyped or unknown value gives that field's default and never touches the others.
struct SettingsStore {
    static constexpr int version = 1;
    static constexpr const char* versionKey = "settings.version";

    struct Key {
        static constexpr const char* hotKey = "settings.v1.hotKey";
        static constexpr const char* searchHotKey = "settings.v1.searchHotKey";
        static constexpr const char* hoverToOpen = "settings.v1.hoverToOpen";
        static constexpr const char* cheatSheetTrigger = "settings.v1.cheatSheetTrigger";
        static constexpr const char* stripScreen = "settings.v1.stripScreen";
        static constexpr const char* stripPosition = "settings.v1.stripPosition";
        static constexpr const char* browserMeetings = "settings.v1.browserMeetings";
        static constexpr const char* contextButtons = "settings.v1.contextButtons";
        static constexpr const char* liveControls = "settings.v1.liveControls";
        static constexpr const char* meetingMode = "settings.v1.meetingMode";
        static constexpr const char* suggestions = "settings.v1.suggestions";
        static constexpr const char* autoAddSuggestions = "settings.v1.autoAddSuggestions";
        static constexpr const char* shortcutTips = "settings.v1.shortcutTips";
        static constexpr const char* leaveDelay = "settings.v1.leaveDelay";
        static constexpr const char* hotKeyIdle = "settings.v1.hotKeyIdle";
        static constexpr const char* updateChannel = "settings.v1.updateChannel";
        // Read and written by others, not by this store.
        static constexpr const char* offApps = "settings.v1.offApps";
        static constexpr const char* snoozedUntil = "settings.v1.snoozedUntil";
        static constexpr const char* onboardingDone = "settings.v1.onboardingDone";
        static constexpr const char* lastLaunchedBuild = "settings.v1.lastLaunchedBuild";
    };

    static StripPreferences load(const Defaults& defaults);
    // Writes every key each time, whether or not it changed; never removes a key.
    static void save(const StripPreferences& preferences, Defaults& defaults);

    // The readers, shared with the theme's own loader.
    static bool readBool(const Defaults& defaults, const std::string& key, bool fallback);
    static double readDouble(const Defaults& defaults, const std::string& key, double fallback);
    // Hot-key data that decodes, is usable and has a label; else the legacy key when the key is
    // absent; else the fallback.
    static HotKey readHotKey(const Defaults& defaults, const std::string& key,
                             const std::optional<std::string>& legacyKey, const HotKey& fallback);
};

}  // namespace vz
