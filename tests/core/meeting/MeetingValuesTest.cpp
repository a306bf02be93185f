/*
 * Checks the plain value types the meeting code builds on. MeetingTitles normalizes and classifies
 * menu titles and infers a call from the classified items. MeetingApp gives display names,
 * MeetingPollTarget maps a bundle ID to what gets polled, and MeetingCall::checking clears a
 * call's states.
 */
#include <gtest/gtest.h>

#include "core/meeting/MeetingApp.hpp"
#include "core/meeting/MeetingCall.hpp"
#include "core/meeting/MeetingPollTarget.hpp"
#include "core/meeting/MeetingTitles.hpp"

namespace vz {
namespace {

using Item = MeetingTitles::Item;

// Normalizing lowercases, trims surrounding whitespace and drops trailing periods and ellipses. So
// "Hang Up …." becomes a leave title, while a lone ellipsis and the empty string become nothing.
// Classification matches whole titles, so "End Meeting for All" and "Mute Notifications" match
// nothing.
TEST(MeetingTitles, TitlesClassifyInTheirNormalForm) {
    struct Case {
        const char* title;
        std::optional<Item> kind;
    };
    const Case cases[] = {
        {"Mute Audio", Item::mute},
        {"Mute Audio\u2026", Item::mute},
        {"  \tLeave Meeting\u2026  \n", Item::leave},
        {"Leave Meeting...", Item::leave},
        {"Turn Off Video.", Item::stopVideo},
        {"UNMUTE MYSELF", Item::unmute},
        {"Turn camera on", Item::startVideo},
        {"Hang Up \u2026.", Item::leave},
        {"End Meeting for All", std::nullopt},
        {"Mute Notifications", std::nullopt},
        {"", std::nullopt},
        {"\u2026", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeetingTitles::classify(c.title), c.kind) << c.title;
        // isMeetingCommand holds exactly when classify yields a kind.
        EXPECT_EQ(MeetingTitles::isMeetingCommand(c.title), c.kind.has_value()) << c.title;
    }
    EXPECT_EQ(MeetingTitles::normalize(" Leave Meeting \u2026"), "leave meeting");
}

// An offered mute means the mic is live and an offered unmute means it is muted. When both appear,
// muted wins, as off wins for the camera. A lone mic or camera item without leave gives no call,
// and repeated items change nothing.
TEST(MeetingTitles, ACallNeedsALeaveItemOrBothAMicrophoneAndACameraItem) {
    struct Case {
        std::vector<Item> items;
        std::optional<std::tuple<MicState, CameraState, bool>> call;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{Item::leave}, std::tuple{MicState::unknown, CameraState::unknown, true}},
        {{Item::mute, Item::unmute, Item::leave},
         std::tuple{MicState::muted, CameraState::unknown, true}},
        {{Item::stopVideo, Item::startVideo, Item::leave},
         std::tuple{MicState::unknown, CameraState::off, true}},
        {{Item::mute, Item::startVideo}, std::tuple{MicState::live, CameraState::off, false}},
        {{Item::unmute, Item::stopVideo, Item::unmute},
         std::tuple{MicState::muted, CameraState::on, false}},
        {{Item::mute}, std::nullopt},
        {{Item::stopVideo}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Every call built here has hasControls set, which the expected value below reflects.
        auto call = MeetingTitles::call(MeetingApp::teams, 812, c.items);
        ASSERT_EQ(call.has_value(), c.call.has_value()) << c.items.size();
        if (!call) {
            continue;
        }
        auto [mic, camera, canLeave] = *c.call;
        EXPECT_EQ(*call, (MeetingCall{.app = MeetingApp::teams,
                                      .pid = 812,
                                      .mic = mic,
                                      .camera = camera,
                                      .canLeave = canLeave,
                                      .hasControls = true}));
    }
}

// Bundle IDs match case-sensitively. Both team app IDs map to the same app. Desktop apps map
// whatever the browser-meetings flag says, while browsers map only when the flag is true.
TEST(MeetingApp, NamesBundleIDsAndPollTargets) {
    EXPECT_EQ(MeetingApp::zoom.displayName(), "Zoom");
    EXPECT_EQ(MeetingApp::faceTime.displayName(), "FaceTime");
    auto meet = MeetingApp::browser(BrowserMeetingService::meet, MeetingBrowser::chrome);
    EXPECT_EQ(meet.displayName(), "Meet \u00B7 Chrome");
    EXPECT_EQ(
        MeetingApp::browser(BrowserMeetingService::teams, MeetingBrowser::safari).displayName(),
        "Teams \u00B7 Safari");
    EXPECT_TRUE(meet.isBrowser());
    EXPECT_FALSE(MeetingApp::teams.isBrowser());
    EXPECT_NE(meet, MeetingApp::browser(BrowserMeetingService::meet, MeetingBrowser::safari));

    using Target = std::optional<MeetingPollTarget>;
    struct Case {
        std::optional<std::string> bundleID;
        bool browserMeetings;
        Target target;
    };
    const Case cases[] = {
        {"us.zoom.xos", false, MeetingPollTarget::app(MeetingApp::zoom)},
        {"com.microsoft.teams2", false, MeetingPollTarget::app(MeetingApp::teams)},
        {"com.microsoft.teams", true, MeetingPollTarget::app(MeetingApp::teams)},
        {"com.apple.FaceTime", false, MeetingPollTarget::app(MeetingApp::faceTime)},
        {"com.apple.facetime", true, std::nullopt},
        {"US.ZOOM.XOS", true, std::nullopt},
        {"com.google.Chrome", true, MeetingPollTarget::browser(MeetingBrowser::chrome)},
        {"com.apple.Safari", true, MeetingPollTarget::browser(MeetingBrowser::safari)},
        {"com.google.Chrome", false, std::nullopt},
        {"com.google.chrome", true, std::nullopt},
        {"com.apple.TextEdit", true, std::nullopt},
        {std::nullopt, true, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeetingPollTarget::target(c.bundleID, c.browserMeetings), c.target)
            << c.bundleID.value_or("(none)") << " " << c.browserMeetings;
    }
}

// checking() sets mic and camera to unknown and leaves app, pid, canLeave and hasControls as they
// were.
TEST(MeetingCall, CheckingKeepsAllButTheStates) {
    MeetingCall call{
        .app = MeetingApp::browser(BrowserMeetingService::teams, MeetingBrowser::safari),
        .pid = 7,
        .mic = MicState::muted,
        .camera = CameraState::on,
        .canLeave = true,
        .hasControls = false};
    EXPECT_EQ(call.checking(), (MeetingCall{.app = call.app,
                                            .pid = 7,
                                            .mic = MicState::unknown,
                                            .camera = CameraState::unknown,
                                            .canLeave = true,
                                            .hasControls = false}));
}

}  // namespace
}  // namespace vz
