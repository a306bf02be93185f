/*
 * Checks meeting helpers that need no loop or threads: the notice text for each press result, the
 * two-second leave confirmation, the button face for each microphone, camera and leave state, and
 * the cluster width reserved for a call.
 */
#include <gtest/gtest.h>

#include "core/meeting/LeaveGuard.hpp"
#include "core/meeting/MeetingApp.hpp"
#include "core/meeting/MeetingButtonFace.hpp"
#include "core/meeting/MeetingClusterMetrics.hpp"
#include "core/meeting/MeetingNotice.hpp"
#include "platform/posix/BuiltInSymbolCatalog.hpp"

namespace vz {
namespace {

TEST(MeetingNotice, TextsByPressResult) {
    const auto meet = MeetingApp::browser(BrowserMeetingService::meet, MeetingBrowser::chrome);
    struct Case {
        PressResult result;
        MeetingCommand command;
        MeetingApp app;
        std::optional<std::string> text;
    };
    // notFound is worded as a menu miss for apps and as missing controls for a browser, chosen by
    // isBrowser(); pressed and unconfirmed give no notice.
    const Case cases[] = {
        {PressResult::notFound, MeetingCommand::toggleMic, MeetingApp::zoom,
         "Mute is not in Zoom\u2019s menus right now."},
        {PressResult::notFound, MeetingCommand::toggleCamera, MeetingApp::teams,
         "Camera is not in Teams\u2019 menus right now."},
        {PressResult::notFound, MeetingCommand::leave, meet,
         "Controls not found: Leave was not pressed in Meet \u00B7 Chrome."},
        {PressResult::disabled, MeetingCommand::toggleCamera, MeetingApp::faceTime,
         "Camera is not available in FaceTime right now."},
        {PressResult::failed, MeetingCommand::leave, meet,
         "Meet \u00B7 Chrome did not answer; Leave was not pressed."},
        {PressResult::pressed, MeetingCommand::leave, MeetingApp::zoom, std::nullopt},
        {PressResult::unconfirmed, MeetingCommand::toggleMic, meet, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeetingNotice::text(c.result, c.command, c.app.displayName(), c.app.isBrowser()),
                  c.text);
    }
}

TEST(LeaveGuard, ASecondPressWithinTwoSecondsConfirms) {
    LeaveGuard guard;
    EXPECT_FALSE(guard.isArmed(1000));
    // The first press arms and reports false; the window lasts two seconds and excludes its end.
    EXPECT_FALSE(guard.press(1000));
    EXPECT_TRUE(guard.isArmed(1001.9));
    EXPECT_FALSE(guard.isArmed(1002.0)) << "not armed at the very end";
    EXPECT_TRUE(guard.press(1001.9));
    EXPECT_FALSE(guard.isArmed(1001.9)) << "confirming disarms";

    EXPECT_FALSE(guard.press(2000));
    // 2002.0 is the window's end, not inside it, so this press counts as a first press and the
    // guard is armed again at 2003.
    EXPECT_FALSE(guard.press(2002.0)) << "2.0 s later arms again";
    EXPECT_TRUE(guard.isArmed(2003));
    // disarm drops the armed window, so the press at 2003 only arms again.
    guard.disarm();
    EXPECT_FALSE(guard.press(2003));
}

TEST(MeetingButtonFace, FacesOfEachState) {
    using Tint = MeetingButtonFace::Tint;
    const MeetingButtonFace faces[] = {
        MeetingButtonFace::mic(MicState::live),
        MeetingButtonFace::mic(MicState::muted),
        MeetingButtonFace::mic(MicState::unknown),
        MeetingButtonFace::camera(CameraState::on),
        MeetingButtonFace::camera(CameraState::off),
        MeetingButtonFace::camera(CameraState::unknown),
        MeetingButtonFace::leave(true, true),
        MeetingButtonFace::leave(false, true),
        MeetingButtonFace::leave(true, false),
        MeetingButtonFace::leave(false, false),
    };
    // Unknown states give a neutral Checking… face with its last field false. For leave, a true
    // second argument gives the Confirm face whatever the first argument is; otherwise the first
    // argument sets the last field.
    const MeetingButtonFace expected[] = {
        {"Mic on", "Mute", "mic.fill", Tint::green, true},
        {"Mic off", "Unmute", "mic.slash.fill", Tint::red, true},
        {"Checking\u2026", "Mic", "mic", Tint::neutral, false},
        {"Video on", "Stop Video", "video.fill", Tint::green, true},
        {"Video off", "Start Video", "video.slash.fill", Tint::red, true},
        {"Checking\u2026", "Camera", "video", Tint::neutral, false},
        {"Leave call?", "Confirm", "phone.down.fill", Tint::red, true},
        {"Leave call?", "Confirm", "phone.down.fill", Tint::red, true},
        {"Call", "Leave", "phone.down.fill", Tint::neutral, true},
        {"Call", "Leave", "phone.down.fill", Tint::neutral, false},
    };
    for (std::size_t i = 0; i < std::size(faces); ++i) {
        EXPECT_EQ(faces[i], expected[i]) << i;
        // Each systemImage must exist in the built-in symbol catalog.
        EXPECT_TRUE(BuiltInSymbolCatalog::shared().exists(faces[i].systemImage))
            << faces[i].systemImage;
    }
}

TEST(MeetingClusterMetrics, WidthsReserveRoomOnlyForACall) {
    MeetingCall call{.app = MeetingApp::zoom, .pid = 1};
    EXPECT_EQ(MeetingClusterMetrics::width(std::nullopt), 0);
    // A call with controls reserves 350, one without controls 166, and no call 0.
    EXPECT_EQ(MeetingClusterMetrics::width(call), 350);
    call.hasControls = false;
    EXPECT_EQ(MeetingClusterMetrics::width(call), 166);
}

}  // namespace
}  // namespace vz
