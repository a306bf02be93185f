#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/accessibility/AXSource.hpp"
#include "core/accessibility/PressResult.hpp"
#include "core/meeting/BrowserCallLabels.hpp"
#include "core/meeting/BrowserControls.hpp"
#include "core/meeting/BrowserMeetingService.hpp"
#include "core/meeting/MeetingBrowser.hpp"
#include "core/meeting/MeetingCommand.hpp"
#include "core/meeting/MeetingProbe.hpp"

namespace vz {

// Finds a Google Meet or Microsoft Teams call in a browser's windows through the accessibility
// source, reads the microphone and camera state from the page's own controls, and presses one of
// them. Synchronous and without state, like the menu probe. Every walk is bounded by counts and
// by the deadline, tested before each element, as a page can expose tens of thousands of
// elements and each read is a message to another process.
//
// Defined for the element types of the sources that exist; see MeetingProbe.
struct BrowserMeetingProbe {
    BrowserMeetingProbe() = delete;

    using Now = MeetingProbe::Now;

    // The time budget of one browser probe, in seconds.
    static constexpr double deadline = 0.5;
    static constexpr std::size_t windowLimit = 20;
    // Elements examined per window while looking for its web area.
    static constexpr int webAreaSearchLimit = 400;
    // Levels below a window.
    static constexpr int depthLimit = 14;
    // Elements examined per web area while looking for controls.
    static constexpr int controlSearchLimit = 6000;

    // The roles a call control can have.
    static bool isControlRole(std::string_view role);
    // The roles the web-area search does not descend into.
    static bool isSkippedRole(std::string_view role);
    // The string attributes read for a control's label, in this order.
    static constexpr std::string_view labelAttributes[] = {"AXDescription", "AXTitle", "AXHelp"};

    template <class E>
    struct Result {
        MeetingProbe::Outcome outcome = MeetingProbe::Outcome::noCall();
        // The controls of the call found; present only with a call that has them.
        std::optional<BrowserControls<E>> controls{};
        // The walk found at least one web area (the Chrome accessibility flag learns from it).
        bool foundWebArea = false;
    };

    // One web area's call controls (element and what its label told of the state) and whether
    // it shows the lobby or the screen after a call.
    template <class E>
    struct Scan {
        std::map<MeetingCommand::Value, std::pair<E, std::optional<bool>>> controls;
        bool lobby = false;
        bool ended = false;
    };

    using InTime = std::function<bool()>;

    template <class E>
    static Result<E> probe(const AXSource<E>& source, std::int32_t pid, MeetingBrowser browser,
                           double deadline, const Now& now);
    // Presses the control of the command: a cached one that still reads as that command and
    // belongs to the process, else one found by a fresh probe. Not found when there is none
    // while time remains; failed once the deadline has passed.
    template <class E>
    static PressResult press(const AXSource<E>& source, std::int32_t pid, MeetingBrowser browser,
                             MeetingCommand command,
                             const std::optional<BrowserControls<E>>& cached, double deadline,
                             const Now& now);

    // The web areas of the browser's windows, at most one per window (the first in document
    // order).
    template <class E>
    static std::vector<E> webAreas(const AXSource<E>& source, std::int32_t pid,
                                   const InTime& inTime);
    // The controls of one web area; none when the deadline cut the scan short.
    template <class E>
    static std::optional<Scan<E>> scanControls(const AXSource<E>& source, const E& webArea,
                                               BrowserMeetingService service, const InTime& inTime);
    // What one element is for the service; a role of none is read from the element.
    template <class E>
    static std::optional<BrowserCallLabels::Match> classify(const AXSource<E>& source,
                                                            const E& element,
                                                            std::optional<std::string> role,
                                                            BrowserMeetingService service);
    // The element still belongs to the process and still reads as a control of the command.
    template <class E>
    static bool stillMatches(const AXSource<E>& source, const E& element, std::int32_t pid,
                             BrowserMeetingService service, MeetingCommand command);
};

}  // namespace vz
