/*
 * Chooses what a poll does with one running app, and compares two such choices.
 */
#include "core/meeting/MeetingPollTarget.hpp"

namespace vz {

std::optional<MeetingPollTarget> MeetingPollTarget::target(std::optional<std::string_view> bundleID,
                                                           bool browserMeetings) {
    // The meeting-app lookup comes first; a browser is looked up only while browser meetings are
    // on.
    if (auto app = MeetingApp::app(bundleID)) {
        return MeetingPollTarget::app(*app);
    }
    if (browserMeetings) {
        if (auto browser = MeetingBrowser::browser(bundleID)) {
            return MeetingPollTarget::browser(*browser);
        }
    }
    return std::nullopt;
}

// Targets of different kinds are never equal; two browsers compare by their `Value`.
bool MeetingPollTarget::operator==(const MeetingPollTarget& other) const {
    if (asApp() && other.asApp()) {
        return *asApp() == *other.asApp();
    }
    if (asBrowser() && other.asBrowser()) {
        return MeetingBrowser::Value(*asBrowser()) == MeetingBrowser::Value(*other.asBrowser());
    }
    return false;
}

}  // namespace vz
