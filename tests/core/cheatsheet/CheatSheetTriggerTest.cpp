#include "core/cheatsheet/CheatSheetTrigger.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/cheatsheet/CheatSheet.hpp"
#include "core/cheatsheet/CheatSheetGate.hpp"

namespace vz {
namespace {

using Phase = CheatSheetTrigger::Phase;
using Out = CheatSheetOutput;
using Mods = CheatSheetModifiers;
using Mode = CheatSheetTriggerMode;

constexpr Mods none{};
constexpr Mods command{Mods::command};
constexpr Mods commandShift{Mods::command | Mods::shift};
constexpr Mods shift{Mods::shift};
constexpr Mods option{Mods::option};

CheatSheetEvent flags(Mods held, double at) {
    return CheatSheetEvent::flags(held, at);
}
CheatSheetEvent key(double at) {
    return CheatSheetEvent::keyDown(at);
}
CheatSheetEvent click(double at) {
    return CheatSheetEvent::mouseDown(at);
}
CheatSheetEvent tick(double at) {
    return CheatSheetEvent::tick(at);
}

// One step of a gesture: the event, what the trigger answers and the phase it is left in.
struct Step {
    CheatSheetEvent event;
    Out output;
    Phase phase;
};

void play(CheatSheetTrigger& trigger, const std::vector<Step>& steps, const char* gesture) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        EXPECT_EQ(trigger.handle(step.event), step.output) << gesture << ", step " << i;
        EXPECT_EQ(trigger.phase(), step.phase) << gesture << ", step " << i;
    }
}

TEST(CheatSheetTrigger, HoldingCommandAloneForASecondShowsAndReleasingTellsTheOwner) {
    struct Gesture {
        const char* name;
        std::vector<Step> steps;
    };
    const Gesture gestures[] = {
        {"held a second",
         {{flags(command, 10.0), Out::schedule(11.0), Phase::holding(10.0)},
          {tick(10.6), Out::schedule(11.0), Phase::holding(10.0)},
          {flags(command, 10.8), Out::none(), Phase::holding(10.0)},
          {tick(11.0), Out::show(), Phase::shown()},
          {key(11.5), Out::none(), Phase::shown()},
          {click(11.6), Out::none(), Phase::shown()},
          {flags(commandShift, 11.7), Out::none(), Phase::shown()},
          {flags(none, 12.0), Out::commandReleased(), Phase::idle()}}},
        {"released with Option still down",
         {{flags(command, 1.0), Out::schedule(2.0), Phase::holding(1.0)},
          {tick(2.0), Out::show(), Phase::shown()},
          {flags(option, 2.5), Out::commandReleased(), Phase::cancelled()},
          {flags(none, 2.6), Out::none(), Phase::idle()}}},
        {"released early",
         {{flags(command, 1.0), Out::schedule(2.0), Phase::holding(1.0)},
          {flags(none, 1.5), Out::none(), Phase::idle()},
          {tick(2.0), Out::none(), Phase::idle()}}},
        {"a second modifier spoils the whole gesture",
         {{flags(command, 1.0), Out::schedule(2.0), Phase::holding(1.0)},
          {flags(commandShift, 1.2), Out::none(), Phase::cancelled()},
          {flags(command, 1.3), Out::none(), Phase::cancelled()},
          {tick(2.0), Out::none(), Phase::cancelled()},
          {flags(none, 2.5), Out::none(), Phase::idle()},
          {flags(command, 3.0), Out::schedule(4.0), Phase::holding(3.0)}}},
        {"Command pressed with another modifier",
         {{flags(commandShift, 1.0), Out::none(), Phase::cancelled()},
          {flags(shift, 1.1), Out::none(), Phase::cancelled()}}},
        {"a key while holding",
         {{flags(command, 1.0), Out::schedule(2.0), Phase::holding(1.0)},
          {key(1.4), Out::none(), Phase::cancelled()},
          {tick(2.0), Out::none(), Phase::cancelled()}}},
        {"a click while holding",
         {{flags(command, 1.0), Out::schedule(2.0), Phase::holding(1.0)},
          {click(1.4), Out::none(), Phase::cancelled()}}},
        {"keys, clicks and ticks while idle",
         {{key(1.0), Out::none(), Phase::idle()},
          {click(1.1), Out::none(), Phase::idle()},
          {tick(1.2), Out::none(), Phase::idle()},
          {flags(none, 1.3), Out::none(), Phase::idle()}}},
    };
    for (const auto& gesture : gestures) {
        CheatSheetTrigger trigger(Mode::hold);
        play(trigger, gesture.steps, gesture.name);
    }
}

TEST(CheatSheetTrigger, AClosedSheetWaitsForEveryModifierToBeLetGo) {
    CheatSheetTrigger trigger(Mode::hold);
    trigger.handle(flags(command, 1.0));
    ASSERT_EQ(trigger.handle(tick(2.0)), Out::show());
    EXPECT_TRUE(trigger.isHoldingOpen());
    trigger.sheetClosed();
    EXPECT_EQ(trigger.phase(), Phase::cancelled());
    EXPECT_FALSE(trigger.isHoldingOpen());
    EXPECT_EQ(trigger.handle(tick(5.0)), Out::none());
    EXPECT_EQ(trigger.handle(flags(command, 5.1)), Out::none());
    EXPECT_EQ(trigger.handle(flags(none, 5.2)), Out::none());
    EXPECT_EQ(trigger.handle(flags(command, 5.3)), Out::schedule(6.3));

    // Other phases are left alone.
    trigger.sheetClosed();
    EXPECT_EQ(trigger.phase(), Phase::holding(5.3));
}

TEST(CheatSheetTrigger, TwoQuickTapsShowOnTheSecondRelease) {
    struct Gesture {
        const char* name;
        std::vector<Step> steps;
    };
    const Gesture gestures[] = {
        {"the second release exactly at the window",
         {{flags(command, 10.0), Out::none(), Phase::firstDown(10.0)},
          {flags(none, 10.1), Out::none(), Phase::firstUp(10.1)},
          {flags(command, 10.2), Out::none(), Phase::secondDown(10.2)},
          {flags(none, 10.55), Out::show(), Phase::idle()}}},
        {"the second release late",
         {{flags(command, 10.0), Out::none(), Phase::firstDown(10.0)},
          {flags(none, 10.1), Out::none(), Phase::firstUp(10.1)},
          {flags(command, 10.2), Out::none(), Phase::secondDown(10.2)},
          {flags(none, 10.56), Out::none(), Phase::idle()}}},
        {"the first press held too long",
         {{flags(command, 10.0), Out::none(), Phase::firstDown(10.0)},
          {tick(10.2), Out::none(), Phase::firstDown(10.0)},
          {flags(none, 10.4), Out::none(), Phase::idle()}}},
        {"a second press too late starts over",
         {{flags(command, 10.0), Out::none(), Phase::firstDown(10.0)},
          {flags(none, 10.1), Out::none(), Phase::firstUp(10.1)},
          {flags(none, 10.2), Out::none(), Phase::firstUp(10.1)},
          {flags(command, 10.5), Out::none(), Phase::firstDown(10.5)},
          {flags(none, 10.6), Out::none(), Phase::firstUp(10.6)},
          {flags(command, 10.7), Out::none(), Phase::secondDown(10.7)},
          {flags(none, 10.8), Out::show(), Phase::idle()}}},
        {"a key between the taps",
         {{flags(command, 10.0), Out::none(), Phase::firstDown(10.0)},
          {flags(none, 10.1), Out::none(), Phase::firstUp(10.1)},
          {key(10.15), Out::none(), Phase::idle()}}},
        {"a key during the first press",
         {{flags(command, 10.0), Out::none(), Phase::firstDown(10.0)},
          {key(10.05), Out::none(), Phase::cancelled()},
          {flags(none, 10.1), Out::none(), Phase::idle()}}},
        {"a click during the second press",
         {{flags(command, 10.0), Out::none(), Phase::firstDown(10.0)},
          {flags(none, 10.1), Out::none(), Phase::firstUp(10.1)},
          {flags(command, 10.2), Out::none(), Phase::secondDown(10.2)},
          {click(10.25), Out::none(), Phase::cancelled()},
          {flags(none, 10.3), Out::none(), Phase::idle()}}},
        {"another modifier joins",
         {{flags(command, 10.0), Out::none(), Phase::firstDown(10.0)},
          {flags(commandShift, 10.05), Out::none(), Phase::cancelled()},
          {flags(command, 10.1), Out::none(), Phase::cancelled()}}},
        {"Shift tapped twice",
         {{flags(shift, 10.0), Out::none(), Phase::cancelled()},
          {flags(none, 10.1), Out::none(), Phase::idle()},
          {flags(shift, 10.2), Out::none(), Phase::cancelled()}}},
    };
    for (const auto& gesture : gestures) {
        CheatSheetTrigger trigger(Mode::doubleTap);
        play(trigger, gesture.steps, gesture.name);
    }
}

TEST(CheatSheetTrigger, TheGestureStartsAtItsFirstPressAndSurvivesAModeSwitch) {
    CheatSheetTrigger trigger(Mode::doubleTap);
    EXPECT_EQ(trigger.gestureStart(), std::nullopt);
    trigger.handle(flags(command, 10.0));
    trigger.handle(flags(none, 10.1));
    trigger.handle(flags(command, 10.2));
    EXPECT_EQ(trigger.gestureStart(), 10.0) << "the second press keeps the first's start";

    trigger.setMode(Mode::doubleTap);
    EXPECT_EQ(trigger.phase(), Phase::secondDown(10.2)) << "the same mode changes nothing";
    trigger.setMode(Mode::hold);
    EXPECT_EQ(trigger.phase(), Phase::idle());
    EXPECT_EQ(trigger.gestureStart(), 10.0);

    trigger.handle(flags(command, 20.0));
    EXPECT_EQ(trigger.gestureStart(), 20.0);
    trigger.setMode(Mode::doubleTap);
    EXPECT_EQ(trigger.phase(), Phase::idle());
}

TEST(CheatSheetTrigger, OffAnswersNothing) {
    CheatSheetTrigger trigger(Mode::off);
    for (const auto& event :
         {flags(command, 1.0), tick(2.0), flags(none, 2.1), key(2.2), flags(command, 2.3),
          flags(none, 2.4), flags(command, 2.5), flags(none, 2.6)}) {
        EXPECT_EQ(trigger.handle(event), Out::none());
        EXPECT_EQ(trigger.phase(), Phase::idle());
    }
}

TEST(CheatSheetTrigger, OnlyKeysAndClicksAbortAPendingOpening) {
    EXPECT_TRUE(CheatSheet::abortsPendingOpen(key(1)));
    EXPECT_TRUE(CheatSheet::abortsPendingOpen(click(1)));
    EXPECT_FALSE(CheatSheet::abortsPendingOpen(flags(none, 1)));
    EXPECT_FALSE(CheatSheet::abortsPendingOpen(tick(1)));
}

TEST(CheatSheetGate, OpensOnlyWithTheGesturesModifiersAndNoOtherInputDuringIt) {
    struct Case {
        const char* name;
        CheatSheetGate gate;
        Mode mode;
        double length;
        bool allows;
    };
    const Case cases[] = {
        {"hold, Command alone", {command, 0, false, 0.96}, Mode::hold, 0.95, true},
        {"hold, other input during it", {command, 0, false, 0.5}, Mode::hold, 0.95, false},
        {"hold, input just before it", {command, 0, false, 0.95}, Mode::hold, 0.95, true},
        {"hold, Command with Shift", {commandShift, 0, false, 5}, Mode::hold, 0.95, false},
        {"hold, Command already let go", {none, 0, false, 5}, Mode::hold, 0.95, false},
        {"double tap, all let go", {none, 0, false, 5}, Mode::doubleTap, 0.4, true},
        {"double tap, Command still down", {command, 0, false, 5}, Mode::doubleTap, 0.4, false},
        {"a mouse button held", {command, 1, false, 5}, Mode::hold, 0.95, false},
        {"another mouse button held", {none, 4, false, 5}, Mode::doubleTap, 0.4, false},
        {"secure input on", {command, 0, true, 5}, Mode::hold, 0.95, false},
        {"a negative length counts as none", {command, 0, false, 0}, Mode::hold, -0.05, true},
        {"off", {command, 0, false, 5}, Mode::off, 0.95, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.gate.allows(c.mode, c.length), c.allows) << c.name;
    }
}

TEST(CheatSheetModifiers, EventFlagsBecomeTheSetWithoutLocks) {
    EXPECT_EQ(CheatSheetModifiers::fromEventFlags(0x100000), command);
    EXPECT_EQ(
        CheatSheetModifiers::fromEventFlags(0x100000 | 0x20000 | 0x80000 | 0x40000 | 0x800000),
        Mods(31));
    // Caps Lock (0x10000), the keypad (0x200000) and help (0x400000) flags have no member.
    EXPECT_EQ(CheatSheetModifiers::fromEventFlags(0x10000 | 0x200000 | 0x400000), none);
}

}  // namespace
}  // namespace vz
