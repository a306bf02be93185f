// Whether the accessibility bus may be read, and the prompt that switches it on.
#include "platform/desktop/AtspiAccessibility.hpp"

#include <cstdio>
#include <mutex>
#include <utility>

namespace vz {

namespace {

// The notices a prompt can leave behind: one for an unreachable bus, one for a switch that failed,
// and one for a switch that was made.
const char* const cannotReach =
    "Vuviduzo cannot reach the desktop's accessibility bus, so it cannot read other apps' "
    "menus. Install the at-spi2-core package, log in again and restart Vuviduzo.";
const char* const couldNotTurnOn =
    "Vuviduzo could not turn on the desktop's accessibility support, so it cannot read other "
    "apps' menus. Turn on assistive technologies in the desktop's settings.";
const char* const turnedOn =
    "Vuviduzo turned on the desktop's accessibility support so that it can read other apps' "
    "menus. Apps that were already open may need to be restarted to show theirs.";

}  // namespace

// Kept behind a shared pointer because the watch's answer holds it only weakly, so an answer that
// arrives after every owner has let go does nothing.
struct AtspiAccessibility::Trust {
    // Mutable so that the const `watcher()` can take the lock.
    mutable std::mutex mutex;
    // When set, the watch alone decides trust and does the switching; without it, the transport is
    // asked directly.
    std::shared_ptr<AtspiTrustWatch> watch;
    // The latest text a prompt said, kept until the next one replaces it; empty until a prompt
    // first says something.
    std::optional<std::string> notice;
    // A switch asked for and not answered yet: asking again waits for that answer instead of
    // switching (and saying so) twice.
    bool enabling = false;

    std::shared_ptr<AtspiTrustWatch> watcher() const {
        std::lock_guard lock(mutex);
        return watch;
    }

    // Prints every notice to standard error before taking the lock, then keeps it as the latest.
    void say(std::string text) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::lock_guard lock(mutex);
        notice = std::move(text);
    }
};

std::shared_ptr<AtspiAccessibility::Trust> AtspiAccessibility::makeTrust() {
    return std::make_shared<Trust>();
}

void AtspiAccessibility::watchTrust(std::shared_ptr<AtspiTrustWatch> watch) {
    std::lock_guard lock(trust_->mutex);
    trust_->watch = std::move(watch);
}

std::shared_ptr<AtspiTrustWatch> AtspiAccessibility::trustWatch() const {
    return trust_->watcher();
}

// Without a watch, both conditions must hold, and an enabled state the transport cannot tell (no
// value) counts as not trusted.
bool AtspiAccessibility::isProcessTrusted() const {
    if (auto watch = trust_->watcher()) {
        return watch->status().trusted();
    }
    return transport_->isReachable() && transport_->isEnabled().value_or(false);
}

bool AtspiAccessibility::isProcessTrustedWithOptions(bool prompt) {
    if (isProcessTrusted() || !prompt) {
        return isProcessTrusted();
    }
    if (auto watch = trust_->watcher()) {
        {
            std::lock_guard lock(trust_->mutex);
            // `exchange` sets the flag and returns its old value, so only the first of several
            // prompts calls `enable`; the others get false until the answer clears it.
            if (std::exchange(trust_->enabling, true)) {
                return false;
            }
        }
        // The answer comes on the watch's thread; it reaches only the shared notice.
        watch->enable([trust = std::weak_ptr<Trust>(trust_)](AtspiTrustWatch::Enabling done) {
            auto alive = trust.lock();
            if (!alive) {
                return;
            }
            {
                std::lock_guard lock(alive->mutex);
                // The flag is cleared for every answer, `alreadyOn` included, so that a later
                // prompt may ask again.
                alive->enabling = false;
            }
            switch (done) {
                case AtspiTrustWatch::Enabling::alreadyOn:
                    // Already on: nothing was switched, and the previous notice stays.
                    break;
                case AtspiTrustWatch::Enabling::switchedOn:
                    alive->say(turnedOn);
                    break;
                case AtspiTrustWatch::Enabling::refused:
                    alive->say(couldNotTurnOn);
                    break;
                case AtspiTrustWatch::Enabling::noBus:
                    alive->say(cannotReach);
                    break;
            }
        });
        // The switch is still pending, so the prompt answers false; its result shows later through
        // the watch's status and the notice.
        return false;
    }
    // Without a watch, the switch is made on the caller's thread, and each outcome leaves its
    // notice.
    if (!transport_->isReachable()) {
        trust_->say(cannotReach);
        return false;
    }
    if (!transport_->enable()) {
        trust_->say(couldNotTurnOn);
        return false;
    }
    trust_->say(turnedOn);
    // Checked again rather than assumed: true only if the transport now reports itself reachable
    // and enabled.
    return isProcessTrusted();
}

std::optional<std::string> AtspiAccessibility::lastPromptNotice() const {
    std::lock_guard lock(trust_->mutex);
    return trust_->notice;
}

}  // namespace vz
