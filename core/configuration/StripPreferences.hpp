#pragma once

#include "core/base/Defaults.hpp"
#include "core/cheatsheet/CheatSheetTriggerMode.hpp"
#include "core/configuration/HotKey.hpp"
#include "core/design/StripTheme.hpp"
#include "core/panel/HideTiming.hpp"
#include "core/panel/StripPosition.hpp"
#include "core/panel/StripScreenChoice.hpp"
#include "core/shell/UpdateChannel.hpp"

namespace vz {

// Every user preference of the strip as one value. The two hide delays always lie within their
// ranges: assigning one stores it clamped (a value that is not finite stores the default).
struct StripPreferences {
    HotKey hotKey = HotKey::defaultHotKey();
    HotKey searchHotKey = defaultSearchHotKey();
    CheatSheetTriggerMode cheatSheetTrigger = CheatSheetTriggerMode::hold;
    bool hoverToOpen = true;
    StripScreenChoice stripScreen = StripScreenChoice::builtIn;
    StripPosition stripPosition = StripPosition::top;
    bool browserMeetings = false;
    bool contextButtons = true;
    bool liveControls = true;
    bool meetingMode = true;
    bool suggestions = true;
    bool autoAddSuggestions = false;
    bool shortcutTips = true;
    StripTheme theme;
    UpdateChannel updateChannel = UpdateChannel::release;

    static constexpr int maxButtons = 6;

    // Keys of an earlier release; the first two are still read when the new keys are absent.
    struct Key {
        static constexpr const char* hotKey = "hotKey";
        static constexpr const char* hoverToOpen = "hoverToOpen";
        static constexpr const char* detectMeet = "detectMeet";
    };

    // Control-Option-K.
    static HotKey defaultSearchHotKey() {
        return HotKey{Keys::Code::k, HotKey::control | HotKey::option, "K"};
    }

    double leaveDelay() const { return leaveDelay_; }
    void setLeaveDelay(double seconds) { leaveDelay_ = HideTiming::clampLeaveDelay(seconds); }
    double hotKeyIdle() const { return hotKeyIdle_; }
    void setHotKeyIdle(double seconds) { hotKeyIdle_ = HideTiming::clampHotKeyIdle(seconds); }
    HideTiming hideTiming() const { return HideTiming(leaveDelay_, hotKeyIdle_); }

    static StripPreferences load(const Defaults& defaults);
    void save(Defaults& defaults) const;

    bool operator==(const StripPreferences&) const = default;

  private:
    double leaveDelay_ = HideTiming::defaultLeaveDelay;
    double hotKeyIdle_ = HideTiming::defaultHotKeyIdle;
};

}  // namespace vz
