/*
 * Keeps the per-process record of Chrome's accessibility attributes. The caller runs gate at each
 * poll and reports how each turn-on step went, and probed after each probe. The record asks for
 * the enhanced fallback when the manual attribute was unsupported and pages stay unreadable.
 */
#include "core/meeting/ChromeAccessibilityFlag.hpp"

#include <algorithm>

namespace vz {

ChromeAccessibilityFlag::Step ChromeAccessibilityFlag::gate(std::int32_t process, bool meeting,
                                                            double now, bool voiceOver) {
    if (pid != process) {
        *this = ChromeAccessibilityFlag{};
        pid = process;
    }
    if (meeting) {
        lastMeeting = now;
        return isOn ? Step::none() : Step::turnOn();
    }
    if (!isOn || !lastMeeting) {
        return Step::none();
    }
    // With the last meeting at 100 and now at 160, 160 - 100 >= 60 gives a revert.
    if (now - *lastMeeting >= idleRevert) {
        return revert(voiceOver);
    }
    return Step::none();
}

ChromeAccessibilityFlag::Step ChromeAccessibilityFlag::revert(bool voiceOver) {
    std::vector<Mode> modes = std::move(setByUs);
    const auto process = pid;
    *this = ChromeAccessibilityFlag{};
    pid = process;
    // The record is cleared even while VoiceOver runs, so what was turned on then stays on and is
    // no longer tracked for turning off.
    if (modes.empty() || voiceOver) {
        return Step::none();
    }
    return Step::revert(std::move(modes));
}

void ChromeAccessibilityFlag::turnedOn(std::optional<bool> previous, AXSetOutcome result) {
    if (previous == true) {
        isOn = true;  // on already: the system never turns it off
        return;
    }
    switch (result) {
        case AXSetOutcome::success:
            isOn = true;
            // When the earlier value could not be read (none), the support counts as on but
            // nothing is recorded, so nothing is turned off later.
            if (previous == false) {
                setByUs = {Mode::manual};
            }
            return;
        case AXSetOutcome::unsupported:
            isOn = true;
            if (previous == false) {
                setByUs = {Mode::manual};
            }
            manualUnsupported = true;
            emptyProbes = 0;
            return;
        case AXSetOutcome::failed:
            return;  // the next poll with a meeting asks again
    }
}

ChromeAccessibilityFlag::Step ChromeAccessibilityFlag::probed(bool foundWebArea) {
    if (!isOn || !manualUnsupported) {
        return Step::none();
    }
    if (std::find(setByUs.begin(), setByUs.end(), Mode::enhanced) != setByUs.end()) {
        return Step::none();
    }
    if (foundWebArea) {
        manualUnsupported = false;
        return Step::none();
    }
    ++emptyProbes;
    // The second probe without a web area asks for the fallback; until fellBack clears
    // manualUnsupported, each later empty probe asks again.
    return emptyProbes >= 2 ? Step::fallback() : Step::none();
}

void ChromeAccessibilityFlag::fellBack(std::optional<bool> previous, AXSetOutcome result) {
    manualUnsupported = false;
    if (previous == false &&
        (result == AXSetOutcome::success || result == AXSetOutcome::unsupported)) {
        setByUs.push_back(Mode::enhanced);
    }
}

}  // namespace vz
