/*
 * Moves the access wait between its states. Granted is final, requestAccess only sets the prompted
 * flag, and tick asks the trust check only while polling.
 */
#include "core/onboarding/TrustPoll.hpp"

namespace vz {

void TrustPoll::start() {
    if (state == State::granted) {
        return;
    }
    state = isTrusted() ? State::granted : State::polling;
}

bool TrustPoll::requestAccess() {
    if (prompted || state == State::granted || isTrusted()) {
        return false;
    }
    prompted = true;
    return true;
}

bool TrustPoll::tick() {
    if (state != State::polling || !isTrusted()) {
        return false;
    }
    state = State::granted;
    return true;
}

void TrustPoll::stop() {
    if (state == State::polling) {
        state = State::stopped;
    }
}

}  // namespace vz
