#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/meeting/BrowserMeetingService.hpp"
#include "core/meeting/MeetingBrowser.hpp"

namespace vz {

// The app that holds a call: one of the desktop meeting apps, or a meeting service's web page in
// a browser.
class MeetingApp {
  public:
    enum class Kind : std::uint8_t { browser, zoom, teams, faceTime };

    static const MeetingApp zoom;
    static const MeetingApp teams;
    static const MeetingApp faceTime;
    static constexpr MeetingApp browser(BrowserMeetingService service, MeetingBrowser browser) {
        return MeetingApp(Kind::browser, service, browser);
    }

    constexpr Kind kind() const { return kind_; }
    constexpr bool isBrowser() const { return kind_ == Kind::browser; }
    // The service and the browser of a web meeting; none for a desktop app.
    std::optional<BrowserMeetingService> service() const;
    std::optional<MeetingBrowser> meetingBrowser() const;

    // "Zoom", "Teams", "FaceTime"; for a web meeting the service, a middle dot and the browser
    // that holds the tab ("Meet · Chrome", "Meet · Chromium"). Shown in the meeting cluster and
    // in notices.
    std::string displayName() const;

    // The desktop meeting app with that bundle id (compared exactly); none otherwise.
    static std::optional<MeetingApp> app(std::optional<std::string_view> bundleID);

    using BundleIDs = std::unordered_set<std::string>;
    static const BundleIDs& zoomBundleIDs();
    static const BundleIDs& teamsBundleIDs();
    static const BundleIDs& faceTimeBundleIDs();

    // Which of two calls found at once is shown: Zoom first, then Teams, FaceTime, a web meeting
    // in Chrome, one in Safari (the service does not count). Lower is better.
    int rank() const;

    constexpr bool operator==(const MeetingApp& other) const {
        return kind_ == other.kind_ && (kind_ != Kind::browser ||
                                        (service_ == other.service_ && browser_ == other.browser_ &&
                                         browser_.isChromium() == other.browser_.isChromium()));
    }

  private:
    constexpr MeetingApp(Kind kind, BrowserMeetingService service = BrowserMeetingService::meet,
                         MeetingBrowser browser = MeetingBrowser::chrome)
        : kind_(kind), service_(service), browser_(browser) {}

    Kind kind_;
    BrowserMeetingService service_;
    MeetingBrowser browser_;
};

inline constexpr MeetingApp MeetingApp::zoom{Kind::zoom};
inline constexpr MeetingApp MeetingApp::teams{Kind::teams};
inline constexpr MeetingApp MeetingApp::faceTime{Kind::faceTime};

}  // namespace vz
