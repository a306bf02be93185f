/*
 * Drives StripEditSession over a six-slot row to check how edit keys become effects. begin turns
 * the session on and selects the first movable slot, and handle turns keys into done, undo, move
 * or remove effects or shifts the selection. reselect repairs the selection after the row changes.
 * The static ends and accessibilityActions give the rules for outside events and for each slot's
 * actions. Only grouped slots are movable, and moves stay inside their group.
 */
#include <gtest/gtest.h>

#include "core/editing/StripEditSession.hpp"

namespace vz {
namespace {

using Effect = StripEditSession::Effect;
using Op = StripArrangeEdit::Operation;
using Key = StripEditKey;

// A slot without a group gets no ref and is one of the row's unmovable slots. A grouped slot gets
// a View path ref built from its id.
ArrangeSlot unnamedSlotIn(std::optional<ArrangeGroup> group, const std::string& id) {
    ArrangeSlot slot;
    slot.group = group;
    if (group) {
        slot.ref = ArrangeSlot::Ref::path({"View", id});
    }
    slot.buttonID = id;
    return slot;
}

// 0 unmovable, 1-3 set, 4 app pin, 5 unmovable.
std::vector<ArrangeSlot> sessionRow() {
    return {unnamedSlotIn(std::nullopt, "ctx"),       unnamedSlotIn(ArrangeGroup::set, "s1"),
            unnamedSlotIn(ArrangeGroup::set, "s2"),   unnamedSlotIn(ArrangeGroup::set, "s3"),
            unnamedSlotIn(ArrangeGroup::appPin, "a"), unnamedSlotIn(std::nullopt, "tail")};
}

TEST(StripEditSession, KeysBecomeEffects) {
    const auto slots = sessionRow();
    StripEditSession off;
    // A session that was never begun answers these keys with nothing, escape included.
    EXPECT_EQ(off.handle(Key::deleteKey, slots), Effect::nothing());
    EXPECT_EQ(off.handle(Key::escape, slots), Effect::nothing());

    StripEditSession session;
    session.begin(slots);
    EXPECT_TRUE(session.isOn);
    EXPECT_EQ(session.selectedID, "s1");
    EXPECT_EQ(session.selectedIndex(slots), 1);

    for (Key key : {Key::done, Key::enter, Key::escape}) {
        EXPECT_EQ(session.handle(key, slots), Effect::done());
    }
    EXPECT_EQ(session.handle(Key::undo, slots), Effect::undo());
    EXPECT_EQ(session.handle(Key::moveLeft, slots), Effect::nothing());  // first of its group
    // From index 1 one step right gives 3, and below, from index 3 one step left gives 2. So the
    // target counts the gap the slot lands before, not the slot it swaps with.
    EXPECT_EQ(session.handle(Key::moveRight, slots), Effect::of(Op::move(1, 3)));
    EXPECT_EQ(session.handle(Key::deleteKey, slots), Effect::of(Op::remove(1)));
    // Both delete keys remove the selected slot at index 1; the selection itself stays on s1.
    EXPECT_EQ(session.handle(Key::forwardDelete, slots), Effect::of(Op::remove(1)));

    EXPECT_EQ(session.handle(Key::left, slots), Effect::nothing());
    EXPECT_EQ(session.selectedID, "s1");  // the first movable slot keeps the selection
    // Three steps right reach a, and the two extra steps leave it there. So right stops at the
    // last movable slot and skips the unmovable tail.
    for (int i = 0; i < 5; ++i) {
        session.handle(Key::right, slots);
    }
    EXPECT_EQ(session.selectedID, "a");
    EXPECT_EQ(session.handle(Key::moveRight, slots), Effect::nothing());  // alone in its group
    // Back on s3 at index 3, the last of the set group, which can move left into gap 2.
    session.handle(Key::left, slots);
    EXPECT_EQ(session.handle(Key::moveLeft, slots), Effect::of(Op::move(3, 2)));

    // With an id missing from the row, delete and move answer nothing instead of acting on some
    // other slot.
    session.selectedID = "gone";
    EXPECT_EQ(session.handle(Key::deleteKey, slots), Effect::nothing());
    EXPECT_EQ(session.handle(Key::moveLeft, slots), Effect::nothing());
    session.end();
    EXPECT_FALSE(session.isOn);
    EXPECT_EQ(session.selectedID, std::nullopt);
}

TEST(StripEditSession, ARowWithoutMovableSlots) {
    const std::vector<ArrangeSlot> none = {unnamedSlotIn(std::nullopt, "x")};
    StripEditSession session;
    session.begin(none);
    EXPECT_TRUE(session.isOn);
    EXPECT_EQ(session.selectedID, std::nullopt);
    EXPECT_EQ(session.handle(Key::deleteKey, none), Effect::nothing());
    const auto slots = sessionRow();
    // With no selection, left picks the last movable slot and right picks the first.
    session.handle(Key::left, slots);
    EXPECT_EQ(session.selectedID, "a");
    session.selectedID.reset();
    session.handle(Key::right, slots);
    EXPECT_EQ(session.selectedID, "s1");
}

TEST(StripEditSession, ReselectAfterARemoval) {
    StripEditSession session;
    auto slots = sessionRow();
    session.begin(slots);
    session.selectedID = "s3";
    // Still there: nothing changes.
    session.reselect(slots, 1);
    EXPECT_EQ(session.selectedID, "s3");

    struct Case {
        const char* name;
        std::vector<ArrangeSlot> after;
        std::optional<std::string> selected;
    };
    // Each row has s3 removed from index 3. Reselection takes the slot now at index 3 if it is
    // movable, else the next movable slot to its right, else the last movable slot, else none.
    const Case cases[] = {
        {"the slot moved into its place",
         {unnamedSlotIn(std::nullopt, "ctx"), unnamedSlotIn(ArrangeGroup::set, "s1"),
          unnamedSlotIn(ArrangeGroup::set, "s2"), unnamedSlotIn(ArrangeGroup::appPin, "a")},
         "a"},
        {"the next movable slot to the right",
         {unnamedSlotIn(std::nullopt, "ctx"), unnamedSlotIn(ArrangeGroup::set, "s1"),
          unnamedSlotIn(ArrangeGroup::set, "s2"), unnamedSlotIn(std::nullopt, "tail"),
          unnamedSlotIn(ArrangeGroup::appPin, "a")},
         "a"},
        {"else the last movable slot",
         {unnamedSlotIn(ArrangeGroup::set, "s1"), unnamedSlotIn(ArrangeGroup::set, "s2"),
          unnamedSlotIn(std::nullopt, "ctx"), unnamedSlotIn(std::nullopt, "tail")},
         "s2"},
        {"no movable slot left", {unnamedSlotIn(std::nullopt, "ctx")}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case works on a copy, so every one starts with s3 selected.
        StripEditSession copy = session;
        copy.reselect(c.after, 3);
        EXPECT_EQ(copy.selectedID, c.selected) << c.name;
    }
    StripEditSession off;
    off.selectedID = "gone";
    // A session that is off leaves even a missing id alone.
    off.reselect(slots, 0);
    EXPECT_EQ(off.selectedID, "gone");
    StripEditSession fresh = session;
    fresh.selectedID = "gone";
    // Without a former index, the selection falls back to the first movable slot.
    fresh.reselect(slots, std::nullopt);
    EXPECT_EQ(fresh.selectedID, "s1");
}

TEST(StripEditSession, OutsideEventsAndAccessibilityActions) {
    using E = HideController::Event;
    // These four events end the session only when the second argument is false. Escape, use and a
    // finished press do not end it either way.
    for (const auto& event : {E::hotKey(), E::clickOutside(), E::appSwitched(), E::fullScreen()}) {
        EXPECT_TRUE(StripEditSession::ends(event, false));
        EXPECT_FALSE(StripEditSession::ends(event, true));
    }
    for (const auto& event : {E::escape(), E::used(), E::pressFinished(true)}) {
        EXPECT_FALSE(StripEditSession::ends(event, false));
    }

    const auto slots = sessionRow();
    auto names = [&](int index) {
        std::vector<std::string> out;
        for (const auto& [name, op] : StripEditSession::accessibilityActions(index, slots)) {
            out.push_back(name);
        }
        return out;
    };
    // Index 4 is alone in its group, so it is offered only Remove. Index 0 is unmovable and index
    // 6 is past the end, so both get nothing.
    EXPECT_EQ(names(4), std::vector<std::string>{"Remove"});
    EXPECT_TRUE(names(0).empty());
    EXPECT_TRUE(names(6).empty());
    // A middle slot gets both moves, with the same gap targets the keys produce, followed by
    // Remove.
    EXPECT_EQ(StripEditSession::accessibilityActions(2, slots),
              (std::vector<std::pair<std::string, Op>>{{"Move Left", Op::move(2, 1)},
                                                       {"Move Right", Op::move(2, 4)},
                                                       {"Remove", Op::remove(2)}}));
}

}  // namespace
}  // namespace vz
