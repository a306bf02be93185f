/*
 * Maps bundle ids to the desktop meeting apps and gives each app its display name and its priority
 * among calls found at once. Web meetings are not recognised here; their service and browser are
 * only read back.
 */
#include "core/meeting/MeetingApp.hpp"

namespace vz {

namespace {

// The set's lookup takes its own key type, so the view is copied into a string.
bool holds(const MeetingApp::BundleIDs& ids, std::string_view id) {
    return ids.contains(std::string(id));
}

}  // namespace

std::optional<BrowserMeetingService> MeetingApp::service() const {
    return isBrowser() ? std::optional(service_) : std::nullopt;
}

std::optional<MeetingBrowser> MeetingApp::meetingBrowser() const {
    return isBrowser() ? std::optional(browser_) : std::nullopt;
}

std::string MeetingApp::displayName() const {
    switch (kind_) {
        case Kind::zoom:
            return "Zoom";
        case Kind::teams:
            return "Teams";
        case Kind::faceTime:
            return "FaceTime";
        case Kind::browser:
            break;
    }
    // Only a web meeting reaches here, as in "Meet · Chrome" built from the service's and the
    // browser's names.
    return std::string(service_.displayName()) + " \u00B7 " + std::string(browser_.displayName());
}

std::optional<MeetingApp> MeetingApp::app(std::optional<std::string_view> bundleID) {
    if (!bundleID) {
        return std::nullopt;
    }
    if (holds(zoomBundleIDs(), *bundleID)) {
        return zoom;
    }
    if (holds(teamsBundleIDs(), *bundleID)) {
        return teams;
    }
    if (holds(faceTimeBundleIDs(), *bundleID)) {
        return faceTime;
    }
    return std::nullopt;
}

const MeetingApp::BundleIDs& MeetingApp::zoomBundleIDs() {
    static const BundleIDs ids{"us.zoom.xos"};
    return ids;
}

const MeetingApp::BundleIDs& MeetingApp::teamsBundleIDs() {
    static const BundleIDs ids{"com.microsoft.teams2", "com.microsoft.teams"};
    return ids;
}

const MeetingApp::BundleIDs& MeetingApp::faceTimeBundleIDs() {
    static const BundleIDs ids{"com.apple.FaceTime"};
    return ids;
}

int MeetingApp::rank() const {
    switch (kind_) {
        case Kind::zoom:
            return 0;
        case Kind::teams:
            return 1;
        case Kind::faceTime:
            return 2;
        case Kind::browser:
            break;
    }
    // The browser compares as its Value, so a Chromium tab ranks 3 like Chrome, and Safari ranks
    // 4.
    return browser_ == MeetingBrowser::chrome ? 3 : 4;
}

}  // namespace vz
