/*
 * Tests Signal and Published. A Signal calls its subscribers in connection order, and a
 * Subscription disconnects when reset or destroyed, even during an emit or after the signal is
 * gone. Published holds a value and calls its subscribers when it is set, changed or modified.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/base/Published.hpp"
#include "core/base/Signal.hpp"

namespace vz {
namespace {

TEST(Signal, CallsSubscribersInOrderUntilTheirSubscriptionEnds) {
    Signal<int> signal;
    std::vector<std::string> calls;
    auto a = signal.connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
    std::optional<Subscription> b =
        signal.connect([&](int v) { calls.push_back("b" + std::to_string(v)); });
    signal.emit(1);
    b.reset();
    signal.emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
    // Only a is still connected after b's subscription was reset.
    EXPECT_EQ(signal.subscriberCount(), 1u);
}

TEST(Signal, ASubscriberDisconnectedDuringAnEmitIsNotCalled) {
    Signal<> signal;
    Subscription second;
    int secondCalls = 0;
    // first was connected first, so it runs first and disconnects second in the middle of the same
    // emit.
    auto first = signal.connect([&] { second.reset(); });
    second = signal.connect([&] { ++secondCalls; });
    signal.emit();
    EXPECT_EQ(secondCalls, 0);
}

TEST(Signal, ASubscriptionMayOutliveItsSignal) {
    Subscription sub;
    {
        Signal<> signal;
        sub = signal.connect([] {});
    }
    // The signal is already destroyed, so reset must not reach back into it.
    sub.reset();  // must not touch the signal that is gone
    EXPECT_FALSE(sub.isConnected());
}

TEST(Published, NotifiesOnSetAndOnlyOnChangeWhenAsked) {
    Published<int> value(1);
    std::vector<int> seen;
    auto sub = value.subscribe([&](const int& v) { seen.push_back(v); });
    value.set(1);
    EXPECT_FALSE(value.setIfChanged(1));
    EXPECT_TRUE(value.setIfChanged(2));
    value.modify([](int& v) { v += 10; });
    // Subscribing did not report the current value. set(1) reported an unchanged 1,
    // setIfChanged(1) reported nothing, and modify reported 12.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 12}));
    EXPECT_EQ(*value, 12);
}

}  // namespace
}  // namespace vz
