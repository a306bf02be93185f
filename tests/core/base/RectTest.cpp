/*
 * Tests Rect, built from origin x and y and then width and height. It covers edge and middle
 * values, half-open and closed containment, insetting, intersection and union.
 */
#include "core/base/Rect.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(Rect, EdgesAndMiddles) {
    const Rect r{10, 20, 100, 40};
    EXPECT_EQ(r.minX(), 10);
    // maxX is 10 + 100, and midX is 10 + 100 / 2.
    EXPECT_EQ(r.maxX(), 110);
    EXPECT_EQ(r.midX(), 60);
    EXPECT_EQ(r.minY(), 20);
    EXPECT_EQ(r.maxY(), 60);
    EXPECT_EQ(r.center(), (Point{60, 40}));
    EXPECT_EQ(Rect(Point{1, 2}, Size{3, 4}), (Rect{1, 2, 3, 4}));
}

TEST(Rect, ContainmentIsHalfOpenOrClosed) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.contains({0, 0}));
    // contains excludes the right and bottom edges, while containsIncludingEdges keeps them.
    EXPECT_FALSE(r.contains({10, 5}));
    EXPECT_FALSE(r.contains({5, 10}));
    EXPECT_TRUE(r.containsIncludingEdges({10, 10}));
    EXPECT_FALSE(r.containsIncludingEdges({10.01, 10}));
}

TEST(Rect, InsetIntersectionAndUnion) {
    const Rect r{0, 0, 10, 10};
    // insetBy(-2, 1) grows the width by 2 on each side to 14 and shrinks the height by 1 on each
    // side to 8.
    EXPECT_EQ(r.insetBy(-2, 1), (Rect{-2, 1, 14, 8}));
    EXPECT_EQ(r.intersection({5, 5, 10, 10}), (Rect{5, 5, 5, 5}));
    // Rectangles that share an edge intersect in a zero-width rectangle, while a gap gives
    // nullopt.
    EXPECT_EQ(r.intersection({10, 0, 5, 5}), (Rect{10, 0, 0, 5}));  // touching
    EXPECT_EQ(r.intersection({11, 0, 5, 5}), std::nullopt);
    // The union spans x from 0 to 25 and y from -5 to 10, so its height is 15.
    EXPECT_EQ(r.unionWith({20, -5, 5, 5}), (Rect{0, -5, 25, 15}));
}

}  // namespace
}  // namespace vz
