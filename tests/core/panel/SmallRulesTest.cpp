/*
 * Checks three small panel rules by calling them with literal inputs: the outset that grows a
 * touch target toward a minimum side, the once-per-app hint for sparse menu rows, and the
 * hover-to-open switch that depends on strip position.
 */
#include <gtest/gtest.h>

#include "core/panel/HoverToOpenSwitch.hpp"
#include "core/panel/SparseMenuHint.hpp"
#include "core/panel/TouchTarget.hpp"

namespace vz {
namespace {

TEST(TouchTarget, OutsetTowardsTheMinimumSide) {
    EXPECT_EQ(TouchTarget::minSide(true), 44);
    EXPECT_EQ(TouchTarget::minSide(false), 0);
    // The expected values fit half the shortfall, capped at half the last argument: (44 - 28) / 2
    // = 8, but 6 / 2 = 3 caps it, while with 40 the cap is 20 and 8 stands.
    EXPECT_EQ(TouchTarget::outset(28, 44, 6), 3);
    EXPECT_EQ(TouchTarget::outset(28, 44, 40), 8);
    EXPECT_EQ(TouchTarget::outset(50, 44, 6), 0);
    EXPECT_EQ(TouchTarget::outset(28, TouchTarget::minSide(false), 6), 0);
}

TEST(SparseMenuHint, OncePerAppForSparseRows) {
    SparseMenuHint hint;
    EXPECT_FALSE(hint.shouldShow(std::string("com.example.notes"), 2));
    EXPECT_TRUE(hint.shouldShow(std::string("com.example.notes"), 1));
    EXPECT_FALSE(hint.shouldShow(std::string("com.example.notes"), 0));
    EXPECT_TRUE(hint.shouldShow(std::string("com.example.mail"), 0));

    // A copy is kept so the two rejected calls below, one with no app id and one with an empty id,
    // can be shown to record nothing.
    const SparseMenuHint before = hint;
    EXPECT_FALSE(hint.shouldShow(std::nullopt, 0));
    EXPECT_FALSE(hint.shouldShow(std::string(), 0));
    EXPECT_EQ(hint, before);
    EXPECT_EQ(hint.shown.size(), 2u);
    EXPECT_EQ(std::string(SparseMenuHint::actionTitle), "Ask for a Preset…");
    EXPECT_TRUE(SparseMenuHint::communityURL().starts_with("https://"));
}

TEST(HoverToOpenSwitch, OnlyAtTheTop) {
    EXPECT_TRUE(HoverToOpenSwitch::isEnabled(StripPosition::top));
    EXPECT_FALSE(HoverToOpenSwitch::isEnabled(StripPosition::bottom));
    EXPECT_TRUE(HoverToOpenSwitch::shownOn(true, StripPosition::top));
    EXPECT_FALSE(HoverToOpenSwitch::shownOn(true, StripPosition::bottom));
    EXPECT_FALSE(HoverToOpenSwitch::shownOn(false, StripPosition::top));
    EXPECT_NE(HoverToOpenSwitch::note(StripPosition::top),
              HoverToOpenSwitch::note(StripPosition::bottom));
    EXPECT_TRUE(HoverToOpenSwitch::note(StripPosition::bottom).ends_with("move it back."));
}

}  // namespace
}  // namespace vz
