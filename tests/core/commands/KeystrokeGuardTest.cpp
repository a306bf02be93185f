/*
 * Tests the checks that decide whether a recorded keystroke may be sent, and what notice is shown
 * when it may not. KeystrokeDenylist refuses certain keystrokes outright. KeystrokeGuard::decide
 * runs its checks in a fixed order: target, own process, secure input, and last the focused
 * element's subrole, which it reads through a callback only when the earlier checks pass.
 * FocusedSubrole turns simulated accessibility answers into the SubroleRead that decide consumes.
 * KeystrokeLoopGuard stops a command from sending one of the app's own hot keys, and
 * KeystrokeTarget picks the process to send to.
 */
#include "core/commands/KeystrokeGuard.hpp"

#include <gtest/gtest.h>

#include "core/commands/FocusedSubrole.hpp"
#include "core/commands/KeystrokeDenylist.hpp"
#include "core/commands/KeystrokeLoopGuard.hpp"
#include "core/commands/KeystrokeTarget.hpp"
#include "platform/sim/SimFocusedElement.hpp"
#include "platform/sim/SimSecureInput.hpp"

namespace vz {
namespace {

using Read = KeystrokeGuard::SubroleRead;

// There are eight entries; two are checked by position. Matching then runs through sample
// keystrokes, by key code with modifiers and also by label.
TEST(KeystrokeDenylist, EntriesAndMatching) {
    ASSERT_EQ(KeystrokeDenylist::entries().size(), 8u);
    EXPECT_EQ(KeystrokeDenylist::entries()[3], (KeystrokeDenylist::Entry{12, "Q", 0xB00}));
    EXPECT_EQ(KeystrokeDenylist::entries()[6],
              (KeystrokeDenylist::Entry{127, std::nullopt, 0x1900}));

    struct Case {
        Keystroke keystroke;
        bool denied;
    };
    // The label case is denied although its key code is 0, so a label match with surrounding
    // whitespace and lower case is enough. Escape (53) is denied with 0x900 or 0xB00 whatever its
    // label, but not with command alone.
    const std::vector<Case> cases = {
        {Keystroke(12, 0x100, "Q"), true},        {Keystroke(12, 0x1100, "Q"), true},
        {Keystroke(0, 0x300, "\tq "), true},  // by its label, on another layout
        {Keystroke(0, 0x900, "Q"), false},    // no Q entry with option-command
        {Keystroke(53, 0x900, "anything"), true}, {Keystroke(53, 0xB00, ""), true},
        {Keystroke(53, 0x100, "Esc"), false},     {Keystroke(127, 0x1100, ""), true},
        {Keystroke(13, 0x100, "W"), false},
    };
    // The display text is streamed so that a failing case names its keystroke.
    for (const auto& c : cases) {
        EXPECT_EQ(KeystrokeDenylist::isDenied(c.keystroke), c.denied) << c.keystroke.displayText();
    }
    // The raw overload also ignores the 0x400 bit: 0x900 | 0x400 is denied just as 0x900 is.
    EXPECT_TRUE(KeystrokeDenylist::isDenied(53, 0x900 | 0x400));
    EXPECT_FALSE(KeystrokeDenylist::isDenied(53, 0x100));
    // A payload that does not parse is refused rather than let through.
    EXPECT_TRUE(KeystrokeDenylist::isDeniedPayload("not json"));
    EXPECT_TRUE(KeystrokeDenylist::isDeniedPayload(Keystroke(12, 0x100, "Q").payload()));
    EXPECT_FALSE(KeystrokeDenylist::isDeniedPayload(Keystroke(13, 0x100, "W").payload()));
}

TEST(KeystrokeGuard, DecidesInOrderAndReadsTheSubroleLast) {
    // Counts the subrole reads, so the test can show that the early checks never call the reader.
    int reads = 0;
    auto reading = [&reads](Read answer) {
        return [&reads, answer] {
            ++reads;
            return answer;
        };
    };
    const auto field = reading(Read::withValue("AXSecureTextField"));

    // The checks run in order: no pid, a pid of zero or less, our own pid 42, then secure input.
    // Each one returns before the reader is called.
    EXPECT_EQ(KeystrokeGuard::decide(std::nullopt, 42, false, field).notice(),
              "Not sent: no app to send it to.");
    EXPECT_EQ(KeystrokeGuard::decide(0, 42, false, field).notice(), KeystrokeGuard::noTargetNotice);
    EXPECT_EQ(KeystrokeGuard::decide(-5, 42, false, field).notice(),
              KeystrokeGuard::noTargetNotice);
    EXPECT_EQ(KeystrokeGuard::decide(42, 42, false, field).notice(),
              KeystrokeGuard::noTargetNotice);
    EXPECT_EQ(KeystrokeGuard::decide(500, 42, true, field).notice(),
              "Not sent: another program holds the keyboard.");
    // None of the five refusals above read the subrole.
    EXPECT_EQ(reads, 0);

    // From here on the reader runs once per call. A secure text field, a timeout and a failure
    // each block with their own notice, while no subrole or any other subrole sends.
    EXPECT_EQ(KeystrokeGuard::decide(500, 42, false, field).notice(),
              "Not sent: a password field has focus.");
    EXPECT_EQ(KeystrokeGuard::decide(500, 42, false, reading(Read::timeout())).notice(),
              "Not sent: the app in front did not answer in time.");
    EXPECT_EQ(KeystrokeGuard::decide(500, 42, false, reading(Read::failure())).notice(),
              KeystrokeGuard::unreadableNotice);
    EXPECT_EQ(KeystrokeGuard::decide(500, 42, false, reading(Read::withValue(std::nullopt))),
              KeystrokeGuard::Decision::sending());
    EXPECT_EQ(
        KeystrokeGuard::decide(500, 42, false, reading(Read::withValue("AXSearchField"))).notice(),
        std::nullopt);
    // Five decides past the early checks give five reads.
    EXPECT_EQ(reads, 5);
}

TEST(KeystrokeGuard, WithTheSimulatedDesktop) {
    SimSecureInput secure;
    SimFocusedElement focus;
    focus.setSubrole(500, "AXSecureTextField");
    focus.setSubrole(501, std::nullopt);
    // Uses real simulated objects: secure input is read on each call, and the subrole is read with
    // a 0.25 s limit.
    auto decide = [&](std::int32_t pid) {
        return KeystrokeGuard::decide(pid, 42, secure.isSecureEventInputEnabled(),
                                      [&] { return FocusedSubrole::read(focus, pid, 0.25f); });
    };
    EXPECT_EQ(decide(500).notice(), KeystrokeGuard::secureFieldNotice);
    EXPECT_EQ(decide(501), KeystrokeGuard::Decision::sending());
    // Pid 777 has no entry in the simulation, so its read fails and the unreadable notice is
    // shown.
    EXPECT_EQ(decide(777).notice(), KeystrokeGuard::unreadableNotice) << "a process that is gone";
    // Once secure input is on, pid 501 is blocked although its subrole would let it through,
    // because that check comes first.
    secure.setEnabled(true);
    EXPECT_EQ(decide(501).notice(), KeystrokeGuard::secureInputNotice);
}

TEST(FocusedSubrole, ClassifiesAndReads) {
    // Code 0 yields no classification; the nonzero codes listed map to no subrole, timeout or
    // failure.
    EXPECT_EQ(FocusedSubrole::classify(0), std::nullopt);
    EXPECT_EQ(FocusedSubrole::classify(-25212), Read::withValue(std::nullopt));
    EXPECT_EQ(FocusedSubrole::classify(-25205), Read::withValue(std::nullopt));
    EXPECT_EQ(FocusedSubrole::classify(-25204), Read::timeout());
    EXPECT_EQ(FocusedSubrole::classify(-25211), Read::failure());

    using Focus = SimFocusedElement::Focus;
    using ElementKind = FocusedElement::ElementRead::Kind;
    using TextKind = FocusedElement::TextRead::Kind;
    SimFocusedElement focus;
    focus.setNoFocus(1);
    focus.setUnresponsive(2);
    // Each pid sets up one way the two reads can go: the focused element read, then a text read
    // with its own code.
    focus.setFocus(3, Focus{0, ElementKind::other, 0, TextKind::none, {}});
    focus.setFocus(4, Focus{0, ElementKind::none, 0, TextKind::none, {}});
    focus.setFocus(5, Focus{0, ElementKind::element, 0, TextKind::other, {}});
    focus.setFocus(6, Focus{0, ElementKind::element, -25204, TextKind::none, {}});
    focus.setFocus(7, Focus{0, ElementKind::element, -25200, TextKind::none, {}});
    focus.setSubrole(8, "AXSearchField");

    EXPECT_EQ(FocusedSubrole::read(focus, 1, 0.25f), Read::withValue(std::nullopt));
    EXPECT_EQ(FocusedSubrole::read(focus, 2, 0.25f), Read::timeout());
    // An answer that is not an element counts as a failure, not as no focus.
    EXPECT_EQ(FocusedSubrole::read(focus, 3, 0.25f), Read::failure()) << "not an element";
    EXPECT_EQ(FocusedSubrole::read(focus, 4, 0.25f), Read::failure()) << "no value on success";
    // A text read of another kind means there is no subrole, and the key may be sent.
    EXPECT_EQ(FocusedSubrole::read(focus, 5, 0.25f), Read::withValue(std::nullopt));
    // The code stored for the text read is classified as classify does, so -25204 gives a timeout
    // here as well.
    EXPECT_EQ(FocusedSubrole::read(focus, 6, 0.25f), Read::timeout());
    EXPECT_EQ(FocusedSubrole::read(focus, 7, 0.25f), Read::failure());
    EXPECT_EQ(FocusedSubrole::read(focus, 8, 0.25f), Read::withValue("AXSearchField"));
    // Every read the simulation recorded carries the limit that was passed in.
    for (float limit : focus.timeouts()) {
        EXPECT_EQ(limit, 0.25f) << "both reads carry the time limit";
    }
}

TEST(KeystrokeLoopGuard, ClashesAndTheQuietPeriod) {
    const std::vector<HotKey> reserved = {
        HotKey{49, 0x1800, "Space"},
        HotKey{12, 0x100 | 0x400, "Q"},
        HotKey{12, 0x100, "second"},
    };
    // reserved[1] carries the 0x400 bit and still matches command Q, since only the four modifiers
    // are compared. reserved[2] would match too, but the first match in list order is returned.
    EXPECT_EQ(KeystrokeLoopGuard::clash(Keystroke(12, 0x100, "q"), reserved), reserved[1])
        << "bits outside the four modifiers do not count; the first match wins";
    EXPECT_EQ(KeystrokeLoopGuard::clash(Keystroke(12, 0x300, "Q"), reserved), std::nullopt);
    // The problem text names the reserved hot key by its display text, here ⌃⌥ (0x1800) with the
    // label Space.
    EXPECT_EQ(
        KeystrokeLoopGuard::problem(Keystroke(49, 0x1800, " "), reserved),
        "⌃⌥Space is a Vuviduzo shortcut. A custom command cannot send it; record other keys.");
    EXPECT_EQ(KeystrokeLoopGuard::problem(Keystroke(49, 0x100, " "), reserved), std::nullopt);
    EXPECT_STREQ(KeystrokeLoopGuard::notice, "Not sent: same as a Vuviduzo shortcut.");

    // With no time given it may always fire; at exactly the given time it may, and 1 ms before it
    // may not.
    EXPECT_TRUE(KeystrokeLoopGuard::mayFire(10.0, std::nullopt));
    EXPECT_TRUE(KeystrokeLoopGuard::mayFire(10.3, 10.3));
    EXPECT_FALSE(KeystrokeLoopGuard::mayFire(10.299, 10.3));
}

TEST(KeystrokeTarget, Resolve) {
    // With 600 given as the second pid, 500 is used. When the second pid is our own 42, the
    // keystroke is blocked and the user is asked to bring the target to the front.
    EXPECT_EQ(KeystrokeTarget::resolve(500, 600, 42), KeystrokeTarget::Resolution::sendTo(500));
    EXPECT_EQ(KeystrokeTarget::resolve(500, 42, 42),
              KeystrokeTarget::Resolution::block("Bring the target app to the front first."));
    EXPECT_EQ(KeystrokeTarget::resolve(std::nullopt, 600, 42),
              KeystrokeTarget::Resolution::block("Not sent: no app to send it to."));
    // With no second pid, the first one is still checked: our own pid and 0 are blocked, and 500
    // is used.
    EXPECT_EQ(KeystrokeTarget::resolve(42, std::nullopt, 42).text, KeystrokeGuard::noTargetNotice);
    EXPECT_EQ(KeystrokeTarget::resolve(0, std::nullopt, 42).kind,
              KeystrokeTarget::Resolution::blocked);
    EXPECT_EQ(KeystrokeTarget::resolve(500, std::nullopt, 42).pid, 500);
}

}  // namespace
}  // namespace vz
