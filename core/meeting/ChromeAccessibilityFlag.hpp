#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/accessibility/AXSetOutcome.hpp"

namespace vz {

// What the system turned on of one Chrome process's accessibility support, and when it last saw
// a meeting there. Reading a web page through the accessibility interface needs Chrome's support
// on, which costs Chrome processor time and memory; so it is turned on only while a meeting tab
// is open (the manual attribute first, the enhanced one when pages stay unreadable), and what
// the system itself turned on is turned off again once no meeting has been seen for a minute,
// unless VoiceOver runs then. The record decides the step of each poll; the detector carries the
// steps out on Chrome's application element and reports back. Times are monotonic seconds.
struct ChromeAccessibilityFlag {
    enum class Mode : std::uint8_t { manual, enhanced };

    static constexpr std::string_view manualAttribute = "AXManualAccessibility";
    static constexpr std::string_view enhancedAttribute = "AXEnhancedUserInterface";
    static constexpr std::string_view attribute(Mode mode) {
        return mode == Mode::manual ? manualAttribute : enhancedAttribute;
    }

    // Seconds without a meeting after which the attributes are turned off.
    static constexpr double idleRevert = 60;

    struct Step {
        enum class Kind : std::uint8_t { revert, none, turnOn, fallback };
        Kind kind = Kind::none;
        // For `revert`: write false to each, in order.
        std::vector<Mode> modes{};

        static Step revert(std::vector<Mode> modes) { return Step{Kind::revert, std::move(modes)}; }
        static Step none() { return Step{}; }
        // Turn the manual attribute on; report with turnedOn.
        static Step turnOn() { return Step{Kind::turnOn, {}}; }
        // Turn the enhanced attribute on; report with fellBack.
        static Step fallback() { return Step{Kind::fallback, {}}; }

        bool operator==(const Step&) const = default;
    };

    // The process the record is about.
    std::optional<std::int32_t> pid{};
    // The attributes the system itself turned from false to true, in order; only these are ever
    // turned off.
    std::vector<Mode> setByUs{};
    // The support is known to be on (it was already, or the system turned it on).
    bool isOn = false;
    // The manual attribute's write reported it unsupported and no web area was seen since.
    bool manualUnsupported = false;
    // Probes in a row without a web area while manualUnsupported holds.
    int emptyProbes = 0;
    std::optional<double> lastMeeting{};

    // At each poll of a Chrome process, with whether one of its active tabs is a meeting.
    // Another process starts a new record (nothing is turned off for the old one).
    Step gate(std::int32_t process, bool meeting, double now, bool voiceOver);
    // Forgets what was turned on (keeping the pid) and says what to turn off: nothing while
    // VoiceOver runs.
    Step revert(bool voiceOver);
    // The outcome of a turnOn step: the value read before (none when the read failed) and the
    // write's outcome.
    void turnedOn(std::optional<bool> previous, AXSetOutcome result);
    // After each probe of the process, with whether it found a web area.
    Step probed(bool foundWebArea);
    // The outcome of a fallback step.
    void fellBack(std::optional<bool> previous, AXSetOutcome result);

    bool operator==(const ChromeAccessibilityFlag&) const = default;
};

}  // namespace vz
