#pragma once

#include <cstdint>
#include <functional>

namespace vz {

// The wait for access on the welcome flow's access step: idle until it starts, polling while
// access is missing, granted once the trust check says yes (and then for good), stopped when the
// person leaves the step. It also remembers whether the desktop's own request for access was
// shown, which happens at most once. A plain value over the trust check; the onboarding model
// drives it with its timer.
struct TrustPoll {
    enum class State : std::uint8_t { idle, polling, granted, stopped };

    State state = State::idle;
    bool prompted = false;
    // Whether this process may read other apps' menus now (no request shown).
    std::function<bool()> isTrusted;

    explicit TrustPoll(std::function<bool()> trustCheck) : isTrusted(std::move(trustCheck)) {}

    bool granted() const { return state == State::granted; }
    bool wantsTimer() const { return state == State::polling; }

    // Starts or resumes the wait: granted at once when access is there, else polling. Nothing
    // moves a granted poll.
    void start();
    // Whether the caller should show the desktop's request for access now: only the first time,
    // and only while access is missing. Never changes the state.
    bool requestAccess();
    // One re-check while polling: true when it found access (the state is then granted). Outside
    // polling it answers false without checking.
    bool tick();
    // Ends the wait without access.
    void stop();
};

}  // namespace vz
