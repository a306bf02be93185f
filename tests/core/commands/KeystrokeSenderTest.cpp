/*
 * Tests KeystrokeSender, which checks a keystroke with the guard and then posts a key down, a
 * short pause and a key up to a process through a simulated poster, and KeystrokeRecorder, which
 * captures one key press while the app's hot keys are suspended. The sender's fixture injects a
 * pause callback that logs each pause together with how many events had been posted by then, so
 * the order of posting and waiting can be checked. The recorder's fixture wires a HotKeyCenter
 * with a registered toggle hot key to a simulated key monitor and keyboard layout. A start
 * swallows one key, calls back, and gives the hot keys back before that callback runs.
 */
#include "core/commands/KeystrokeSender.hpp"

#include <gtest/gtest.h>

#include "core/base/ManualLoop.hpp"
#include "core/commands/KeystrokeFlags.hpp"
#include "core/commands/KeystrokeRecorder.hpp"
#include "platform/sim/SimFocusedElement.hpp"
#include "platform/sim/SimHotKeyRegistrar.hpp"
#include "platform/sim/SimKeyEventPoster.hpp"
#include "platform/sim/SimKeyboardLayout.hpp"
#include "platform/sim/SimLocalKeyMonitor.hpp"
#include "platform/sim/SimSecureInput.hpp"

namespace vz {
namespace {

using Posted = SimKeyEventPoster::Posted;
using Route = KeyEventPoster::Route;
using Result = KeystrokeSender::Result;

// Our own pid; the sender refuses to target it.
constexpr std::int32_t vuviduzoPID = 42;
constexpr std::int32_t frontAppPID = 500;

class KeystrokeSenderTest : public ::testing::Test {
  protected:
    std::shared_ptr<SimKeyEventPoster> poster = std::make_shared<SimKeyEventPoster>();
    std::shared_ptr<SimFocusedElement> focused = std::make_shared<SimFocusedElement>();
    std::shared_ptr<SimSecureInput> secure = std::make_shared<SimSecureInput>();
    std::vector<std::string> steps;
    // Pauses are logged, not slept. "after N" records how many events were posted when the pause
    // happened.
    KeystrokeSender sender{poster, focused, secure, vuviduzoPID, [this](double seconds) {
                               steps.push_back("pause " + std::to_string(seconds));
                               steps.push_back("after " + std::to_string(poster->posted().size()));
                           }};

    // Gives the front app an ordinary subrole so the guard lets keys through unless a test changes
    // it.
    KeystrokeSenderTest() { focused->setSubrole(frontAppPID, "AXStandardWindow"); }
};

// The third argument says whether the target is currently in front.
TEST_F(KeystrokeSenderTest, PostsKeyDownPauseKeyUpWithTheSameFlags) {
    const Keystroke copy(8, HotKey::command | HotKey::shift, "C");
    EXPECT_EQ(sender.sendKeystroke(copy, frontAppPID, false), Result::success());
    const auto flags = KeystrokeFlags::command | KeystrokeFlags::shift;
    // Command and shift are turned into event flags, and the same flags go on the key down and the
    // key up.
    EXPECT_EQ(poster->postedTo(frontAppPID),
              (std::vector<Posted>{{Route::process, frontAppPID, 8, flags, true},
                                   {Route::process, frontAppPID, 8, flags, false}}));
    // "after 1" shows the 8 ms pause falls between the down and the up.
    EXPECT_EQ(steps, (std::vector<std::string>{"pause 0.008000", "after 1"}));
    // The guard reads the focused element twice, each time with a 0.25 s limit.
    EXPECT_EQ(focused->timeouts(), (std::vector<float>{0.25f, 0.25f}));

    // No modifiers give event flags of zero.
    EXPECT_EQ(sender.sendKeystroke(Keystroke(53, 0, ""), frontAppPID, false), Result::success());
    EXPECT_EQ(poster->posted().back().flags, 0u);
}

TEST_F(KeystrokeSenderTest, GuardsRefuseBeforeAnythingIsPosted) {
    const Keystroke key(8, HotKey::command, "C");
    // A missing target and our own pid are refused before anything else is checked.
    EXPECT_EQ(sender.sendKeystroke(key, std::nullopt, true),
              Result::block("Not sent: no app to send it to."));
    EXPECT_EQ(sender.sendKeystroke(key, vuviduzoPID, true),
              Result::block("Not sent: no app to send it to."));

    secure->setEnabled(true);
    EXPECT_EQ(sender.sendKeystroke(key, frontAppPID, true),
              Result::block("Not sent: another program holds the keyboard."));
    // The secure input refusal comes before the subrole is read, so no read is recorded.
    EXPECT_TRUE(focused->timeouts().empty()) << "nothing is read from the target";
    secure->setEnabled(false);

    focused->setSubrole(frontAppPID, "AXSecureTextField");
    EXPECT_EQ(sender.sendKeystroke(key, frontAppPID, true),
              Result::block("Not sent: a password field has focus."));
    // The subrole refusals follow: a secure field, then an app that does not answer.
    focused->setUnresponsive(frontAppPID);
    EXPECT_EQ(sender.sendKeystroke(key, frontAppPID, true),
              Result::block("Not sent: the app in front did not answer in time."));
    focused->setSubrole(frontAppPID, std::nullopt);
    // If the event cannot be made, the result is a failure, not a block.
    poster->setCanMakeEvents(false);
    EXPECT_EQ(sender.sendKeystroke(key, frontAppPID, true),
              Result::failure("The keystroke could not be made."));
    // None of the refusals or the failure posted any event.
    EXPECT_TRUE(poster->posted().empty());
}

TEST_F(KeystrokeSenderTest, EventTapKeysNeedTheTargetInFront) {
    // The fifth argument asks for the event tap route, which only reaches the front app, so it is
    // refused unless the target is in front.
    const Keystroke tap(8, HotKey::command, "C", std::nullopt, true);
    EXPECT_EQ(sender.sendKeystroke(tap, frontAppPID, false),
              Result::block("Not sent: that app is no longer in front."));
    EXPECT_TRUE(poster->posted().empty());
    EXPECT_EQ(sender.sendKeystroke(tap, frontAppPID, true), Result::success());
    EXPECT_EQ(poster->posted().front().route, Route::eventTap);
}

TEST_F(KeystrokeSenderTest, WhereKeysReachOnlyTheFrontAppProcessKeysNeedTheTargetInFront) {
    // When the poster cannot reach background processes, the per-process route also needs the
    // target in front.
    poster->setPostsToBackgroundProcesses(false);
    const Keystroke key(8, HotKey::command, "C");
    EXPECT_EQ(sender.sendKeystroke(key, frontAppPID, false),
              Result::block("Not sent: that app is no longer in front."));
    EXPECT_TRUE(poster->posted().empty());
    EXPECT_EQ(sender.sendKeystroke(key, frontAppPID, true), Result::success());
    EXPECT_EQ(poster->postedTo(frontAppPID).size(), 2u);
}

TEST_F(KeystrokeSenderTest, TheKeysOfTheShortcutThatRanItAreLetGoFirstOrItIsRefused) {
    // Shift-H from its own shortcut, Command-Option-H, still held for three looks.
    const Keystroke capital(4, HotKey::shift, "H");
    const HotKey shortcut{4, HotKey::command | HotKey::option, "H"};
    const auto shortcutFlags = KeystrokeFlags::command | KeystrokeFlags::option;
    // The shortcut's key is reported as held for three checks.
    poster->setHeld(4, shortcutFlags, 3);
    EXPECT_EQ(sender.sendKeystroke(capital, frontAppPID, true, shortcut), Result::success());
    // Each check that finds the shortcut held waits 10 ms with nothing posted. After three of them
    // comes the usual 8 ms pause between the down and the up.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"pause 0.010000", "after 0", "pause 0.010000", "after 0",
                                        "pause 0.010000", "after 0", "pause 0.008000", "after 1"}));
    // Only the keystroke's own shift is posted, not the shortcut's command and option.
    EXPECT_EQ(poster->posted().front().flags, KeystrokeFlags::shift);

    // Never let go: refused after the limit, nothing posted.
    poster->setHeld(4, shortcutFlags, -1);
    const auto before = poster->posted().size();
    steps.clear();
    EXPECT_EQ(sender.sendKeystroke(capital, frontAppPID, true, shortcut),
              Result::block("Not sent: its shortcut was still held down."));
    EXPECT_EQ(poster->posted().size(), before);
    // Each wait adds two log lines, so there are twice as many lines as letGoLimit / letGoStep
    // checks before it gives up.
    EXPECT_EQ(steps.size(), 2 * static_cast<std::size_t>(KeystrokeSender::letGoLimit /
                                                         KeystrokeSender::letGoStep));

    // Without a shortcut (a click on the strip) nothing is waited for.
    const int asked = poster->heldAsked();
    // Without a shortcut argument the held state is never asked for.
    EXPECT_EQ(sender.sendKeystroke(capital, frontAppPID, true), Result::success());
    EXPECT_EQ(poster->heldAsked(), asked);
}

class KeystrokeRecorderTest : public ::testing::Test {
  protected:
    ManualLoop loop;
    SimHotKeyRegistrar registrar;
    // The loop serves both loop parameters of the hot key center.
    HotKeyCenter center{registrar, loop, loop};
    SimLocalKeyMonitor monitor;
    SimKeyboardLayout layout;
    KeystrokeRecorder recorder{monitor, center, layout};
    std::vector<Keystroke> recorded;
    // What the receiver saw when it ran: still recording, hot keys suspended.
    std::vector<std::pair<bool, bool>> stateAtRecord;

    KeystrokeRecorderTest() {
        // Registers the default toggle hot key, so a test can see it leave and come back through
        // the registrar (49 with 0x1800).
        EXPECT_TRUE(center.registerSlot(HotKeyCenter::Slot::toggle, HotKey::defaultHotKey()));
    }

    // Records into recorded, and also notes whether recording was still on and whether hot keys
    // were suspended when the callback ran.
    void start(std::optional<LocalKeyMonitor::WindowID> window = 7) {
        recorder.start(window, [this](const Keystroke& keystroke) {
            recorded.push_back(keystroke);
            stateAtRecord.emplace_back(recorder.isRecording.get(), center.isSuspended());
        });
    }
    // Presses a key in window 7 and returns whether the monitor swallowed it.
    bool press(std::uint16_t keyCode, std::uint64_t flags) {
        return monitor.press({keyCode, flags, std::nullopt, 7});
    }
};

TEST_F(KeystrokeRecorderTest, RecordsOneKeyWithLabelAndLayoutThenGivesTheHotKeysBack) {
    start();
    EXPECT_TRUE(recorder.isRecording.get());
    EXPECT_TRUE(center.isSuspended());
    // While recording, the toggle hot key is unregistered, so pressing it is recorded and does not
    // toggle.
    EXPECT_FALSE(registrar.isRegistered(49, 0x1800));

    // Caps lock is dropped from the recorded modifiers, leaving command alone. The label and the
    // layout ID come from the simulated layout.
    EXPECT_TRUE(press(12, KeystrokeFlags::command | KeystrokeFlags::capsLock)) << "swallowed";
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0], Keystroke(12, HotKey::command, "Q", "com.apple.keylayout.US"));
    // By the time the callback runs, recording has ended and hot keys are active again.
    EXPECT_EQ(stateAtRecord[0], std::make_pair(false, false));
    EXPECT_TRUE(registrar.isRegistered(49, 0x1800));
    EXPECT_FALSE(recorder.hasMonitor());
    EXPECT_FALSE(recorder.hasResignObserver());

    // After one key the monitor is gone, so the next press passes through.
    EXPECT_FALSE(press(13, KeystrokeFlags::command)) << "one start records one key";
    EXPECT_EQ(recorded.size(), 1u);
}

TEST_F(KeystrokeRecorderTest, EscapeAloneCancelsButEscapeWithAModifierRecords) {
    start();
    // Escape with no modifiers is swallowed and ends recording without a callback.
    EXPECT_TRUE(press(53, 0));
    EXPECT_TRUE(recorded.empty());
    EXPECT_FALSE(recorder.isRecording.get());
    EXPECT_FALSE(center.isSuspended());

    // With no current layout, the recording carries no layout ID.
    layout.setCurrentLayoutID(std::nullopt);
    start();
    press(53, KeystrokeFlags::shift);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].keyCode(), 53);
    EXPECT_EQ(recorded[0].modifiers(), HotKey::shift);
    EXPECT_FALSE(recorded[0].layoutID());
}

TEST_F(KeystrokeRecorderTest, RestartingOrLosingTheWindowEndsSilently) {
    int firstCalls = 0;
    // Starting again ends the first recording without calling its callback, and leaves one
    // monitor.
    recorder.start(7, [&](const Keystroke&) { ++firstCalls; });
    // With no window there is nothing to watch for losing focus, so no observer is added.
    start(std::nullopt);
    EXPECT_EQ(monitor.monitorCount(), 1u);
    EXPECT_EQ(monitor.observerCount(), 0u);
    press(0, KeystrokeFlags::command);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(recorded.size(), 1u);

    start(7);
    // The window losing key status ends recording, resumes hot keys and removes the monitor, again
    // without a callback.
    monitor.resignKey(7);
    EXPECT_FALSE(recorder.isRecording.get());
    EXPECT_FALSE(center.isSuspended());
    EXPECT_EQ(monitor.monitorCount(), 0u);
    EXPECT_FALSE(press(0, KeystrokeFlags::command)) << "keys pass on once idle";

    // stop on an idle recorder leaves the hot key state as it is.
    recorder.stop();  // idle: changes nothing
    EXPECT_FALSE(center.isSuspended());
}

TEST_F(KeystrokeRecorderTest, GoingAwayWhileRecordingGivesTheHotKeysBack) {
    int calls = 0;
    auto own = std::make_unique<KeystrokeRecorder>(monitor, center, layout);
    own->start(7, [&](const Keystroke&) { ++calls; });
    ASSERT_TRUE(center.isSuspended());
    // Destroying the recorder mid-recording undoes the suspension and removes its monitor and
    // observer.
    own.reset();
    EXPECT_FALSE(center.isSuspended());
    EXPECT_TRUE(registrar.isRegistered(49, 0x1800)) << "the strip's hot key works again";
    EXPECT_EQ(monitor.monitorCount(), 0u);
    EXPECT_EQ(monitor.observerCount(), 0u);
    EXPECT_FALSE(press(0, KeystrokeFlags::command));
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace vz
