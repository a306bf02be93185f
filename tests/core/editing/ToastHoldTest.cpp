#include <gtest/gtest.h>

#include "core/editing/ToastHold.hpp"

namespace vz {
namespace {

using HoldReason = ToastHold::Reason;
using Change = ToastHold::Change;

TEST(ToastHoldTest, OnlyTheStepBetweenFreeAndHeldIsAChange) {
    struct Step {
        HoldReason reason;
        bool on;
        Change change;
        bool held;
    };
    // One hold taken through every case, in order.
    const std::vector<Step> steps{
        {HoldReason::hover, false, Change::none, false},     // removing from a free hold
        {HoldReason::hover, true, Change::pause, true},      // the first reason
        {HoldReason::hover, true, Change::none, true},       // the same again
        {HoldReason::voiceOver, true, Change::none, true},   // a second reason
        {HoldReason::focus, false, Change::none, true},      // one never set
        {HoldReason::focus, true, Change::none, true},       // a third
        {HoldReason::hover, false, Change::none, true},      // one of three goes
        {HoldReason::voiceOver, false, Change::none, true},  // one of two goes
        {HoldReason::focus, false, Change::resume, false},   // the last goes
    };
    ToastHold hold;
    EXPECT_FALSE(hold.isHeld());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        EXPECT_EQ(hold.set(step.reason, step.on), step.change) << "step " << i;
        EXPECT_EQ(hold.isHeld(), step.held) << "step " << i;
    }
    EXPECT_EQ(hold, ToastHold());
}

}  // namespace
}  // namespace vz
