#include <gtest/gtest.h>

#include "core/editing/ToastHold.hpp"

namespace vz {
namespace {

using Reason = ToastHold::Reason;
using Change = ToastHold::Change;

TEST(ToastHoldTest, OnlyTheStepBetweenFreeAndHeldIsAChange) {
    struct Step {
        Reason reason;
        bool on;
        Change change;
        bool held;
    };
    // One hold taken through every case, in order.
    const std::vector<Step> steps{
        {Reason::hover, false, Change::none, false},     // removing from a free hold
        {Reason::hover, true, Change::pause, true},      // the first reason
        {Reason::hover, true, Change::none, true},       // the same again
        {Reason::voiceOver, true, Change::none, true},   // a second reason
        {Reason::focus, false, Change::none, true},      // one never set
        {Reason::focus, true, Change::none, true},       // a third
        {Reason::hover, false, Change::none, true},      // one of three goes
        {Reason::voiceOver, false, Change::none, true},  // one of two goes
        {Reason::focus, false, Change::resume, false},   // the last goes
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
