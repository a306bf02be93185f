// The browser branch of the meeting detector: Chrome's tab query, its accessibility switch, the
// tolerated failures and stopping; Safari.
#include <gtest/gtest.h>

#include <thread>

#include "core/accessibility/AXNodeSource.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/meeting/ChromeAccessibilityFlag.hpp"
#include "core/meeting/MeetingDetector.hpp"
#include "core/meeting/MeetingTestSupport.hpp"

namespace vz {
namespace {

using Outcome = MeetingProbe::Outcome;
using Write = AXNodeSource::BoolWrite;
using testing::Gate;
using testing::meetAddress;
using testing::waitUntil;

constexpr std::int32_t chromePID = 900;
constexpr std::int32_t safariPID = 901;
// Chrome's manual accessibility attribute, used as a key in a node's bools and settable set and
// named in the expected writes.
const auto manual = std::string(ChromeAccessibilityFlag::manualAttribute);

// Builds a browser with one window whose group holds a web area at the given address with the
// given controls. The manual switch starts off and is marked settable, so a probe can turn it on;
// that write is recorded as {"app", manual, true}.
AXNode browserWithCall(const std::string& address, std::vector<AXNode> controls) {
    AXNode app = AXNode::app(
        {}, {AXNode::window(
                "Call", {AXNode({.role = "AXGroup",
                                 .children = {AXNode::webArea(address, std::move(controls))}})})});
    app.bools[manual] = false;
    app.settable.insert(manual);
    return app;
}

// The call that a probe of the fixture's Chrome Meet tab reports, given its microphone, camera and
// leave buttons.
MeetingCall meetCall() {
    return MeetingCall{
        .app = MeetingApp::browser(BrowserMeetingService::meet, MeetingBrowser::chrome),
        .pid = chromePID,
        .mic = MicState::live,
        .camera = CameraState::on,
        .canLeave = true};
}

class MeetingDetectorBrowserTest : public ::testing::Test {
  protected:
    // Chrome gets a Meet tab and Safari a Teams page. The hook passes the gate only for messages
    // to Chrome's application element, so a closed gate stalls a Chrome probe there while Safari
    // is still read.
    MeetingDetectorBrowserTest() {
        source.addApp(
            chromePID,
            browserWithCall(meetAddress, {AXNode::control("AXButton", "Turn off microphone"),
                                          AXNode::control("AXButton", "Turn off camera"),
                                          AXNode::control("AXButton", "Leave call")}));
        source.addApp(safariPID, browserWithCall("https://teams.microsoft.com/v2/",
                                                 {AXNode::control("AXButton", "Mute"),
                                                  AXNode::control("AXButton", "Turn camera off"),
                                                  AXNode::control("AXButton", "Leave")}));
        source.setOwnProcessID(100);
        const AXNode* chromeRoot = source.application(chromePID).node;
        source.setMessageHook([this, chromeRoot](const AXNode* node) {
            if (node == chromeRoot) {
                gate.pass();
            }
        });
        detector = make(tabs);
    }
    // Opens the gate so a thread still held there can run on before the members are destroyed.
    ~MeetingDetectorBrowserTest() override { gate.open(); }

    // Probe limit 0.5 s, press limit unset, browser limit 0.5 s, the given tab source, a Chrome
    // wait of 1.0 s, and the WorkClock that tests move forward through clock.seconds.
    std::unique_ptr<MeetingDetector> make(std::shared_ptr<ChromeTabURLs> tabSource) {
        return std::make_unique<MeetingDetector>(source, loop, 0.5, std::nullopt, 0.5,
                                                 std::move(tabSource), 1.0, clock.now());
    }

    // Polls only the chosen browser, with browser meetings on; the outcomes land in a shared
    // optional that the callback can fill later. runPending runs what the poll posted straight
    // away, so a test can answer the tab query right after.
    std::shared_ptr<std::optional<std::vector<Outcome>>> startPoll(
        MeetingBrowser browser = MeetingBrowser::chrome) {
        auto result = std::make_shared<std::optional<std::vector<Outcome>>>();
        const auto app = browser == MeetingBrowser::chrome
                             ? RunningApp{chromePID, "com.google.Chrome"}
                             : RunningApp{safariPID, "com.apple.Safari"};
        detector->poll({app}, true,
                       [result](std::vector<Outcome> outcomes) { *result = outcomes; });
        loop.runPending();
        return result;
    }
    // Drives the loop until the callback has run; a list of exactly one outcome returns that
    // outcome, and any other count returns noCall.
    Outcome finish(const std::shared_ptr<std::optional<std::vector<Outcome>>>& result) {
        waitUntil(loop, [&] { return result->has_value(); });
        return (*result)->size() == 1 ? (*result)->front() : Outcome::noCall();
    }
    // A Chrome poll whose tab query answers at once.
    Outcome poll(TabURLOutcome answer) {
        auto result = startPoll();
        tabs->answerLast(std::move(answer));
        return finish(result);
    }
    // Stops browser meetings while a probe of a meeting tab is held just before it turns
    // Chrome's support on; the probe's result is dropped.
    void raceStop(bool voiceOver) {
        // Set first, because whether VoiceOver runs decides if the write that races the stop is
        // kept or taken back.
        detector->setVoiceOverRunning(voiceOver);
        // Closed before the poll so the Chrome probe stalls at its first message to the
        // application element.
        gate.close();
        auto result = startPoll();
        tabs->answerLast(TabURLOutcome::urls({meetAddress}));
        loop.runPending();
        ASSERT_TRUE(gate.waitUntilHeld());
        // The stop comes while the probe is held, so the probe's write can only land afterwards.
        detector->stopBrowserMeetings();
        gate.open();
        EXPECT_EQ(finish(result), Outcome::noCall());
        EXPECT_TRUE(source.presses().empty());
    }
    // Lets the work queued on Chrome's queue so far run to its end.
    void drainChromeQueue() {
        // sync with an empty block returns once everything queued before it has run, so switch
        // writes queued there are recorded before source.writes() is read.
        detector->queue(chromePID).sync([] {});
    }

    ManualLoop loop;
    testing::WorkClock clock;
    AXNodeSource source;
    Gate gate;
    // Counts queries, keeps each query's timeout and lets a test answer any of them.
    std::shared_ptr<testing::FakeChromeTabs> tabs = std::make_shared<testing::FakeChromeTabs>();
    std::unique_ptr<MeetingDetector> detector;
};

TEST_F(MeetingDetectorBrowserTest, ChromeIsNotReadWithoutATabSourceOrOnceAutomationIsRefused) {
    // Without a tab source a Chrome poll still completes, but Chrome's tree gets no message.
    detector = make(nullptr);
    EXPECT_EQ(finish(startPoll()), Outcome::noCall());
    EXPECT_EQ(source.messageCount(), 0u);

    detector = make(tabs);
    // A refusal is remembered as chromeDenied, which also keeps the next poll off Chrome's tree.
    EXPECT_EQ(poll(TabURLOutcome::denied()), Outcome::noCall());
    EXPECT_TRUE(detector->chromeDenied());
    EXPECT_EQ(finish(startPoll()), Outcome::noCall());
    EXPECT_EQ(tabs->count(), 1u) << "no query after a refusal";
    EXPECT_EQ(source.messageCount(), 0u);

    // Turning browser meetings on asks again.
    detector->browserMeetingsEnabled();
    // With the denial cleared, the next poll asks a second query and finds the Meet call.
    EXPECT_FALSE(detector->chromeDenied());
    EXPECT_EQ(poll(TabURLOutcome::urls({meetAddress})), Outcome::call(meetCall()));
    EXPECT_EQ(tabs->count(), 2u);
}

TEST_F(MeetingDetectorBrowserTest, AMeetingTabTurnsChromesSupportOnAndItsControlsArePressed) {
    // Only the Meet address counts; finding it turns the manual switch on once.
    EXPECT_EQ(poll(TabURLOutcome::urls({"https://example.com/", meetAddress})),
              Outcome::call(meetCall()));
    EXPECT_EQ(source.writes(), (std::vector<Write>{{"app", manual, true}}));

    auto pressed = std::make_shared<std::optional<PressResult>>();
    detector->press(chromePID, MeetingCommand::toggleMic, meetCall().app,
                    [pressed](PressResult result) { *pressed = result; });
    waitUntil(loop, [&] { return pressed->has_value(); });
    EXPECT_EQ(*pressed, PressResult::pressed);
    EXPECT_EQ(source.presses(), std::vector<std::string>{"Turn off microphone"});

    // A refusal afterwards forgets the call and turns off what was turned on.
    EXPECT_EQ(poll(TabURLOutcome::denied()), Outcome::noCall());
    EXPECT_EQ(source.writes(), (std::vector<Write>{{"app", manual, true}, {"app", manual, false}}));
}

TEST_F(MeetingDetectorBrowserTest, ACallInChromiumIsChromiums) {
    auto result = std::make_shared<std::optional<std::vector<Outcome>>>();
    // Chrome's pid under a chromium bundle id still goes through the tab query, and the call names
    // the Chromium member of the Chrome family.
    detector->poll({RunningApp{chromePID, "chromium"}}, true,
                   [result](std::vector<Outcome> outcomes) { *result = outcomes; });
    loop.runPending();
    tabs->answerLast(TabURLOutcome::urls({meetAddress}));
    MeetingCall call = meetCall();
    call.app = MeetingApp::browser(
        BrowserMeetingService::meet,
        MeetingBrowser(MeetingBrowser::chrome, MeetingBrowser::Member::chromium));
    EXPECT_EQ(finish(result), Outcome::call(call));
    EXPECT_EQ(call.app.displayName(), "Meet \u00B7 Chromium");
}

TEST_F(MeetingDetectorBrowserTest, AnAnswerThatArrivesAsTheDetectorGoesReachesNothing) {
    // This poll leaves a shown call with Chrome's support turned on, so the refusal below has a
    // switch to turn off.
    EXPECT_EQ(poll(TabURLOutcome::urls({meetAddress})), Outcome::call(meetCall()));
    // A refusal's thread turns Chrome's support back off; it is held there while the detector
    // goes, then hands its answer on.
    auto result = startPoll();
    gate.close();
    // Answered on another thread because handling the refusal blocks at the closed gate.
    std::thread answering([this] { tabs->answerLast(TabURLOutcome::denied()); });
    ASSERT_TRUE(gate.waitUntilHeld());
    // The detector is destroyed while that thread is held; runPending then clears anything posted
    // before.
    detector.reset();
    loop.runPending();
    gate.open();
    answering.join();
    EXPECT_EQ(loop.runPending(), 0u) << "nothing was posted once the detector was gone";
    EXPECT_FALSE(result->has_value());
}

TEST_F(MeetingDetectorBrowserTest, ASlowFirstQueryIsWaitedForOnlyUntilChromeWait) {
    auto first = startPoll();
    // The first query carries chromeFirstQueryTimeout, but the poll waits only chromeWait, which
    // is 1.0 s. After 0.99 s the poll is still open; the further 0.01 s ends it with no call.
    EXPECT_EQ(tabs->timeout(0), MeetingDetector::chromeFirstQueryTimeout);
    loop.advance(0.99);
    EXPECT_FALSE(first->has_value());
    loop.advance(0.01);
    EXPECT_EQ(finish(first), Outcome::noCall());

    // While it runs, later polls fail their query at once without asking again.
    EXPECT_EQ(finish(startPoll()), Outcome::noCall());
    EXPECT_EQ(tabs->count(), 1u);

    // Its late answer only tells that Chrome answers: later queries get the short time-out.
    tabs->answer(0, TabURLOutcome::urls({meetAddress}));
    // Delivers the late answer before the next poll starts.
    loop.runPending();
    EXPECT_EQ(poll(TabURLOutcome::urls({meetAddress})), Outcome::call(meetCall()));
    EXPECT_EQ(tabs->count(), 2u);
    EXPECT_EQ(tabs->timeout(1), MeetingDetector::chromeQueryTimeout);
}

TEST_F(MeetingDetectorBrowserTest, AShownCallSurvivesTwoFailedQueriesInARow) {
    const auto urls = TabURLOutcome::urls({meetAddress});
    const auto failed = TabURLOutcome::failed();
    const auto call = Outcome::call(meetCall());
    const auto checking = Outcome::timedOut(chromePID);
    // A shown call outlasts two failed queries in a row as timedOut(chromePID), shown as checking;
    // the third failure in a row drops it to no call. With nothing shown, a failure is simply no
    // call.
    const std::vector<std::pair<TabURLOutcome, Outcome>> steps = {
        {failed, Outcome::noCall()},  // nothing shown yet
        {urls, call},
        {failed, checking},
        {failed, checking},
        {urls, call},  // an answer in between starts the count anew
        {failed, checking},
        {failed, checking},
        {failed, Outcome::noCall()},
        {failed, Outcome::noCall()},
    };
    int index = 0;
    for (const auto& [answer, expected] : steps) {
        EXPECT_EQ(poll(answer), expected) << "step " << index;
        ++index;
    }
}

TEST_F(MeetingDetectorBrowserTest, ChromesSupportStaysOnUntilAMinuteAfterTheLastMeetingTab) {
    // The meeting tab is last seen here, which turns the manual switch on.
    EXPECT_EQ(poll(TabURLOutcome::urls({meetAddress})), Outcome::call(meetCall()));
    clock.seconds = clock.seconds + 30;
    EXPECT_EQ(poll(TabURLOutcome::urls({})), Outcome::noCall());
    // 30 + 29 = 59 s without a meeting tab: the switch stays on, so the writes still hold only the
    // turn-on.
    clock.seconds = clock.seconds + 29;
    EXPECT_EQ(poll(TabURLOutcome::urls({"https://example.com/"})), Outcome::noCall());
    drainChromeQueue();
    EXPECT_EQ(source.writes().size(), 1u);

    // At 60 s, a poll without a meeting tab turns the switch off; draining the queue lets that
    // write land before the check.
    clock.seconds = clock.seconds + 1;
    EXPECT_EQ(poll(TabURLOutcome::urls({})), Outcome::noCall());
    drainChromeQueue();
    EXPECT_EQ(source.writes(), (std::vector<Write>{{"app", manual, true}, {"app", manual, false}}));
}

TEST_F(MeetingDetectorBrowserTest, PagesThatStayUnreadableGetTheEnhancedSwitchTurnedOffLater) {
    // A Chrome without the manual switch whose window shows no readable page.
    const auto enhanced = std::string(ChromeAccessibilityFlag::enhancedAttribute);
    // A window with no web area leaves the page unreadable, and only the enhanced attribute is
    // present and settable.
    AXNode app = AXNode::app({}, {AXNode::window("Call", {})});
    app.bools[enhanced] = false;
    app.settable.insert(enhanced);
    source.addApp(chromePID, app);

    const auto meeting = TabURLOutcome::urls({meetAddress});
    // The first unreadable poll with a meeting tab writes nothing; the second one turns the
    // enhanced switch on.
    EXPECT_EQ(poll(meeting), Outcome::noCall());
    EXPECT_TRUE(source.writes().empty()) << "the manual switch is not there";
    EXPECT_EQ(poll(meeting), Outcome::noCall());
    EXPECT_EQ(source.writes(), (std::vector<Write>{{"app", enhanced, true}}));

    // Exactly idleRevert seconds later, a poll without a meeting tab turns the enhanced switch
    // back off.
    clock.seconds = clock.seconds + ChromeAccessibilityFlag::idleRevert;
    EXPECT_EQ(poll(TabURLOutcome::urls({})), Outcome::noCall());
    drainChromeQueue();
    EXPECT_EQ(source.writes(),
              (std::vector<Write>{{"app", enhanced, true}, {"app", enhanced, false}}));
}

TEST_F(MeetingDetectorBrowserTest, StoppingDuringAProbeDropsItsResultAndTakesBackARacingWrite) {
    // Without VoiceOver, the write that lands after the stop is undone, so the switch ends off.
    raceStop(false);
    EXPECT_EQ(source.writes(), (std::vector<Write>{{"app", manual, true}, {"app", manual, false}}));
}

TEST_F(MeetingDetectorBrowserTest, WhileVoiceOverRunsAWriteThatRacedAStopIsKept) {
    // With VoiceOver running, the same racing write stays in place.
    raceStop(true);
    EXPECT_EQ(source.writes(), (std::vector<Write>{{"app", manual, true}}));
}

TEST_F(MeetingDetectorBrowserTest, SafariIsReadWithoutATabQueryOrAnySwitch) {
    // Expected from the Safari page's Teams address and its Mute, Turn camera off and Leave
    // buttons.
    const MeetingCall teams{
        .app = MeetingApp::browser(BrowserMeetingService::teams, MeetingBrowser::safari),
        .pid = safariPID,
        .mic = MicState::live,
        .camera = CameraState::on,
        .canLeave = true};
    EXPECT_EQ(finish(startPoll(MeetingBrowser::safari)), Outcome::call(teams));
    EXPECT_EQ(tabs->count(), 0u);
    EXPECT_TRUE(source.writes().empty());
}

}  // namespace
}  // namespace vz
