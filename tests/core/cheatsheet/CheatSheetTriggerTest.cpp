/*
 * Drives CheatSheetTrigger through timed tables of modifier, key, click and tick events, and
 * checks after each event both the output handle returns and the phase the trigger is left in.
 * play is the shared replay loop, and each gesture gets a fresh trigger, so no state leaks from
 * one table into the next. In hold mode Command alone schedules a show for one second later; in
 * double-tap mode two quick Command taps show on the second release; off answers nothing. The file
 * also checks sheetClosed, setMode and gestureStart, CheatSheet::abortsPendingOpen,
 * CheatSheetGate::allows and the conversion of raw event flags into CheatSheetModifiers.
 */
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
using TriggerMode = CheatSheetTriggerMode;

// Held-modifier sets passed to flags events; noKeys is the empty set and means every modifier is
// up, which is what ends or resets a gesture in the tables below.
constexpr Mods noKeys{};
constexpr Mods commandHeld{Mods::command};
constexpr Mods commandShiftHeld{Mods::command | Mods::shift};
constexpr Mods shiftHeld{Mods::shift};
constexpr Mods optionHeld{Mods::option};

// Short wrappers so each table reads as a timeline; the times only matter relative to other times
// in the same gesture, for example a press at 10.0 scheduling a show at 11.0.
CheatSheetEvent flags(Mods held, double at) {
    return CheatSheetEvent::flags(held, at);
}
CheatSheetEvent keyDown(double at) {
    return CheatSheetEvent::keyDown(at);
}
CheatSheetEvent click(double at) {
    return CheatSheetEvent::mouseDown(at);
}
CheatSheetEvent tick(double at) {
    return CheatSheetEvent::tick(at);
}

// One step of a gesture: the event, what the trigger answers and the phase it is left in.
struct GestureStep {
    CheatSheetEvent event;
    Out output;
    Phase phase;
};

// Feeds the steps in order to one trigger, checking handle's output and then the phase. EXPECT
// rather than ASSERT lets later steps run after a failure, and the gesture name and step index
// locate the failing row.
void play(CheatSheetTrigger& trigger, const std::vector<GestureStep>& steps, const char* gesture) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const GestureStep& step = steps[i];
        EXPECT_EQ(trigger.handle(step.event), step.output) << gesture << ", step " << i;
        EXPECT_EQ(trigger.phase(), step.phase) << gesture << ", step " << i;
    }
}

TEST(CheatSheetTrigger, HoldingCommandAloneForASecondShowsAndReleasingTellsTheOwner) {
    struct Gesture {
        const char* name;
        std::vector<GestureStep> steps;
    };
    // Command alone at 10.0 answers schedule(11.0). A tick before that repeats the same schedule,
    // a repeated Command-only flags event answers none, and the tick at 11.0 shows. Once the sheet
    // is shown, keys, clicks and added modifiers are ignored until Command goes up, which reports
    // commandReleased. Releasing Command into another modifier still reports, but leaves the phase
    // cancelled until every key is up.
    const Gesture gestures[] = {
        {"held a second",
         {{flags(commandHeld, 10.0), Out::schedule(11.0), Phase::holding(10.0)},
          {tick(10.6), Out::schedule(11.0), Phase::holding(10.0)},
          {flags(commandHeld, 10.8), Out::none(), Phase::holding(10.0)},
          {tick(11.0), Out::show(), Phase::shown()},
          {keyDown(11.5), Out::none(), Phase::shown()},
          {click(11.6), Out::none(), Phase::shown()},
          {flags(commandShiftHeld, 11.7), Out::none(), Phase::shown()},
          {flags(noKeys, 12.0), Out::commandReleased(), Phase::idle()}}},
        {"released with Option still down",
         {{flags(commandHeld, 1.0), Out::schedule(2.0), Phase::holding(1.0)},
          {tick(2.0), Out::show(), Phase::shown()},
          {flags(optionHeld, 2.5), Out::commandReleased(), Phase::cancelled()},
          {flags(noKeys, 2.6), Out::none(), Phase::idle()}}},
        {"released early",
         {{flags(commandHeld, 1.0), Out::schedule(2.0), Phase::holding(1.0)},
          {flags(noKeys, 1.5), Out::none(), Phase::idle()},
          {tick(2.0), Out::none(), Phase::idle()}}},
        {"a second modifier spoils the whole gesture",
         {{flags(commandHeld, 1.0), Out::schedule(2.0), Phase::holding(1.0)},
          {flags(commandShiftHeld, 1.2), Out::none(), Phase::cancelled()},
          {flags(commandHeld, 1.3), Out::none(), Phase::cancelled()},
          {tick(2.0), Out::none(), Phase::cancelled()},
          {flags(noKeys, 2.5), Out::none(), Phase::idle()},
          {flags(commandHeld, 3.0), Out::schedule(4.0), Phase::holding(3.0)}}},
        {"Command pressed with another modifier",
         {{flags(commandShiftHeld, 1.0), Out::none(), Phase::cancelled()},
          {flags(shiftHeld, 1.1), Out::none(), Phase::cancelled()}}},
        {"a key while holding",
         {{flags(commandHeld, 1.0), Out::schedule(2.0), Phase::holding(1.0)},
          {keyDown(1.4), Out::none(), Phase::cancelled()},
          {tick(2.0), Out::none(), Phase::cancelled()}}},
        {"a click while holding",
         {{flags(commandHeld, 1.0), Out::schedule(2.0), Phase::holding(1.0)},
          {click(1.4), Out::none(), Phase::cancelled()}}},
        {"keys, clicks and ticks while idle",
         {{keyDown(1.0), Out::none(), Phase::idle()},
          {click(1.1), Out::none(), Phase::idle()},
          {tick(1.2), Out::none(), Phase::idle()},
          {flags(noKeys, 1.3), Out::none(), Phase::idle()}}},
    };
    // Each gesture starts from idle in hold mode because its trigger is new.
    for (const auto& gesture : gestures) {
        CheatSheetTrigger trigger(TriggerMode::hold);
        play(trigger, gesture.steps, gesture.name);
    }
}

TEST(CheatSheetTrigger, AClosedSheetWaitsForEveryModifierToBeLetGo) {
    CheatSheetTrigger trigger(TriggerMode::hold);
    trigger.handle(flags(commandHeld, 1.0));
    // ASSERT because the checks below are only meaningful once the sheet is shown.
    ASSERT_EQ(trigger.handle(tick(2.0)), Out::show());
    EXPECT_TRUE(trigger.isHoldingOpen());
    // Closing a shown sheet moves it to cancelled, so the Command key still down cannot reopen it.
    // A tick and a repeated Command press answer none, and only after every key is up at 5.2 does
    // a new press at 5.3 schedule 6.3.
    trigger.sheetClosed();
    EXPECT_EQ(trigger.phase(), Phase::cancelled());
    EXPECT_FALSE(trigger.isHoldingOpen());
    EXPECT_EQ(trigger.handle(tick(5.0)), Out::none());
    EXPECT_EQ(trigger.handle(flags(commandHeld, 5.1)), Out::none());
    EXPECT_EQ(trigger.handle(flags(noKeys, 5.2)), Out::none());
    EXPECT_EQ(trigger.handle(flags(commandHeld, 5.3)), Out::schedule(6.3));

    // Other phases are left alone.
    trigger.sheetClosed();
    EXPECT_EQ(trigger.phase(), Phase::holding(5.3));
}

TEST(CheatSheetTrigger, TwoQuickTapsShowOnTheSecondRelease) {
    struct Gesture {
        const char* name;
        std::vector<GestureStep> steps;
    };
    // A press released at 10.1 counts as a tap, while one released at 10.4 returns to idle without
    // a show. A second release at 10.55 still shows, but one at 10.56 does not. A key between the
    // taps goes straight to idle because nothing is held; a key or click during a press goes to
    // cancelled until the keys are up. A lone non-Command modifier cancels at once.
    const Gesture gestures[] = {
        {"the second release exactly at the window",
         {{flags(commandHeld, 10.0), Out::none(), Phase::firstDown(10.0)},
          {flags(noKeys, 10.1), Out::none(), Phase::firstUp(10.1)},
          {flags(commandHeld, 10.2), Out::none(), Phase::secondDown(10.2)},
          {flags(noKeys, 10.55), Out::show(), Phase::idle()}}},
        {"the second release late",
         {{flags(commandHeld, 10.0), Out::none(), Phase::firstDown(10.0)},
          {flags(noKeys, 10.1), Out::none(), Phase::firstUp(10.1)},
          {flags(commandHeld, 10.2), Out::none(), Phase::secondDown(10.2)},
          {flags(noKeys, 10.56), Out::none(), Phase::idle()}}},
        {"the first press held too long",
         {{flags(commandHeld, 10.0), Out::none(), Phase::firstDown(10.0)},
          {tick(10.2), Out::none(), Phase::firstDown(10.0)},
          {flags(noKeys, 10.4), Out::none(), Phase::idle()}}},
        {"a second press too late starts over",
         {{flags(commandHeld, 10.0), Out::none(), Phase::firstDown(10.0)},
          {flags(noKeys, 10.1), Out::none(), Phase::firstUp(10.1)},
          {flags(noKeys, 10.2), Out::none(), Phase::firstUp(10.1)},
          {flags(commandHeld, 10.5), Out::none(), Phase::firstDown(10.5)},
          {flags(noKeys, 10.6), Out::none(), Phase::firstUp(10.6)},
          {flags(commandHeld, 10.7), Out::none(), Phase::secondDown(10.7)},
          {flags(noKeys, 10.8), Out::show(), Phase::idle()}}},
        {"a key between the taps",
         {{flags(commandHeld, 10.0), Out::none(), Phase::firstDown(10.0)},
          {flags(noKeys, 10.1), Out::none(), Phase::firstUp(10.1)},
          {keyDown(10.15), Out::none(), Phase::idle()}}},
        {"a key during the first press",
         {{flags(commandHeld, 10.0), Out::none(), Phase::firstDown(10.0)},
          {keyDown(10.05), Out::none(), Phase::cancelled()},
          {flags(noKeys, 10.1), Out::none(), Phase::idle()}}},
        {"a click during the second press",
         {{flags(commandHeld, 10.0), Out::none(), Phase::firstDown(10.0)},
          {flags(noKeys, 10.1), Out::none(), Phase::firstUp(10.1)},
          {flags(commandHeld, 10.2), Out::none(), Phase::secondDown(10.2)},
          {click(10.25), Out::none(), Phase::cancelled()},
          {flags(noKeys, 10.3), Out::none(), Phase::idle()}}},
        {"another modifier joins",
         {{flags(commandHeld, 10.0), Out::none(), Phase::firstDown(10.0)},
          {flags(commandShiftHeld, 10.05), Out::none(), Phase::cancelled()},
          {flags(commandHeld, 10.1), Out::none(), Phase::cancelled()}}},
        {"Shift tapped twice",
         {{flags(shiftHeld, 10.0), Out::none(), Phase::cancelled()},
          {flags(noKeys, 10.1), Out::none(), Phase::idle()},
          {flags(shiftHeld, 10.2), Out::none(), Phase::cancelled()}}},
    };
    // Every table is replayed on a new trigger in doubleTap mode.
    for (const auto& gesture : gestures) {
        CheatSheetTrigger trigger(TriggerMode::doubleTap);
        play(trigger, gesture.steps, gesture.name);
    }
}

TEST(CheatSheetTrigger, TheGestureStartsAtItsFirstPressAndSurvivesAModeSwitch) {
    CheatSheetTrigger trigger(TriggerMode::doubleTap);
    // No press has happened yet, so there is no start.
    EXPECT_EQ(trigger.gestureStart(), std::nullopt);
    trigger.handle(flags(commandHeld, 10.0));
    trigger.handle(flags(noKeys, 10.1));
    trigger.handle(flags(commandHeld, 10.2));
    EXPECT_EQ(trigger.gestureStart(), 10.0) << "the second press keeps the first's start";

    trigger.setMode(TriggerMode::doubleTap);
    EXPECT_EQ(trigger.phase(), Phase::secondDown(10.2)) << "the same mode changes nothing";
    // Switching to another mode drops the gesture in progress to idle but keeps gestureStart; only
    // a new first press, as at 20.0, replaces it.
    trigger.setMode(TriggerMode::hold);
    EXPECT_EQ(trigger.phase(), Phase::idle());
    EXPECT_EQ(trigger.gestureStart(), 10.0);

    trigger.handle(flags(commandHeld, 20.0));
    EXPECT_EQ(trigger.gestureStart(), 20.0);
    // Leaving hold mode while holding also resets the phase to idle.
    trigger.setMode(TriggerMode::doubleTap);
    EXPECT_EQ(trigger.phase(), Phase::idle());
}

TEST(CheatSheetTrigger, OffAnswersNothing) {
    CheatSheetTrigger trigger(TriggerMode::off);
    // The events make a full hold, including the tick that would show in hold mode, followed by a
    // full double tap; in off mode every one of them answers none and stays idle.
    for (const auto& event : {flags(commandHeld, 1.0), tick(2.0), flags(noKeys, 2.1), keyDown(2.2),
                              flags(commandHeld, 2.3), flags(noKeys, 2.4), flags(commandHeld, 2.5),
                              flags(noKeys, 2.6)}) {
        EXPECT_EQ(trigger.handle(event), Out::none());
        EXPECT_EQ(trigger.phase(), Phase::idle());
    }
}

TEST(CheatSheetTrigger, OnlyKeysAndClicksAbortAPendingOpening) {
    // Keys and clicks abort an opening that is scheduled but not yet shown. Modifier changes and
    // ticks do not, not even the noKeys release, which the trigger handles itself.
    EXPECT_TRUE(CheatSheet::abortsPendingOpen(keyDown(1)));
    EXPECT_TRUE(CheatSheet::abortsPendingOpen(click(1)));
    EXPECT_FALSE(CheatSheet::abortsPendingOpen(flags(noKeys, 1)));
    EXPECT_FALSE(CheatSheet::abortsPendingOpen(tick(1)));
}

TEST(CheatSheetGate, OpensOnlyWithTheGesturesModifiersAndNoOtherInputDuringIt) {
    struct Case {
        const char* name;
        CheatSheetGate gate;
        TriggerMode mode;
        double length;
        bool allows;
    };
    // The gate fields are, in order: the modifiers held now, a mouse-button value where 1 and 4
    // both refuse, whether secure input is on, and a time that must be at least the gesture
    // length. With length 0.95, values 0.95 and 0.96 pass and 0.5 fails, and a negative length is
    // treated as zero. Hold needs Command alone still down; double tap needs every key up.
    const Case cases[] = {
        {"hold, Command alone", {commandHeld, 0, false, 0.96}, TriggerMode::hold, 0.95, true},
        {"hold, other input during it",
         {commandHeld, 0, false, 0.5},
         TriggerMode::hold,
         0.95,
         false},
        {"hold, input just before it",
         {commandHeld, 0, false, 0.95},
         TriggerMode::hold,
         0.95,
         true},
        {"hold, Command with Shift",
         {commandShiftHeld, 0, false, 5},
         TriggerMode::hold,
         0.95,
         false},
        {"hold, Command already let go", {noKeys, 0, false, 5}, TriggerMode::hold, 0.95, false},
        {"double tap, all let go", {noKeys, 0, false, 5}, TriggerMode::doubleTap, 0.4, true},
        {"double tap, Command still down",
         {commandHeld, 0, false, 5},
         TriggerMode::doubleTap,
         0.4,
         false},
        {"a mouse button held", {commandHeld, 1, false, 5}, TriggerMode::hold, 0.95, false},
        {"another mouse button held", {noKeys, 4, false, 5}, TriggerMode::doubleTap, 0.4, false},
        {"secure input on", {commandHeld, 0, true, 5}, TriggerMode::hold, 0.95, false},
        {"a negative length counts as none",
         {commandHeld, 0, false, 0},
         TriggerMode::hold,
         -0.05,
         true},
        {"off", {commandHeld, 0, false, 5}, TriggerMode::off, 0.95, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.gate.allows(c.mode, c.length), c.allows) << c.name;
    }
}

TEST(CheatSheetModifiers, EventFlagsBecomeTheSetWithoutLocks) {
    EXPECT_EQ(CheatSheetModifiers::fromEventFlags(0x100000), commandHeld);
    // Several bits combine into one set; comparing against a raw Mods value checks the whole set
    // rather than a single member.
    EXPECT_EQ(
        CheatSheetModifiers::fromEventFlags(0x100000 | 0x20000 | 0x80000 | 0x40000 | 0x800000),
        Mods(31));
    // Caps Lock (0x10000), the keypad (0x200000) and help (0x400000) flags have no member.
    EXPECT_EQ(CheatSheetModifiers::fromEventFlags(0x10000 | 0x200000 | 0x400000), noKeys);
}

}  // namespace
}  // namespace vz
