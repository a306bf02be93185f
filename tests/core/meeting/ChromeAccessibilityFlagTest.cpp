/*
 * Tests ChromeAccessibilityFlag, a record whose gate, turnedOn, probed, fellBack and revert calls
 * each tell the caller which Step to perform next. gate takes the browser pid, whether a meeting
 * is present, the time and whether VoiceOver runs. It asks to turn the manual attribute on during
 * meetings until a write succeeds, and to revert what it set once meetings have been gone long
 * enough. After an unsupported manual write, probed asks for the enhanced fallback when pages stay
 * unreadable. revert, the idle timeout and a pid change all clear what the record set.
 */
#include "core/meeting/ChromeAccessibilityFlag.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

using Flag = ChromeAccessibilityFlag;
using FlagStep = Flag::Step;
using FlagMode = Flag::Mode;
constexpr std::int32_t chrome = 640;
constexpr double meetingTime = 1000;

// A record for `chrome` after a meeting at t0 and the given report of the manual write.
Flag turnedOn(std::optional<bool> previous, AXSetOutcome result) {
    Flag flag;
    EXPECT_EQ(flag.gate(chrome, true, meetingTime, false), FlagStep::turnOn());
    flag.turnedOn(previous, result);
    return flag;
}

TEST(ChromeAccessibilityFlag, TurnsOnForAMeetingAndAsksAgainUntilReported) {
    Flag flag;
    EXPECT_EQ(flag.gate(chrome, true, meetingTime, false), FlagStep::turnOn());
    EXPECT_EQ(flag.pid, chrome);
    EXPECT_EQ(flag.lastMeeting, meetingTime);
    EXPECT_EQ(flag.gate(chrome, true, meetingTime + 2, false), FlagStep::turnOn());
    // A failed write leaves isOn false, so the next gate during a meeting asks to turn on again.
    flag.turnedOn(false, AXSetOutcome::failed);
    EXPECT_FALSE(flag.isOn);
    EXPECT_EQ(flag.gate(chrome, true, meetingTime + 4, false), FlagStep::turnOn())
        << "a failed write is retried";
    EXPECT_EQ(flag.gate(chrome, false, meetingTime + 100, false), FlagStep::none())
        << "never on: nothing to undo";
}

TEST(ChromeAccessibilityFlag, RevertsWhatItTurnedOnAMinuteAfterTheLastMeeting) {
    struct Case {
        const char* name;
        std::optional<bool> previous;
        AXSetOutcome result;
        bool voiceOver;
        FlagStep idle;
    };
    // Revert only what was known to be off before and only while VoiceOver is not running; a value
    // that was on already or unreadable is left alone.
    const Case cases[] = {
        {"turned on by us", false, AXSetOutcome::success, false,
         FlagStep::revert({FlagMode::manual})},
        {"while VoiceOver runs", false, AXSetOutcome::success, true, FlagStep::none()},
        {"on already", true, AXSetOutcome::success, false, FlagStep::none()},
        {"unreadable before", std::nullopt, AXSetOutcome::success, false, FlagStep::none()},
    };
    for (const auto& c : cases) {
        Flag flag = turnedOn(c.previous, c.result);
        EXPECT_TRUE(flag.isOn) << c.name;
        EXPECT_EQ(flag.gate(chrome, true, meetingTime + 10, c.voiceOver), FlagStep::none())
            << c.name;
        // The gate at +10 moved the last meeting to 1010. Reverting comes 60 s later, so 1069 (59
        // s) gives nothing and 1070 reverts.
        EXPECT_EQ(flag.gate(chrome, false, meetingTime + 69, c.voiceOver), FlagStep::none())
            << c.name;
        EXPECT_EQ(flag.gate(chrome, false, meetingTime + 70, c.voiceOver), c.idle) << c.name;
        Flag fresh;
        fresh.pid = chrome;
        // Whether or not a revert was asked, the idle gate resets the record to its defaults but
        // keeps the pid.
        EXPECT_EQ(flag, fresh) << c.name << ": reset, pid kept";
    }
}

TEST(ChromeAccessibilityFlag, FallsBackToTheEnhancedAttributeWhenPagesStayUnreadable) {
    // Even an unsupported write records manual as set by us and marks it unsupported.
    Flag flag = turnedOn(false, AXSetOutcome::unsupported);
    EXPECT_TRUE(flag.manualUnsupported);
    EXPECT_EQ(flag.setByUs, std::vector<FlagMode>{FlagMode::manual});
    // The first unreadable probe is tolerated, and the second asks for the fallback.
    EXPECT_EQ(flag.probed(false), FlagStep::none());
    EXPECT_EQ(flag.probed(false), FlagStep::fallback());
    EXPECT_EQ(flag.probed(false), FlagStep::fallback()) << "asked until the fallback is reported";
    flag.fellBack(false, AXSetOutcome::success);
    EXPECT_FALSE(flag.manualUnsupported);
    EXPECT_EQ(flag.probed(false), FlagStep::none());
    // Here the last meeting is at 1000, so 1060 is exactly 60 s later. Both modes revert, manual
    // first.
    EXPECT_EQ(flag.gate(chrome, false, meetingTime + 60, false),
              FlagStep::revert({FlagMode::manual, FlagMode::enhanced}));

    // A web area seen while unsure settles it: no fallback is ever asked for.
    Flag settled = turnedOn(false, AXSetOutcome::unsupported);
    EXPECT_EQ(settled.probed(false), FlagStep::none());
    // Once a web area has been seen, later unreadable probes never ask for the fallback.
    EXPECT_EQ(settled.probed(true), FlagStep::none());
    EXPECT_EQ(settled.probed(false), FlagStep::none());
    EXPECT_EQ(settled.probed(false), FlagStep::none());

    // A manual write that worked needs no fallback, whatever the probes find.
    Flag plain = turnedOn(false, AXSetOutcome::success);
    EXPECT_EQ(plain.probed(false), FlagStep::none());
    EXPECT_EQ(plain.probed(false), FlagStep::none());

    // A fallback write onto a value that was on already, or unreadable, is not ours to undo.
    Flag already = turnedOn(false, AXSetOutcome::unsupported);
    // The enhanced attribute was already on, so only manual stays listed.
    already.fellBack(true, AXSetOutcome::success);
    EXPECT_EQ(already.setByUs, std::vector<FlagMode>{FlagMode::manual});
}

TEST(ChromeAccessibilityFlag, AnotherProcessStartsAfreshAndRevertForgets) {
    Flag flag = turnedOn(false, AXSetOutcome::success);
    // A new pid resets the record to that pid and asks nothing for the old one.
    EXPECT_EQ(flag.gate(chrome + 1, false, meetingTime + 500, false), FlagStep::none())
        << "nothing is turned off for the former process";
    EXPECT_EQ(flag.pid, chrome + 1);
    EXPECT_TRUE(flag.setByUs.empty());

    Flag refused = turnedOn(false, AXSetOutcome::success);
    // revert hands back what was set and clears it, so a second call has nothing left.
    EXPECT_EQ(refused.revert(false), FlagStep::revert({FlagMode::manual}));
    EXPECT_FALSE(refused.isOn);
    EXPECT_EQ(refused.revert(false), FlagStep::none()) << "forgotten once reverted";
    Flag voiceOver = turnedOn(false, AXSetOutcome::success);
    // With VoiceOver running nothing is reverted, yet the record still forgets what it set.
    EXPECT_EQ(voiceOver.revert(true), FlagStep::none());
    EXPECT_TRUE(voiceOver.setByUs.empty());
}

}  // namespace
}  // namespace vz
