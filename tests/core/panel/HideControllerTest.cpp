/*
 * Tests the rules that hide the open strip. `HideTiming` clamps the leave and idle delays, and it
 * decides whether a press closes the strip by its menu titles. `HideController` keeps the open
 * mode (hover or hotKey), the last use, the time the pointer left, and whether it was busy.
 * `handle` answers each event with a hide `Reason` or nothing, while `tick` runs the countdowns
 * from the times it is given. `Busy` flags split into hard ones, which block every hide, and soft
 * ones, which block only some. `KeepZone` is the area where the pointer counts as inside.
 */
#include "core/panel/HideController.hpp"

#include <gtest/gtest.h>

#include "core/base/ManualLoop.hpp"
#include "core/panel/KeepZone.hpp"

namespace vz {
namespace {

using Mode = HideController::Mode;
using Event = HideController::Event;
using Busy = HideController::Busy;
using Reason = HideController::Reason;

// No flag set.
const Busy none;
// Two flags outside the hard set.
const Busy soft = Busy::pressInFlight | Busy::undoToast;  // busy, but nothing hard
// A single hard flag.
const Busy hardOnly = Busy::search;

TEST(HideTiming, ClampsToItsRangesWithDefaultsForNonFiniteValues) {
    // A leave delay of 0.1 rises to the 0.3 floor, and an idle time of 30 drops to the 10 ceiling.
    EXPECT_EQ(HideTiming(0.1, 30), (HideTiming(0.3, 10)));
    EXPECT_EQ(HideTiming(0.1, 30).leaveDelay, 0.3);
    EXPECT_EQ(HideTiming(0.1, 30).hotKeyIdle, 10);
    // Infinity and NaN both fall back to the defaults of 0.6 and 4, rather than to a range end.
    const HideTiming odd(std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(odd.leaveDelay, 0.6);
    EXPECT_EQ(odd.hotKeyIdle, 4);
    EXPECT_EQ(HideTiming(0.3, 2), (HideTiming{0.3, 2}));
    EXPECT_EQ(HideTiming(1.5, 10).leaveDelay, 1.5);
    EXPECT_EQ(HideTiming(1.5, 10).hotKeyIdle, 10);
    EXPECT_EQ(HideTiming::defaultTiming(), HideTiming(0.6, 4));
    // The fallback applies only to values that are not finite; -1 is clamped to the floor of 0.3.
    EXPECT_EQ(HideTiming::clamp(-1, HideTiming::leaveDelayRange, 9), 0.3);
}

TEST(HideTiming, ClosesAfterPressWhenATitleEndsInAnEllipsis) {
    // Any title in the list may carry the ellipsis, whether "…" or "...". Trailing spaces, tabs
    // and Unicode space separators are trimmed first, but line breaks are not.
    EXPECT_TRUE(HideTiming::closesAfterPress({"Export…", "File", "Export…"}));
    EXPECT_TRUE(HideTiming::closesAfterPress({"Print", "File", "Print…"}));
    EXPECT_TRUE(HideTiming::closesAfterPress({"Save As...  \t", "File"}));
    EXPECT_TRUE(HideTiming::closesAfterPress({"Open…\u00A0"}));  // a Unicode space separator
    EXPECT_FALSE(HideTiming::closesAfterPress({"Open…\n"}));     // line breaks are not trimmed
    EXPECT_FALSE(HideTiming::closesAfterPress({"Wait… then go", "Edit"}));
    EXPECT_FALSE(HideTiming::closesAfterPress({"Save", "File", "Save"}));
    EXPECT_FALSE(HideTiming::closesAfterPress({}));
}

// One row of the hide rules: an open strip in a mode gets an event while busy.
struct EventCase {
    Mode mode;
    Event event;
    Busy busy;
    std::optional<Reason> reason;
};

// Builds a readable test name. The events array is indexed by the raw event kind, so its order
// must match Event::Kind.
std::string name(const EventCase& c) {
    static const char* events[] = {"pressFinished", "escape",     "hotKey", "clickOutside",
                                   "appSwitched",   "fullScreen", "used"};
    std::string out = c.mode == Mode::hover ? "hover_" : "hotKey_";
    out += events[static_cast<int>(c.event.kind)];
    if (c.event.kind == Event::Kind::pressFinished) {
        out += c.event.opensWindow ? "OpensWindow" : "NoWindow";
    }
    // Any busy set other than none or soft is named hard.
    out += c.busy == none ? "_idle" : (c.busy == soft ? "_busy" : "_hard");
    return out;
}

class HideRules : public ::testing::TestWithParam<EventCase> {};

TEST_P(HideRules, AnswerAndState) {
    const auto& c = GetParam();
    HideController controller;
    // The tick outside at 101 sets outsideSince. The copy made next therefore has a running
    // countdown that an event must either keep or clear.
    controller.opened(c.mode, 100);
    controller.tick(101, false, none);  // starts the hover countdown
    const HideController before = controller;

    EXPECT_EQ(controller.handle(c.event, 102, c.busy), c.reason);

    // A hide clears the countdown and the busy memory.
    if (c.reason) {
        EXPECT_FALSE(controller.isOpen());
        EXPECT_EQ(controller.outsideSince, std::nullopt);
        EXPECT_FALSE(controller.wasBusy);
    } else if (c.event == Event::used() || c.event == Event::pressFinished(false)) {
        // Counts as use: the countdowns restart.
        EXPECT_EQ(controller.lastUse, 102);
        EXPECT_EQ(controller.outsideSince, std::nullopt);
        EXPECT_EQ(controller.mode, c.mode);
    } else {
        EXPECT_EQ(controller, before);  // an event that does nothing changes nothing
    }
}

// Covers every mode, event and busy class. Hard flags block every hide. Soft flags still allow
// escape, the hot key and full screen, but block a click outside, an app switch and a
// window-opening press.
std::vector<EventCase> eventTable() {
    const auto nothing = std::optional<Reason>();
    return {
        // Escape: only a hot-key strip, and not while something hard holds it.
        {Mode::hover, Event::escape(), none, nothing},
        {Mode::hover, Event::escape(), soft, nothing},
        {Mode::hover, Event::escape(), hardOnly, nothing},
        {Mode::hotKey, Event::escape(), none, Reason::escape},
        {Mode::hotKey, Event::escape(), soft, Reason::escape},
        {Mode::hotKey, Event::escape(), hardOnly, nothing},
        // The hot key and a full-screen app: either mode, unless something hard.
        {Mode::hover, Event::hotKey(), none, Reason::hotKey},
        {Mode::hover, Event::hotKey(), soft, Reason::hotKey},
        {Mode::hover, Event::hotKey(), hardOnly, nothing},
        {Mode::hotKey, Event::hotKey(), none, Reason::hotKey},
        {Mode::hotKey, Event::hotKey(), soft, Reason::hotKey},
        {Mode::hotKey, Event::hotKey(), hardOnly, nothing},
        {Mode::hover, Event::fullScreen(), none, Reason::fullScreen},
        {Mode::hover, Event::fullScreen(), soft, Reason::fullScreen},
        {Mode::hover, Event::fullScreen(), hardOnly, nothing},
        {Mode::hotKey, Event::fullScreen(), none, Reason::fullScreen},
        {Mode::hotKey, Event::fullScreen(), soft, Reason::fullScreen},
        {Mode::hotKey, Event::fullScreen(), hardOnly, nothing},
        // A command that opens a window: only when nothing at all is busy.
        {Mode::hover, Event::pressFinished(true), none, Reason::afterPress},
        {Mode::hover, Event::pressFinished(true), soft, nothing},
        {Mode::hover, Event::pressFinished(true), hardOnly, nothing},
        {Mode::hotKey, Event::pressFinished(true), none, Reason::afterPress},
        {Mode::hotKey, Event::pressFinished(true), soft, nothing},
        {Mode::hotKey, Event::pressFinished(true), hardOnly, nothing},
        // A click outside: a hot-key strip with nothing busy.
        {Mode::hover, Event::clickOutside(), none, nothing},
        {Mode::hover, Event::clickOutside(), soft, nothing},
        {Mode::hover, Event::clickOutside(), hardOnly, nothing},
        {Mode::hotKey, Event::clickOutside(), none, Reason::clickOutside},
        {Mode::hotKey, Event::clickOutside(), soft, nothing},
        {Mode::hotKey, Event::clickOutside(), hardOnly, nothing},
        // Another app: either mode with nothing busy.
        {Mode::hover, Event::appSwitched(), none, Reason::appSwitched},
        {Mode::hover, Event::appSwitched(), soft, nothing},
        {Mode::hover, Event::appSwitched(), hardOnly, nothing},
        {Mode::hotKey, Event::appSwitched(), none, Reason::appSwitched},
        {Mode::hotKey, Event::appSwitched(), soft, nothing},
        {Mode::hotKey, Event::appSwitched(), hardOnly, nothing},
        // Use never hides.
        {Mode::hover, Event::used(), none, nothing},
        {Mode::hover, Event::used(), soft, nothing},
        {Mode::hover, Event::used(), hardOnly, nothing},
        {Mode::hotKey, Event::used(), none, nothing},
        {Mode::hotKey, Event::used(), soft, nothing},
        {Mode::hotKey, Event::used(), hardOnly, nothing},
        {Mode::hover, Event::pressFinished(false), none, nothing},
        {Mode::hover, Event::pressFinished(false), soft, nothing},
        {Mode::hover, Event::pressFinished(false), hardOnly, nothing},
        {Mode::hotKey, Event::pressFinished(false), none, nothing},
        {Mode::hotKey, Event::pressFinished(false), soft, nothing},
        {Mode::hotKey, Event::pressFinished(false), hardOnly, nothing},
    };
}

// Names each row by mode, event and busy class.
INSTANTIATE_TEST_SUITE_P(Table, HideRules, ::testing::ValuesIn(eventTable()),
                         [](const auto& info) { return name(info.param); });

// Each hard flag on its own holds the strip against the hot key; each soft flag on its own does
// not.
TEST(HideController, EveryHardFlagHoldsAgainstTheHotKey) {
    for (Busy flag : {Busy::dragging, Busy::search, Busy::contextMenu, Busy::rearranging}) {
        HideController controller;
        controller.opened(Mode::hotKey, 0);
        EXPECT_EQ(controller.handle(Event::hotKey(), 1, flag), std::nullopt) << flag.rawValue;
    }
    for (Busy flag : {Busy::pressHeld, Busy::pressInFlight, Busy::expanded, Busy::editing,
                      Busy::undoToast, Busy::suggestion}) {
        HideController controller;
        controller.opened(Mode::hotKey, 0);
        EXPECT_EQ(controller.handle(Event::hotKey(), 1, flag), Reason::hotKey) << flag.rawValue;
    }
    // The hard set is exactly these four flags.
    EXPECT_EQ(Busy::hard, Busy::dragging | Busy::search | Busy::contextMenu | Busy::rearranging);
}

TEST(HideController, ClosedOrKeptVisibleNeverHides) {
    std::vector<Event> events;
    for (const auto& row : eventTable()) {
        events.push_back(row.event);
    }
    HideController closed;
    // Constructed to stay visible. Once opened, it ignores every event and tick, and asks for
    // neither clicks outside nor the escape key.
    HideController kept(true);
    kept.opened(Mode::hotKey, 0);
    for (const Event& event : events) {
        EXPECT_EQ(closed.handle(event, 50, none), std::nullopt);
        EXPECT_EQ(kept.handle(event, 50, none), std::nullopt);
    }
    // A tick at 1000 is far past every delay.
    EXPECT_EQ(closed.tick(1000, false, none), std::nullopt);
    EXPECT_EQ(kept.tick(1000, false, none), std::nullopt);
    EXPECT_TRUE(kept.isOpen());
    EXPECT_FALSE(kept.wantsClickOutside());
    EXPECT_FALSE(kept.wantsEscapeKey(none));
}

TEST(HideController, HoverCountdown) {
    HideController controller;
    controller.opened(Mode::hover, 0);
    // The first tick outside only starts the countdown, however long ago the pointer left.
    EXPECT_EQ(controller.tick(0, false, none), std::nullopt);
    // The countdown starts from that first tick's time.
    EXPECT_EQ(controller.outsideSince, 0);
    EXPECT_EQ(controller.tick(0.3, false, none), std::nullopt);
    // With the default 0.6 delay, a tick 0.5985 after leaving does not hide, but one at 0.5995
    // already does.
    EXPECT_EQ(controller.tick(0.5985, false, none), std::nullopt);
    EXPECT_EQ(controller.tick(0.5995, false, none), Reason::pointerLeft);
    EXPECT_FALSE(controller.isOpen());

    // Coming back into the zone clears the countdown.
    controller.opened(Mode::hover, 10);
    controller.tick(10, false, none);
    // Coming back inside at 10.4 clears the countdown, and the tick at 10.7 starts it again. At
    // 11.2 only 0.5 has passed; at 11.3 the full 0.6 has, and the strip hides.
    controller.tick(10.4, true, none);
    EXPECT_EQ(controller.outsideSince, std::nullopt);
    EXPECT_EQ(controller.tick(10.7, false, none), std::nullopt);
    EXPECT_EQ(controller.tick(11.2, false, none), std::nullopt);
    EXPECT_EQ(controller.tick(11.3, false, none), Reason::pointerLeft);
}

TEST(HideController, BusyStopsTheCountdownWhichThenStartsAgain) {
    HideController controller;
    controller.opened(Mode::hover, 0);
    controller.tick(0, false, none);
    // A busy tick clears the countdown and remembers that it was busy.
    EXPECT_EQ(controller.tick(0.5, false, Busy::search), std::nullopt);
    EXPECT_TRUE(controller.wasBusy);
    EXPECT_EQ(controller.outsideSince, std::nullopt);
    // Busy holds the strip open however long it lasts.
    EXPECT_EQ(controller.tick(5, false, Busy::search), std::nullopt);
    // The flag clears: the tick starts the countdown from zero.
    EXPECT_EQ(controller.tick(6, false, none), std::nullopt);
    EXPECT_FALSE(controller.wasBusy);
    EXPECT_EQ(controller.outsideSince, 6);
    // The countdown restarted at 6: 6.5 is too early, and 6.6 reaches 0.6.
    EXPECT_EQ(controller.tick(6.5, false, none), std::nullopt);
    EXPECT_EQ(controller.tick(6.6, false, none), Reason::pointerLeft);
}

TEST(HideController, HotKeyIdle) {
    HideController controller;
    controller.opened(Mode::hotKey, 0);
    // Resting in the keep zone is use: it never idles out.
    for (double t = 0; t < 30; t += 1) {
        EXPECT_EQ(controller.tick(t, true, none), std::nullopt);
    }
    EXPECT_EQ(controller.lastUse, 29);
    // Three seconds after the last use at 29 is under the default 4.
    EXPECT_EQ(controller.tick(32, false, none), std::nullopt);
    // Use at 32 restarts the idle count: 35.9 is 3.9 s later, and 36 reaches 4.
    controller.handle(Event::used(), 32, none);
    EXPECT_EQ(controller.tick(35.9, false, none), std::nullopt);
    EXPECT_EQ(controller.tick(36, false, none), Reason::idle);

    // From the opening, with a custom idle time.
    controller.timing = HideTiming(0.6, 2);
    controller.opened(Mode::hotKey, 100);
    EXPECT_EQ(controller.tick(101.5, false, none), std::nullopt);
    EXPECT_EQ(controller.tick(101.9995, false, none), Reason::idle);
}

TEST(HideController, ElapsedTimeThatIsNotANumberNeverCounts) {
    HideController controller;
    // An opening time that is not a number makes every elapsed time NaN, which never reaches a
    // delay.
    controller.opened(Mode::hotKey, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(controller.tick(1000, false, none), std::nullopt);
}

TEST(HideController, EscapeKeyAndClicksOutside) {
    HideController controller;
    controller.opened(Mode::hover, 0);
    // A hover strip takes neither the escape key nor clicks outside.
    EXPECT_FALSE(controller.wantsEscapeKey(none));
    EXPECT_FALSE(controller.wantsClickOutside());

    controller.opened(Mode::hotKey, 0);  // restarts the rules in the new mode
    EXPECT_TRUE(controller.wantsClickOutside());
    EXPECT_TRUE(controller.wantsEscapeKey(none));
    // While dragging, the key is still taken, yet the escape hides nothing. The context menu,
    // search and even editing each stop the key being taken at all.
    EXPECT_TRUE(controller.wantsEscapeKey(Busy::dragging));
    EXPECT_EQ(controller.handle(Event::escape(), 1, Busy::dragging), std::nullopt);
    EXPECT_FALSE(controller.wantsEscapeKey(Busy::contextMenu));
    EXPECT_FALSE(controller.wantsEscapeKey(Busy::search));
    EXPECT_FALSE(controller.wantsEscapeKey(Busy::editing));
    EXPECT_EQ(controller.handle(Event::escape(), 1, Busy::contextMenu), std::nullopt);

    // A finished window-opening command still in flight leaves the use time alone.
    EXPECT_EQ(controller.handle(Event::pressFinished(true), 3, Busy::pressInFlight), std::nullopt);
    EXPECT_EQ(controller.lastUse, 0);

    // Hiding closes the strip and stops taking clicks outside.
    controller.hidden();
    EXPECT_FALSE(controller.isOpen());
    EXPECT_FALSE(controller.wantsClickOutside());
}

// The hide rules run on the monotonic clock: setting the wall clock back an hour changes nothing.
TEST(HideController, WallClockSetBackDoesNotHoldTheStripOpen) {
    ManualLoop loop;
    // Fed wall-clock seconds, the strip would stay open for the hour the clock went back.
    HideController onWallClock;
    // Fed wall-clock seconds instead of the monotonic clock.
    onWallClock.opened(Mode::hover, loop.now().secondsSince1970);
    onWallClock.tick(loop.now().secondsSince1970, false, none);
    // After the wall clock goes back an hour, the elapsed time comes out near minus an hour, so
    // 0.6 s later the strip does not hide.
    loop.setWallClock(loop.now() - 3600);
    loop.advance(0.6);
    EXPECT_EQ(onWallClock.tick(loop.now().secondsSince1970, false, none), std::nullopt);

    HideController controller;
    // The monotonic clock ignores the wall-clock change, so 0.6 s later the pointer-left hide
    // fires.
    controller.opened(Mode::hover, loop.monotonic());
    controller.tick(loop.monotonic(), false, none);
    loop.setWallClock(loop.now() - 3600);
    loop.advance(0.6);
    EXPECT_EQ(controller.tick(loop.monotonic(), false, none), Reason::pointerLeft);

    // In hot-key mode, 4 s on the monotonic clock reaches the default idle time despite the wall
    // clock going back.
    controller.opened(Mode::hotKey, loop.monotonic());
    loop.setWallClock(loop.now() - 3600);
    loop.advance(4);
    EXPECT_EQ(controller.tick(loop.monotonic(), false, none), Reason::idle);
}

TEST(KeepZone, StripGrownWithTheNotchAndTheBridge) {
    const Rect strip{556, 845, 400, 64};  // grown: 544…968 × 833…921
    const Rect notch{656, 945, 200, 37};
    const KeepZone zone(strip, notch, HideTiming::grace);
    // The zone holds three rectangles: the grown strip first and the bridge last. The strip grows
    // by 12 on each side, so 556 − 12 = 544 and 400 + 24 = 424.
    ASSERT_EQ(zone.rects.size(), 3u);
    EXPECT_EQ(zone.rects[0], (Rect{544, 833, 424, 88}));
    // The bridge takes the notch's x and width, and spans from the grown strip's top at 921 to the
    // notch at 945, a height of 24.
    EXPECT_EQ(zone.rects[2], (Rect{656, 921, 200, 24}));

    // The gap point under the notch falls in the bridge; the one beside it falls outside.
    EXPECT_TRUE(zone.contains({700, 930}));   // in the gap, under the notch
    EXPECT_FALSE(zone.contains({600, 930}));  // in the gap, beside the notch
    EXPECT_TRUE(zone.contains({544, 833}));   // edges belong
    EXPECT_TRUE(zone.contains({968, 921}));
    // The notch's far corner, 656 + 200 by 945 + 37, lies on an edge and so belongs.
    EXPECT_TRUE(zone.contains({856, 982}));
    // Half a point past the grown strip's right edge at 968.
    EXPECT_FALSE(zone.contains({968.5, 900}));

    // Without a notch, only the grown strip remains.
    const KeepZone bottom(strip, std::nullopt, 12);
    EXPECT_EQ(bottom.rects.size(), 1u);
    EXPECT_FALSE(bottom.contains({700, 930}));
    // A zone built with a grace of 12 equals the one built with HideTiming::grace.
    EXPECT_TRUE(KeepZone(strip, notch, 12) == zone);
}

}  // namespace
}  // namespace vz
