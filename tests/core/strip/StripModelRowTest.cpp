/*
 * Tests how StripModel builds its button row and when it changes it. The fixture builds each model
 * with a held context probe, so tests answer probes by hand. It keeps a pointer to the meeting
 * model so tests can start calls. Text is measured at a fixed width per character, so widths are
 * predictable. The cases cover the order of custom, own, pinned and context buttons, per-run
 * memory of check items, meeting calls, row animation, trimming to a width, probe throttling,
 * stale probe answers, and context held back while the pointer is over the strip.
 */
#include <set>

#include "core/strip/StripComposition.hpp"
#include "tests/core/strip/StripModelFixture.hpp"

namespace vz::test {
namespace {

struct StripRowTest : StripModelTest {
    HeldProbe probe;
    // Set by makeRowModel from the meeting model handed to the strip. Tests use it to start and
    // end calls.
    MeetingModel* meeting = nullptr;

    // Builds the model under test with three replaced dependencies: the held probe, a fresh
    // meeting model and a fixed text measure.
    StripModel& makeRowModel() {
        auto deps = dependencies();
        // Context probes go to the held probe. Nothing is answered until a test calls probe.answer
        // or answerLast.
        deps.contextProbe = probe.function();
        auto made = meetingModel();
        // The raw pointer is taken before the owner is moved into deps, so it still names the
        // object the model receives.
        meeting = made.get();
        deps.meeting = std::move(made);
        // Every character is 8 points wide, so "Show Ruler" (10 characters) measures 80, whatever
        // the font.
        deps.textWidth = [](std::string_view text, const StripMetrics::Font&) {
            return 8.0 * static_cast<double>(text.size());
        };
        return make(std::move(deps));
    }
};

TEST_F(StripRowTest, CustomButtonsComeFirstThenTheAppsOwnThenAtMostThreeContextButtons) {
    struct Case {
        std::string name;
        std::vector<CustomAction> actions;
        StripContext context;
        std::vector<std::string> expected;
    };
    // Seven commands are one more than the six places these cases fill, so the seventh shows the
    // cap at work.
    std::vector<CustomAction> seven;
    for (int i = 1; i <= 7; ++i) {
        seven.push_back(customCommand("C" + std::to_string(i)));
    }
    // Each case's expected list is the whole row in order. The menus-only case shows that the
    // app's own items fill all six places when nothing else takes them.
    const std::vector<Case> cases = {
        {"menus only",
         {},
         StripContext::none(),
         {"Export as PDF…", "Insert Table", "Insert Chart", "Show Ruler", "Align Left",
          "Group Shapes"}},
        {"seven custom commands: their first six",
         seven,
         StripContext::none(),
         {"C1", "C2", "C3", "C4", "C5", "C6"}},
        {"two custom commands leave four places",
         {customCommand("A"), customCommand("B")},
         StripContext::none(),
         {"A", "B", "Export as PDF…", "Insert Table", "Insert Chart", "Show Ruler"}},
        {"another app's command is left out",
         {customCommand("A", "com.example.viewer")},
         StripContext::none(),
         {"Export as PDF…", "Insert Table", "Insert Chart", "Show Ruler", "Align Left",
          "Group Shapes"}},
        {"selected text",
         {},
         StripContext::textSelection(),
         {"Export as PDF…", "Insert Table", "Insert Chart", "Bold", "Italic", "Look Up"}},
        {"custom and context",
         {customCommand("A")},
         StripContext::textSelection(),
         {"A", "Export as PDF…", "Insert Table", "Bold", "Italic", "Look Up"}},
    };
    // One model serves every case. setActions and setContext replace the previous case's values
    // rather than adding to them.
    StripModel& m = makeRowModel();
    showWith(writerItems());
    for (const auto& c : cases) {
        m.setActions(c.actions);
        m.setContext(c.context);
        EXPECT_EQ(titles(m.buttons().get()), c.expected) << c.name;
        // Nothing here is trimmed for width, so the full row must equal the shown buttons.
        EXPECT_EQ(m.fullRow(), m.buttons().get()) << c.name;
    }
}

TEST_F(StripRowTest, WhatThePagesSayComesFirstIsWhatTheStripShowsFirst) {
    struct Case {
        std::string name;
        std::vector<CustomAction> actions;
        PinStore::PathList appPins;
        PinStore::PathList globalPins;
        // How many places the commands and pins take, and how many of the pins do.
        int taken;
        int pins;
    };
    // Returns a copy with pinned off. A command that is not pinned never goes ahead, which the
    // last case checks with 0 taken and 0 pins.
    const auto unpinned = [](CustomAction action) {
        action.pinned = false;
        return action;
    };
    // Worked case one: four pinned commands take four of six places, and two pins fill the rest,
    // giving taken 6 and pins 2. The third pin is dropped. Case two: A and Here count, Elsewhere
    // belongs to another app, and one app pin plus one global pin give 4 and 2.
    const std::vector<Case> cases = {
        {"four commands and three pins: the third pin finds no place",
         {customCommand("A"), customCommand("B"), customCommand("C"), customCommand("D")},
         {},
         {{"Insert", "Insert Table"}, {"View", "Show Ruler"}, {"Format", "Align Left"}},
         6,
         2},
        {"the app's pins come before every app's",
         {customCommand("A"), customCommand("Here", editorID),
          customCommand("Elsewhere", "com.example.viewer")},
         {{"Arrange", "Group Shapes"}},
         {{"View", "Show Ruler"}},
         4,
         2},
        {"a pin of every app that is also the app's own shows once",
         {},
         {{"View", "Show Ruler"}},
         {{"View", "Show Ruler"}, {"Insert", "Insert Chart"}},
         2,
         2},
        {"nothing ahead", {unpinned(customCommand("Off"))}, {}, {}, 0, 0},
    };
    StripModel& m = makeRowModel();
    // Only the model's pins and actions change from case to case. The editor's items stay the same
    // throughout.
    showWith(editorItems());
    // What a button is: its command or pinned path, as the strip presses it.
    const auto what = [](const std::vector<StripButton>& buttons) {
        std::vector<std::string> out;
        for (const auto& b : buttons) {
            out.push_back((b.custom ? b.custom->uuidString() : b.id()) +
                          (b.pin == PinScope::app      ? " app pin"
                           : b.pin == PinScope::global ? " pin"
                                                       : ""));
        }
        return out;
    };
    for (const Case& c : cases) {
        // A fresh PinStore per case, so the earlier case's pins do not leak into the next.
        PinStore pins;
        pins.appPins[editorID] = c.appPins;
        pins.globalPins = c.globalPins;
        m.setActions(c.actions);
        m.setPins(pins);
        // Computes the leading part on its own from the model's current pins, actions and own
        // commands. The test then checks it against the row the model built.
        const auto ahead =
            StripComposition::ahead(editorID, m.pins().get(), m.actions().get(),
                                    StripComposition::ownCommands(editorID, m.appSets().get()));
        EXPECT_EQ(ahead.taken(), c.taken) << c.name;
        EXPECT_EQ(ahead.pins(), c.pins) << c.name;
        const auto row = m.fullRow();
        // Guards the slice below, which reads the first taken entries of the row.
        ASSERT_GE(row.size(), ahead.buttons().size()) << c.name;
        EXPECT_EQ(what(ahead.buttons()),
                  what(std::vector<StripButton>(row.begin(), row.begin() + ahead.taken())))
            << c.name;
    }
}

// Some apps report a check item as plain until it is first checked. An item of the automatic row
// that the user turns on stays where it is, on and off again; an item first seen checked stays a
// setting the automatic picks pass over for the rest of the app's run, also once it reads as
// plain; the app's next run starts afresh.
TEST_F(StripRowTest, AnAppsRunKeepsItsItemsKindsSoTheRowStaysPut) {
    StripModel& m = makeRowModel();
    // Builds the seven Edit items. A title in checked is reported as holding state and marked; a
    // title in off is disabled.
    auto scan = [](const std::set<std::string>& checked, const std::set<std::string>& off = {}) {
        Items items;
        for (const char* title : {"Block", "Alpha", "Beta", "Gamma", "Delta", "Omega", "Wrap"}) {
            MenuItemInfo made = item("Edit", title);
            made.holdsState = made.hasMark = checked.contains(title);
            made.enabled = !off.contains(title);
            items.push_back(made);
        }
        return items;
    };
    auto shownTitles = [&] {
        std::vector<std::string> out;
        for (const StripButton& b : m.buttons().get()) {
            out.push_back(b.title);
        }
        return out;
    };
    // Six places, so Wrap, the seventh item, starts off the row.
    const std::vector<std::string> first = {"Block", "Alpha", "Beta", "Gamma", "Delta", "Omega"};
    showWith(scan({}));
    ASSERT_EQ(shownTitles(), first);

    // Block pressed: checked now, then off again.
    for (const std::set<std::string>& checked :
         {std::set<std::string>{"Block"}, std::set<std::string>{}}) {
        m.press(m.buttons().get()[0]);
        // The press is answered as pressed, then the follow-up scan is answered with the new check
        // state.
        reader->answerPress(reader->presses.size() - 1, PressResult::pressed);
        reader->answerLast(scan(checked));
        EXPECT_EQ(shownTitles(), first) << "Block checked: " << checked.contains("Block");
    }

    // Wrap, not on the row, is seen checked: once room is made it stays off, checked or not.
    auto showAgain = [&](const Items& items) {
        m.setVisible(false);
        loop.advance(StripModel::scanFreshness);
        showWith(items);
    };
    // Wrap seen checked here. It is not on the row, so the row stays the same.
    showAgain(scan({"Wrap"}));
    EXPECT_EQ(shownTitles(), first);
    // Disabling Alpha drops it and frees a place. Wrap does not take it, because it was seen
    // checked earlier in this run, so only five buttons show.
    showAgain(scan({}, {"Alpha"}));
    EXPECT_EQ(shownTitles(),
              (std::vector<std::string>{"Block", "Beta", "Gamma", "Delta", "Omega"}));

    // The app quits and starts again: Wrap is a command until it is seen checked.
    m.setVisible(false);
    // Ending and relaunching the editor starts a new run. With Alpha still disabled, Wrap now
    // counts as a command and fills the sixth place.
    workspace->terminate(editorPid);
    workspace->launch(editorPid, editorID, "Editor");
    workspace->activate(editorPid);
    showWith(scan({}, {"Alpha"}));
    EXPECT_EQ(shownTitles(),
              (std::vector<std::string>{"Block", "Beta", "Gamma", "Delta", "Omega", "Wrap"}));
}

TEST_F(StripRowTest, ACallInTheTargetTakesItsMeetingCommandsOffTheRow) {
    StripModel& m = makeRowModel();
    Items items = {item("Meeting", "Mute Audio"), item("Meeting", "Leave Meeting"),
                   item("View", "Show Ruler")};
    showWith(items);
    ASSERT_EQ(titles(m.buttons().get()),
              (std::vector<std::string>{"Mute Audio", "Leave Meeting", "Show Ruler"}));

    // A call whose pid is the editor's, the app the strip targets.
    meeting->call.set(MeetingCall{.app = MeetingApp::zoom, .pid = editorPid, .canLeave = true});
    EXPECT_EQ(titles(m.buttons().get()), (std::vector<std::string>{"Show Ruler"}));
    EXPECT_FALSE(m.appChip().get() == StripLayout::ChipStyle::full)
        << "a call is fitted with the meeting reserve, not the app chip";

    PinStore pins;
    // Pinned for the editor only. The pin brings Mute Audio back ahead of the remaining item.
    pins.setPinned({"Meeting", "Mute Audio"}, PinScope::app, "com.example.editor", true);
    m.setPins(pins);
    EXPECT_EQ(titles(m.buttons().get()), (std::vector<std::string>{"Mute Audio", "Show Ruler"}))
        << "a pinned command stays";

    // A call in another app removes nothing.
    meeting->call.set(MeetingCall{.app = MeetingApp::zoom, .pid = viewerPid, .hasControls = false});
    EXPECT_EQ(m.buttons()->size(), 3u);
}

TEST_F(StripRowTest, OnlyStructuralChangesOfAShownRowAnimate) {
    StripModel& m = makeRowModel();
    // Shown with no items yet, so the first answered scan turns an empty row into a full one.
    m.setVisible(true);
    reader->answerLast(editorItems());
    EXPECT_FALSE(m.rowChangeAnimates()) << "the first row after an empty one";

    PinStore pins;
    pins.setPinned({"Format", "Align Left"}, PinScope::global, std::nullopt, true);
    m.setPins(pins);
    // Adding a pin reorders the row, which counts as a structural change.
    EXPECT_TRUE(m.rowChangeAnimates());
    // The animation runs for 0.18 s from the moment of the change.
    EXPECT_DOUBLE_EQ(m.rowAnimationEnds(), loop.monotonic() + 0.18);

    // A change of a shown button that keeps its place does not animate.
    Items disabled = editorItems();
    // editorItems()[4] is the item the asserts below find at the front as Align Left, placed there
    // by the pin.
    disabled[4].enabled = false;
    const auto before = m.buttons().get();
    m.setItems(disabled);
    ASSERT_NE(m.buttons().get(), before);
    EXPECT_EQ(m.buttons()->front().title, "Align Left");
    EXPECT_FALSE(m.buttons()->front().enabled);
    EXPECT_FALSE(m.rowChangeAnimates());
    // Clears the pins so that setting them again below is a real change.
    m.setPins(PinStore{});

    // Inside the window the panel sets at show time, nothing animates.
    m.rowAnimationAllowedAfter = loop.monotonic() + 1;
    m.setPins(pins);
    EXPECT_FALSE(m.rowChangeAnimates());
}

TEST_F(StripRowTest, ANarrowStripDropsButtonsAndPrunesTheirFlashes) {
    StripModel& m = makeRowModel();
    showWith(editorItems());
    for (const auto& b : m.buttons().get()) {
        // Calling state for an id creates its flash entry. Six calls make six entries, checked by
        // the assert.
        m.flashes().state(b.id());
    }
    ASSERT_EQ(m.flashes().count(), 6u);
    // A 300-point limit cannot hold all six buttons. rebuildRow applies the new width.
    m.setStripMaxWidth(300);
    m.rebuildRow();
    EXPECT_LT(m.buttons()->size(), 6u);
    EXPECT_TRUE(m.rowTrimmed());
    // Flash entries of dropped buttons are removed, so one entry is left per shown button.
    EXPECT_EQ(m.flashes().count(), m.buttons()->size());

    StripPreferences prefs = m.prefs().get();
    // Turning live controls off must leave no live chips.
    prefs.liveControls = false;
    m.setPrefs(prefs);
    EXPECT_TRUE(m.liveChips()->empty());
}

TEST_F(StripRowTest, ProbesAreThrottledWithOneTrailingProbe) {
    StripModel& m = makeRowModel();
    m.setVisible(true);
    // Showing sends a probe at once, for the editor's pid.
    ASSERT_EQ(probe.requests.size(), 1u) << "showing probes at once";
    EXPECT_EQ(probe.requests[0].pid, editorPid);

    // At 0.1 s the throttle is still closed. The request schedules one trailing probe instead.
    loop.advance(0.1);
    m.requestContextProbe();
    EXPECT_EQ(probe.requests.size(), 1u);
    EXPECT_TRUE(m.probeTrailingScheduled());
    // A second request inside the window joins the same trailing probe and adds none.
    m.requestContextProbe();
    // 0.1 + 0.149 = 0.249 s, just short of the 0.25 s mark. The next 0.001 s reaches it and fires
    // the one trailing probe.
    loop.advance(0.149);
    EXPECT_EQ(probe.requests.size(), 1u);
    loop.advance(0.001);
    EXPECT_EQ(probe.requests.size(), 2u) << "one trailing probe 0.25 s after the first";
    loop.advance(1);
    EXPECT_EQ(probe.requests.size(), 2u);
}

TEST_F(StripRowTest, ALateOrStaleAnswerIsDropped) {
    StripModel& m = makeRowModel();
    showWith(writerItems());
    // Activating the viewer, then letting 0.25 s pass, sends a second probe for the viewer's pid.
    workspace->activate(viewerPid);
    loop.advance(0.25);
    ASSERT_EQ(probe.requests.size(), 2u);
    EXPECT_EQ(probe.requests[1].pid, viewerPid);
    // Answers request 0, the editor's. A newer request exists, so the answer is ignored and the
    // context stays none.
    probe.answer(0, StripContext::textSelection());
    EXPECT_EQ(m.context().get(), StripContext::none()) << "the editor's answer comes too late";
    probe.answer(1, StripContext::finderFiles(2));
    EXPECT_EQ(m.context().get(), StripContext::finderFiles(2));

    // Hidden before the answer: dropped too.
    loop.advance(1);
    // Starts a probe, then hides the strip before the answer arrives. The answer is dropped, and
    // the viewer's finder context stays.
    m.requestContextProbe();
    m.setVisible(false);
    probe.answerLast(StripContext::textSelection());
    EXPECT_EQ(m.context().get(), StripContext::finderFiles(2));
}

TEST_F(StripRowTest, AContextWaitsWhileThePointerIsOverTheStrip) {
    StripModel& m = makeRowModel();
    showWith(writerItems());
    const auto row = m.buttons().get();
    // The pointer is inside before the answer arrives. The context is held as pending, so the
    // buttons do not move under it.
    m.setPointerInside(true);
    probe.answerLast(StripContext::textSelection());
    EXPECT_EQ(m.context().get(), StripContext::none());
    EXPECT_EQ(m.pendingContext(), StripContext::textSelection());
    EXPECT_EQ(m.buttons().get(), row) << "buttons do not change under the pointer";

    // Leaving the strip applies the pending context. Its buttons appear, ending with Look Up.
    m.setPointerInside(false);
    EXPECT_EQ(m.context().get(), StripContext::textSelection());
    EXPECT_EQ(m.pendingContext(), std::nullopt);
    EXPECT_EQ(m.buttons()->back().title, "Look Up");

    // Switching context buttons off resets the context and its buttons.
    StripPreferences prefs = m.prefs().get();
    // Turning context buttons off clears the current context and removes every context button.
    prefs.contextButtons = false;
    m.setPrefs(prefs);
    EXPECT_EQ(m.context().get(), StripContext::none());
    EXPECT_TRUE(std::none_of(m.buttons()->begin(), m.buttons()->end(),
                             [](const StripButton& b) { return b.context; }));
}

}  // namespace
}  // namespace vz::test
