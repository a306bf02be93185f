/*
 * Exercises the pieces behind dragging a strip item. ReorderDrop records a move or removal by the
 * ids around its gap, then resolves it again against whatever list is current. RemoveZone measures
 * how far the pointer lies outside the strip and adds hysteresis to the inside/outside answer.
 * ReorderGesture steps a drag through idle, dragging, settling and removing. MotionGeneration
 * hands out tokens so that only the newest one counts as current.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/editing/MotionGeneration.hpp"
#include "core/editing/RemoveZone.hpp"
#include "core/editing/ReorderDrop.hpp"
#include "core/editing/ReorderGesture.hpp"

namespace vz {
namespace {

using Drop = ReorderDrop<std::string, std::string>;
using Ids = std::vector<std::string>;
using Resolved = Drop::Resolved;

// Drop::move takes the item index, the gap it lands in (0 to ids.size()) and a target. It returns
// nullopt for a gap at the item or just after it, since either leaves the order as it is. It also
// returns nullopt for an index or gap out of range. The Kind records the item it lands before,
// then the one it lands after, with nullopt at either end.
TEST(ReorderDrop, MadeByIdsAroundTheGap) {
    const Ids abc = {"a", "b", "c"};
    EXPECT_EQ(Drop::move(2, 2, abc, "t"), std::nullopt);
    EXPECT_EQ(Drop::move(2, 3, abc, "t"), std::nullopt);
    EXPECT_EQ(Drop::move(3, 0, abc, "t"), std::nullopt);
    EXPECT_EQ(Drop::move(0, 4, abc, "t"), std::nullopt);
    EXPECT_EQ(Drop::move(0, -1, abc, "t"), std::nullopt);
    // Moving c into gap 0 puts it before a and after nothing, hence move("a", nullopt).
    EXPECT_EQ(Drop::move(2, 0, abc, "t"), (Drop{"t", "c", Drop::Kind::move("a", std::nullopt)}));
    EXPECT_EQ(Drop::move(0, 3, abc, "t"), (Drop{"t", "a", Drop::Kind::move(std::nullopt, "c")}));
    EXPECT_EQ(Drop::remove(1, abc, "t"), (Drop{"t", "b", Drop::Kind::remove()}));
    EXPECT_EQ(Drop::remove(3, abc, "t"), std::nullopt);
}

TEST(ReorderDrop, TheOrderARowShowsAfterTheDrop) {
    const Ids abc = {"a", "b", "c"};
    struct Case {
        int from;
        int insertion;
        Ids moved;
    };
    const std::vector<Case> moves = {
        {2, 0, {"c", "a", "b"}},  // the third to the front
        {0, 3, {"b", "c", "a"}},  // the first to the end
        {0, 2, {"b", "a", "c"}},  // behind its neighbour
        {1, 1, abc},              // its own gaps change nothing
        {1, 2, abc},
        {0, 9, {"b", "c", "a"}},   // a gap past the end is the end
        {1, -4, {"b", "a", "c"}},  // before the front is the front
        {3, 0, abc},               // no such item
        {-1, 0, abc},
    };
    // Unlike Drop::move, which refuses such input, movedOrder clamps a gap outside 0…size. It
    // returns the list unchanged for an unknown item. Gaps count in the list before the move: from
    // 0 into gap 2 takes a out and lands it between b and c.
    for (const Case& c : moves) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.insertion));
        EXPECT_EQ(Drop::movedOrder(abc, c.from, c.insertion), c.moved);
    }
    // removedOrder drops the index when it is valid and otherwise returns the list as it was, an
    // empty list included.
    EXPECT_EQ(Drop::removedOrder(abc, 1), (Ids{"a", "c"}));
    EXPECT_EQ(Drop::removedOrder(abc, 3), abc);
    EXPECT_EQ(Drop::removedOrder(abc, -1), abc);
    EXPECT_EQ(Drop::removedOrder({}, 0), Ids{});
}

TEST(ReorderDrop, ResolvesAgainstTheCurrentList) {
    const auto toFront = *Drop::move(2, 0, {"a", "b", "c"}, "t");
    const auto toEnd = *Drop::move(0, 3, {"a", "b", "c"}, "t");
    const auto removal = *Drop::remove(1, {"a", "b", "c"}, "t");
    struct Case {
        const char* name;
        const Drop& drop;
        Ids ids;
        std::string target;
        std::optional<Resolved> resolved;
    };
    // resolve looks the stored ids up in the given list. With x in front, c sits at 3 and the gap
    // before a becomes 1. Only the recorded neighbour is matched, so x ahead of a does not block a
    // move recorded as landing before a. A missing id, a different target or a result that changes
    // nothing gives nullopt.
    const Case cases[] = {
        {"unchanged list", toFront, {"a", "b", "c"}, "t", Resolved::move(2, 0)},
        {"item inserted in front", toFront, {"x", "a", "b", "c"}, "t", Resolved::move(3, 1)},
        {"another target", toFront, {"a", "b", "c"}, "u", std::nullopt},
        {"before item deleted", toFront, {"b", "c"}, "t", std::nullopt},
        {"moved item deleted", toFront, {"a", "b"}, "t", std::nullopt},
        {"would change nothing", toFront, {"c", "a", "b"}, "t", std::nullopt},
        {"to the end", toEnd, {"a", "b", "c"}, "t", Resolved::move(0, 3)},
        {"after item deleted", toEnd, {"a", "b"}, "t", std::nullopt},
        {"removal where it stands", removal, {"c", "a", "b"}, "t", Resolved::remove(2)},
        {"removal of a gone item", removal, {"a", "c"}, "t", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.drop.resolve(c.ids, c.target), c.resolved) << c.name;
    }
}

// distance is how far the point lies outside the rect on whichever axis it is farther out. (130,
// -10) is 30 to the right and 10 above, so the answer is 30. A point on the edge, like (100, 40),
// counts as inside.
TEST(RemoveZone, DistanceAlongTheFarthestAxisWithHysteresis) {
    const Rect strip(0, 0, 100, 40);
    EXPECT_EQ(RemoveZone::distance({130, -10}, strip), 30);
    EXPECT_EQ(RemoveZone::distance({50, 20}, strip), 0);
    EXPECT_EQ(RemoveZone::distance({100, 40}, strip), 0);
    EXPECT_EQ(RemoveZone::distance({-5, 60}, strip), 20);
    EXPECT_EQ(RemoveZone::distance({50, -30}, strip), 30);

    // The threshold depends on the previous answer. From inside, the distance must exceed 24. Once
    // outside, the answer holds down to 16, so jitter near either line does not flip it.
    EXPECT_FALSE(RemoveZone::isOutside(24, false));
    EXPECT_TRUE(RemoveZone::isOutside(24.5, false));
    EXPECT_TRUE(RemoveZone::isOutside(16, true));
    EXPECT_FALSE(RemoveZone::isOutside(15.9, true));

    // A drag pulled out across the threshold and back, feeding each answer back in.
    bool outside = false;
    std::vector<bool> seen;
    // 25 is the first value over 24, and 16 still holds. 15 drops back inside, and the later 20
    // and 24 stay inside until 30.
    for (double d : {10.0, 20.0, 24.0, 25.0, 20.0, 16.0, 15.0, 20.0, 24.0, 30.0}) {
        outside = RemoveZone::isOutside(d, outside);
        seen.push_back(outside);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, false, false, true, true, true, false, false, false,
                                       true}));
}

TEST(ReorderGesture, PhasesAndTheCancelledDrag) {
    ReorderGesture g;
    // While idle, cancel, ended and died all return false, because there is no drag to act on.
    EXPECT_FALSE(g.isActive());
    EXPECT_FALSE(g.cancel());
    EXPECT_FALSE(g.cancelled);
    EXPECT_FALSE(g.ended(false));
    EXPECT_FALSE(g.died());
    EXPECT_EQ(g.phase, ReorderGesture::Phase::idle);

    // changed() starts a drag from idle and keeps reporting true while the phase is dragging.
    EXPECT_TRUE(g.changed());
    EXPECT_EQ(g.phase, ReorderGesture::Phase::dragging);
    EXPECT_TRUE(g.changed());
    EXPECT_TRUE(g.cancel());
    EXPECT_EQ(g.phase, ReorderGesture::Phase::settling);
    EXPECT_TRUE(g.cancelled);
    EXPECT_FALSE(g.changed());
    EXPECT_EQ(g.phase, ReorderGesture::Phase::settling);
    // reset returns to idle but keeps the cancelled flag. changed() therefore keeps refusing the
    // same pointer drag until ended() clears the flag; ended itself returns false here, as no drag
    // is running.
    g.reset();
    EXPECT_FALSE(g.changed());  // still the cancelled pointer drag
    EXPECT_EQ(g.phase, ReorderGesture::Phase::idle);
    EXPECT_FALSE(g.ended(false));
    EXPECT_FALSE(g.cancelled);
    EXPECT_TRUE(g.changed());
    // Ending with true sends the drag to removing instead of settling.
    EXPECT_TRUE(g.ended(true));
    EXPECT_EQ(g.phase, ReorderGesture::Phase::removing);
    EXPECT_FALSE(g.changed());  // settling and removing stay as they are
    g.reset();
    EXPECT_TRUE(g.changed());
    // died() ends a running drag by settling it.
    EXPECT_TRUE(g.died());
    EXPECT_EQ(g.phase, ReorderGesture::Phase::settling);
}

TEST(MotionGeneration, OnlyTheNewestTokenIsCurrent) {
    MotionGeneration generation;
    // next() returns the increased counter and makes it the only current token, so anything
    // holding an older token can see it has been superseded.
    EXPECT_TRUE(generation.isCurrent(0));
    const int first = generation.next();
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(generation.isCurrent(0));
    generation.next();
    EXPECT_FALSE(generation.isCurrent(first));
    EXPECT_TRUE(generation.isCurrent(2));
}

}  // namespace
}  // namespace vz
