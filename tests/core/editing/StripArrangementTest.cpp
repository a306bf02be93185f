/*
 * Checks how StripArrangement sorts strip buttons into arrange slots with a group, ref, button ID,
 * name and automatic flag. It also checks how a move is bounded to a group's span, how an item
 * steps one gap at a time, and how keyboard selection moves across movable slots. StripDragSession
 * is then driven through press, travel past the threshold, moves into and out of the remove area,
 * and release. The outcome and the offsets it reports are checked along the way.
 */
#include <gtest/gtest.h>

#include "core/editing/StripArrangement.hpp"
#include "core/editing/StripDragSession.hpp"
#include "tests/support/StripButtons.hpp"

namespace vz {
namespace {

using Ref = ArrangeSlot::Ref;
using DragOutcome = StripDragSession::Outcome;
using PhaseKind = StripDragSession::Phase::Kind;

// The path starts with a \x1F-marked "action" component followed by the UUID string. The literal
// is split because in "\x1Fa" the a would be read as another hex digit of the escape.
StripButton customButton(const UUID& id, const std::string& title) {
    StripButton b;
    b.title = title;
    b.path = {
        "\x1F"
        "action",
        id.uuidString()};
    b.custom = id;
    return b;
}

// Only grouped slots get a ref, as unmovable slots built by StripArrangement have none. The id
// serves as both the button ID and the name.
ArrangeSlot slotIn(std::optional<ArrangeGroup> group, const std::string& id) {
    ArrangeSlot slot;
    slot.group = group;
    if (group) {
        slot.ref = Ref::path({"View", id});
    }
    slot.buttonID = id;
    slot.name = id;
    return slot;
}

// Group indices: 0 pinned command, 1 unmovable, 2-4 set, 5 app pin.
std::vector<ArrangeSlot> mixedRow() {
    return {slotIn(ArrangeGroup::pinnedAction, "p"), slotIn(std::nullopt, "ctx"),
            slotIn(ArrangeGroup::set, "s1"),         slotIn(ArrangeGroup::set, "s2"),
            slotIn(ArrangeGroup::set, "s3"),         slotIn(ArrangeGroup::appPin, "a")};
}

TEST(StripArrangement, SlotsByTheFirstRuleThatApplies) {
    const UUID inSet = UUID::random();
    const UUID pinned = UUID::random();
    StripButton appPin = test::pinned("Open “Draft.txt”");
    StripButton globalPin = test::button("Zoom", "Window");
    globalPin.pin = PinScope::global;
    StripButton preset = test::preset("Show Sidebar");
    preset.label = "";
    StripButton keysSlot = test::button("Copy Link");
    keysSlot.path = {
        "\x1F"
        "keys",
        "Copy Link"};
    StripButton empty = test::button("Nothing");
    empty.path = {};

    // Only inSet is passed as a set member, so the other custom button becomes a pinned command.
    const auto slots =
        StripArrangement::slots({test::contextButton("Look Up"), customButton(inSet, "In set"),
                                 customButton(pinned, "Pinned"), appPin, globalPin, preset,
                                 test::button("Automatic"), keysSlot, empty},
                                {inSet});
    ASSERT_EQ(slots.size(), 9u);

    EXPECT_FALSE(slots[0].isMovable());
    EXPECT_EQ(slots[0].ref, std::nullopt);
    EXPECT_EQ(slots[1].group, ArrangeGroup::set);
    EXPECT_EQ(slots[1].ref, Ref::action(inSet));
    EXPECT_EQ(slots[2].group, ArrangeGroup::pinnedAction);
    EXPECT_EQ(slots[2].ref, Ref::action(pinned));
    EXPECT_EQ(slots[3].group, ArrangeGroup::appPin);
    // The ref is the path File/Open, while the button ID joins the menu and the full shown title
    // with a \x1F separator.
    EXPECT_EQ(slots[3].ref, Ref::path({"File", "Open"}));
    EXPECT_EQ(slots[3].buttonID,
              "File\x1F"
              "Open “Draft.txt”");
    EXPECT_EQ(slots[4].group, ArrangeGroup::globalPin);
    EXPECT_EQ(slots[5].group, ArrangeGroup::set);
    EXPECT_EQ(slots[5].ref, Ref::path({"File", "Show Sidebar"}));
    EXPECT_EQ(slots[5].name, "Show Sidebar");  // no label: the title
    EXPECT_FALSE(slots[5].automatic);
    EXPECT_EQ(slots[6].group, ArrangeGroup::set);
    EXPECT_TRUE(slots[6].automatic);
    // A keys path and an empty path both give unmovable slots; the empty one has an empty button
    // ID.
    EXPECT_FALSE(slots[7].isMovable());
    EXPECT_FALSE(slots[8].isMovable());
    EXPECT_EQ(slots[8].buttonID, "");
}

TEST(StripArrangement, SpanStepAndSelect) {
    const auto row = mixedRow();
    for (int i : {2, 3, 4}) {
        // A span is the closed range of gaps an item may land in. Set items 2…4 may use gaps 2 to
        // 5, and the lone pinned command gaps 0 to 1. Unmovable or out-of-range items have none.
        EXPECT_EQ(StripArrangement::span(i, row), (ClosedRange{2, 5})) << i;
    }
    EXPECT_EQ(StripArrangement::span(0, row), (ClosedRange{0, 1}));
    EXPECT_EQ(StripArrangement::span(1, row), std::nullopt);
    EXPECT_EQ(StripArrangement::span(6, row), std::nullopt);
    // step gives the gap one place over and skips the item's own two gaps: from 3, left is gap 2
    // and right is gap 5, past s3. A step that leaves the span, or one from an unmovable slot,
    // gives nullopt.
    EXPECT_EQ(StripArrangement::step(3, -1, row), 2);
    EXPECT_EQ(StripArrangement::step(3, 1, row), 5);
    EXPECT_EQ(StripArrangement::step(2, -1, row), std::nullopt);
    EXPECT_EQ(StripArrangement::step(4, 1, row), std::nullopt);
    EXPECT_EQ(StripArrangement::step(0, 1, row), std::nullopt);
    EXPECT_EQ(StripArrangement::step(1, 1, row), std::nullopt);

    // select moves to the next movable slot in the given direction and skips the unmovable slot 1.
    // With nothing selected it starts from either end, and at an end it stays put.
    EXPECT_EQ(StripArrangement::select(std::nullopt, 1, row), 0);
    EXPECT_EQ(StripArrangement::select(std::nullopt, -1, row), 5);
    EXPECT_EQ(StripArrangement::select(0, 1, row), 2);
    EXPECT_EQ(StripArrangement::select(1, -1, row), 0);
    EXPECT_EQ(StripArrangement::select(5, 1, row), 5);
    EXPECT_EQ(StripArrangement::select(0, -1, row), 0);
    // With no movable slot nothing can be selected, and an existing selection is kept.
    const std::vector<ArrangeSlot> none = {slotIn(std::nullopt, "x")};
    EXPECT_EQ(StripArrangement::select(std::nullopt, 1, none), std::nullopt);
    EXPECT_EQ(StripArrangement::select(0, 1, none), 0);
}

// Six slots 50 wide, 6 apart: centres 25, 81, 137, 193, 249, 305.
const std::vector<double> widths(6, 50);
const std::vector<double> mids = {25, 81, 137, 193, 249, 305};

TEST(StripDragSession, PressesTheArrangerTakes) {
    StripDragSession session;
    // The bool returned by mouseDown says whether the arranger takes the press. Here a press is
    // taken when either of the two middle flags is set, and armed only when an index is given and
    // the last flag is set. Otherwise it sits in ignoring, which swallows drags and ends with no
    // outcome.
    EXPECT_FALSE(session.mouseDown(2, 100, false, false, true));
    EXPECT_EQ(session.phase().kind, PhaseKind::idle);
    EXPECT_FALSE(session.isActive());

    EXPECT_TRUE(session.mouseDown(1, 100, true, false, false));
    EXPECT_EQ(session.phase().kind, PhaseKind::ignoring);
    EXPECT_TRUE(session.isActive());
    session.dragged(300, true, mids, std::nullopt);
    EXPECT_EQ(session.phase().kind, PhaseKind::ignoring);
    EXPECT_EQ(session.mouseUp(), DragOutcome::none());

    EXPECT_TRUE(session.mouseDown(std::nullopt, 100, false, true, true));
    EXPECT_EQ(session.phase().kind, PhaseKind::ignoring);
    EXPECT_TRUE(session.mouseDown(2, 137, false, true, true));
    EXPECT_EQ(session.phase(), StripDragSession::Phase::armed(2, 137));

    // Escape is wanted only when the first flag is true and the second is false.
    EXPECT_TRUE(StripDragSession::wantsEscape(true, false));
    EXPECT_FALSE(StripDragSession::wantsEscape(true, true));
    EXPECT_FALSE(StripDragSession::wantsEscape(false, false));
}

TEST(StripDragSession, TravelThresholdTapsAndDrags) {
    StripDragSession session;
    // Travel under 4 from the press leaves the item armed, and the release is a tap. 141, which is
    // 4 from 137, starts the drag.
    session.mouseDown(2, 137, true, false, true);
    session.dragged(140.9, false, mids, std::nullopt);
    EXPECT_EQ(session.phase().kind, PhaseKind::armed);
    EXPECT_EQ(session.mouseUp(), DragOutcome::tapped(2));
    EXPECT_EQ(session.phase().kind, PhaseKind::idle);

    session.mouseDown(2, 137, true, false, true);
    session.dragged(141, false, mids, std::nullopt);
    EXPECT_TRUE(session.isDragging());
    EXPECT_EQ(session.translation(), 4);
    // Back over its own place: never a move onto itself, and never armed again.
    session.dragged(137, false, mids, std::nullopt);
    EXPECT_TRUE(session.isDragging());
    EXPECT_EQ(session.mouseUp(), DragOutcome::none());

    session.mouseDown(2, 137, true, false, true);
    // Starting outside goes straight into the remove area with no travel needed, and the release
    // removes the item.
    session.dragged(137, true, mids, std::nullopt);
    EXPECT_TRUE(session.isOutside());
    EXPECT_EQ(session.mouseUp(), DragOutcome::remove(2));

    session.mouseDown(2, 137, true, false, true);
    // 267 is past item 4's centre at 249, so the item lands in gap 5, after item 4.
    session.dragged(137 + 130, false, mids, std::nullopt);
    EXPECT_EQ(session.phase().insertion, 5);
    EXPECT_EQ(session.mouseUp(), DragOutcome::move(2, 5));
    session.mouseDown(2, 137, true, false, true);
    session.dragged(10, false, mids, std::nullopt);
    // cancel drops the drag, so the release that follows reports nothing.
    session.cancel();
    EXPECT_EQ(session.mouseUp(), DragOutcome::none());
}

TEST(StripDragSession, DragStaysWithinItsGroupAndCrossesTheRemoveAreaBackAndForth) {
    // The app pin at index 5 may only land in gaps 5 … 6 of its own group; pin 3 in 2 … 5.
    StripDragSession session;
    session.mouseDown(3, 193, true, false, true);
    const ClosedRange span{2, 5};
    for (double x : {0.0, 60.0, 150.0, 250.0, 400.0, 600.0}) {
        session.dragged(x, false, mids, span);
        EXPECT_GE(session.phase().insertion, 2) << x;
        EXPECT_LE(session.phase().insertion, 5) << x;
    }
    // -200 holds the insertion at the span's first gap, 2. Item 2 moves right by 56 (50+6) to open
    // that gap, and the dragged item 3 carries its translation, -200-193=-393.
    session.dragged(-200, false, mids, span);
    EXPECT_EQ(session.phase().insertion, 2);
    EXPECT_EQ(session.offsets(widths, 6), (std::vector<double>{0, 0, 56, -393, 0, 0}));

    // Out past the threshold, back in, out again: the release decides.
    session.dragged(-200, true, mids, span);
    EXPECT_EQ(session.layout(widths, 6)->target, std::nullopt);
    EXPECT_EQ(session.offsets(widths, 6), (std::vector<double>{0, 0, 0, -393, -56, -56}));
    session.dragged(-200, false, mids, span);
    EXPECT_FALSE(session.isOutside());
    session.dragged(-200, true, mids, span);
    EXPECT_EQ(session.mouseUp(), DragOutcome::remove(3));

    // Without a drag there is no layout and every offset is 0.
    EXPECT_EQ(session.layout(widths, 6), std::nullopt);
    EXPECT_EQ(session.offsets(widths, 6), std::vector<double>(6, 0));
}

}  // namespace
}  // namespace vz
