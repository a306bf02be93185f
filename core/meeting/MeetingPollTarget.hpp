#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "core/meeting/MeetingApp.hpp"
#include "core/meeting/MeetingBrowser.hpp"

namespace vz {

// What a poll does with one running app: read a meeting app's menus, or look for a call on the
// web in a browser.
struct MeetingPollTarget {
    std::variant<MeetingApp, MeetingBrowser> value;

    static MeetingPollTarget app(MeetingApp app) { return MeetingPollTarget{app}; }
    static MeetingPollTarget browser(MeetingBrowser browser) { return MeetingPollTarget{browser}; }

    const MeetingApp* asApp() const { return std::get_if<MeetingApp>(&value); }
    const MeetingBrowser* asBrowser() const { return std::get_if<MeetingBrowser>(&value); }

    // A desktop meeting app's target; else, while browser meetings are on, a supported
    // browser's; else none (and none for an app without a bundle id).
    static std::optional<MeetingPollTarget> target(std::optional<std::string_view> bundleID,
                                                   bool browserMeetings);

    bool operator==(const MeetingPollTarget& other) const;
};

}  // namespace vz
