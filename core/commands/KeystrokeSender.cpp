/*
 * Posts one keystroke to a target process after a sequence of checks. It first waits for the keys
 * of the triggering shortcut to be let go, then asks KeystrokeGuard whether sending is allowed. It
 * then checks that the route can reach a background target and that events can be made for the key
 * code. Only then does it post a key-down, pause, and post a key-up through the same route with
 * the same flags. The pause function is injected, so the wait can be replaced.
 */
#include "core/commands/KeystrokeSender.hpp"

#include <chrono>
#include <thread>

#include "core/commands/FocusedSubrole.hpp"
#include "core/commands/KeystrokeGuard.hpp"
#include "platform/api/Keys.hpp"

namespace vz {

KeystrokeSender::KeystrokeSender(std::shared_ptr<KeyEventPoster> poster,
                                 std::shared_ptr<FocusedElement> focused,
                                 std::shared_ptr<SecureInput> secureInput, std::int32_t ownPID,
                                 Pause pause)
    : poster_(std::move(poster)),
      focused_(std::move(focused)),
      secureInput_(std::move(secureInput)),
      ownPID_(ownPID),
      pause_(std::move(pause)) {
    // An empty pause is replaced by a real sleep of the given number of seconds.
    if (!pause_) {
        pause_ = [](double seconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        };
    }
}

KeystrokeSender::Result KeystrokeSender::sendKeystroke(const Keystroke& keystroke,
                                                       std::optional<std::int32_t> target,
                                                       bool targetInFront,
                                                       const std::optional<HotKey>& shortcut) {
    if (shortcut) {
        const auto flags = Keys::eventFlagsOfModifiers(shortcut->modifiers);
        // 2.0 / 0.01 gives 200 looks, so the sender pauses at most 200 times, about two seconds,
        // before refusing.
        const int looks = static_cast<int>(letGoLimit / letGoStep);
        int look = 0;
        while (poster_->isHeld(static_cast<std::uint16_t>(shortcut->keyCode), flags)) {
            // The callback fires once, the first time the keys are found held.
            if (look == 0 && onHeldShortcut) {
                onHeldShortcut();
            }
            // The held check runs once more after the last pause; a 201st held reading blocks.
            if (++look > looks) {
                return Result::block(stillHeldText);
            }
            pause_(letGoStep);
        }
    }
    const bool secure = secureInput_->isSecureEventInputEnabled();
    // The lambda dereferences target, but KeystrokeGuard calls it only after confirming that there
    // is a valid target.
    const auto decision = KeystrokeGuard::decide(target, ownPID_, secure, [&] {
        return FocusedSubrole::read(*focused_, *target, subroleTimeout);
    });
    if (decision.kind == KeystrokeGuard::Decision::blocked) {
        return Result::block(decision.text);
    }
    // Where keys reach only the front app, a keystroke for a process in the background would
    // land in whatever app is in front instead.
    if ((keystroke.viaEventTap() || !poster_->postsToBackgroundProcesses()) && !targetInFront) {
        return Result::block(KeystrokeGuard::notFrontNotice);
    }
    const auto event = keystroke.event();
    // A key code for which no events can be made is a failure rather than a block, so callers can
    // tell it apart from a guard refusal.
    if (!poster_->canMakeEvents(event.keyCode)) {
        return Result::failure(couldNotMakeText);
    }
    const auto route =
        keystroke.viaEventTap() ? KeyEventPoster::Route::eventTap : KeyEventPoster::Route::process;
    // The key-down and the key-up carry the same flags and are keyUpDelay, 8 ms, apart.
    poster_->post(route, *target, event.keyCode, event.flags, true);
    pause_(keyUpDelay);
    poster_->post(route, *target, event.keyCode, event.flags, false);
    return Result::success();
}

}  // namespace vz
