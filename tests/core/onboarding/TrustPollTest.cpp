/*
 * Tests `TrustPoll`, a four-state machine over a trust check: idle, polling, granted and stopped.
 * The `Poll` fixture counts each check. `start` checks at once: trusted goes to granted, untrusted
 * to polling, and granted never changes. `tick` checks only while polling and returns true only on
 * the move to granted. `stop` turns polling into stopped and leaves every other state alone.
 */
#include "core/onboarding/TrustPoll.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

using State = TrustPoll::State;

struct Poll {
    bool trusted = false;
    int checks = 0;
    TrustPoll poll{[this] {
        ++checks;
        return trusted;
    }};
};

TEST(TrustPoll, TransitionsFromEveryState) {
    struct Case {
        State from;
        bool trusted;
        State afterStart;
        State afterTick;
        bool tickAnswer;
        State afterStop;
    };
    const Case cases[] = {
        {State::idle, true, State::granted, State::idle, false, State::idle},
        {State::idle, false, State::polling, State::idle, false, State::idle},
        {State::polling, true, State::granted, State::granted, true, State::stopped},
        {State::polling, false, State::polling, State::polling, false, State::stopped},
        {State::granted, true, State::granted, State::granted, false, State::granted},
        {State::granted, false, State::granted, State::granted, false, State::granted},
        {State::stopped, true, State::granted, State::stopped, false, State::stopped},
        {State::stopped, false, State::polling, State::stopped, false, State::stopped},
    };
    for (const auto& c : cases) {
        // The case name is the state's numeric value, plus "trusted" when the check passes.
        const auto name = std::to_string(static_cast<int>(c.from)) + (c.trusted ? " trusted" : "");
        Poll started;
        started.trusted = c.trusted;
        // The state is set directly, so each call is tried from every state.
        started.poll.state = c.from;
        started.poll.start();
        EXPECT_EQ(started.poll.state, c.afterStart) << name;

        Poll ticked;
        ticked.trusted = c.trusted;
        ticked.poll.state = c.from;
        EXPECT_EQ(ticked.poll.tick(), c.tickAnswer) << name;
        EXPECT_EQ(ticked.poll.state, c.afterTick) << name;
        // Outside polling, tick never calls the check.
        if (c.from != State::polling) {
            EXPECT_EQ(ticked.checks, 0) << "no check outside polling: " << name;
        }

        Poll stopped;
        stopped.poll.state = c.from;
        stopped.poll.stop();
        EXPECT_EQ(stopped.poll.state, c.afterStop) << name;
    }
}

TEST(TrustPoll, TheRequestIsShownOnceAndOnlyWithoutAccess) {
    Poll p;
    // The first request without access returns true and marks the poll prompted. The second
    // request returns false.
    EXPECT_TRUE(p.poll.requestAccess());
    EXPECT_TRUE(p.poll.prompted);
    EXPECT_FALSE(p.poll.requestAccess()) << "a second press shows no request";
    EXPECT_EQ(p.poll.state, State::idle) << "asking never moves the state";

    Poll trusted;
    trusted.trusted = true;
    EXPECT_FALSE(trusted.poll.requestAccess());
    EXPECT_FALSE(trusted.poll.prompted);

    Poll granted;
    granted.poll.state = State::granted;
    // In the granted state there is nothing to request and no timer is wanted.
    EXPECT_FALSE(granted.poll.requestAccess());
    EXPECT_FALSE(granted.poll.prompted);
    EXPECT_TRUE(granted.poll.granted());
    EXPECT_FALSE(granted.poll.wantsTimer());
}

}  // namespace
}  // namespace vz
