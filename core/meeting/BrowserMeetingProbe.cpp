/*
 * Finds a web meeting call in a browser process through accessibility. `probe` first checks the
 * pid and trust. `webAreas` then searches each window depth-first, with bounds, for its first web
 * area. The area's URL names the service, and `scanControls` walks the area collecting labelled
 * controls through `classify`. `probe` decides from those controls whether a call is on and keeps
 * their elements. `press` reuses kept elements after `stillMatches` checks them again, or else
 * probes afresh. Every walk checks the caller's deadline through `now`.
 */
#include "core/meeting/BrowserMeetingProbe.hpp"

#include <algorithm>

#include "core/accessibility/AXNodeElement.hpp"
#include "core/meeting/BrowserMeetingURL.hpp"
#include "platform/api/Accessibility.hpp"

namespace vz {

namespace {

constexpr std::string_view webAreaRole = "AXWebArea";

template <class E>
std::string roleOf(const AXSource<E>& source, const E& element) {
    // A role that cannot be read gives "", which equals no role compared below.
    return source.string(element, "AXRole").value_or("");
}

// Pushes the children so that the first comes off the stack first.
template <class E, class Entry, class Make>
void pushChildren(const AXSource<E>& source, const E& element, std::vector<Entry>& stack,
                  Make make) {
    auto children = source.children(element);
    // Children are pushed in reverse, so popping yields them in document order and the walk is
    // pre-order depth-first.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        stack.push_back(make(std::move(*child)));
    }
}

// true means live, because the label offered to turn the microphone off. false means muted, and no
// value means unknown.
MicState micState(const std::optional<bool>& isOn) {
    if (!isOn) {
        return MicState::unknown;
    }
    return *isOn ? MicState::live : MicState::muted;
}

CameraState cameraState(const std::optional<bool>& isOn) {
    if (!isOn) {
        return CameraState::unknown;
    }
    return *isOn ? CameraState::on : CameraState::off;
}

}  // namespace

bool BrowserMeetingProbe::isControlRole(std::string_view role) {
    // Only elements with these roles have their labels classified as call controls.
    return role == "AXButton" || role == "AXCheckBox" || role == "AXToggle";
}

bool BrowserMeetingProbe::isSkippedRole(std::string_view role) {
    // The web-area search does not descend into elements with these roles.
    static constexpr std::string_view skipped[] = {
        "AXToolbar",     "AXMenuBar",  "AXButton",      "AXTextField",  "AXStaticText",
        "AXRadioButton", "AXCheckBox", "AXPopUpButton", "AXMenuButton", "AXImage"};
    return std::find(std::begin(skipped), std::end(skipped), role) != std::end(skipped);
}

template <class E>
std::vector<E> BrowserMeetingProbe::webAreas(const AXSource<E>& source, std::int32_t pid,
                                             const InTime& inTime) {
    std::vector<E> found;
    // A failed read gives no windows. Only the first `windowLimit` windows are searched.
    auto windows = source.elements(source.application(pid), "AXWindows").value_or(std::vector<E>{});
    if (windows.size() > windowLimit) {
        windows.resize(windowLimit);
    }
    struct Entry {
        E element;
        int depth;
    };
    for (const E& window : windows) {
        std::vector<Entry> stack;
        // A window's children start at depth 1.
        pushChildren(source, window, stack, [](E child) { return Entry{std::move(child), 1}; });
        int examined = 0;
        while (!stack.empty()) {
            Entry entry = std::move(stack.back());
            stack.pop_back();
            // The checks run after the pop. The limit counts examined elements per window, and a
            // time-out ends this window; the check below then ends the rest.
            if (examined >= webAreaSearchLimit || !inTime()) {
                break;
            }
            const std::string role = roleOf(source, entry.element);
            // Each window's search ends at its first web area, so there are at most `windowLimit`
            // areas.
            if (role == webAreaRole) {
                found.push_back(std::move(entry.element));
                break;
            }
            ++examined;
            // An element at `depthLimit` is examined, but its children are never pushed.
            if (entry.depth >= depthLimit || isSkippedRole(role)) {
                continue;
            }
            const int depth = entry.depth + 1;
            pushChildren(source, entry.element, stack, [depth](E child) {
                return Entry{std::move(child), depth};
            });
        }
        if (!inTime()) {
            break;
        }
    }
    return found;
}

template <class E>
std::optional<BrowserCallLabels::Match> BrowserMeetingProbe::classify(
    const AXSource<E>& source, const E& element, std::optional<std::string> role,
    BrowserMeetingService service) {
    // The scan passes the role it has already read, which saves a second read.
    const std::string kind = role ? std::move(*role) : roleOf(source, element);
    if (!isControlRole(kind)) {
        return std::nullopt;
    }
    std::optional<BrowserCallLabels::Match> match;
    // Label attributes are tried in order, and the first one whose label matches wins. An
    // attribute that does not match does not end the search.
    for (std::string_view attribute : labelAttributes) {
        if (auto label = source.string(element, attribute)) {
            match = BrowserCallLabels::match(*label, service);
            if (match) {
                break;
            }
        }
    }
    if (!match) {
        return std::nullopt;
    }
    const BrowserCallLabels::Control* control = match->asControl();
    // Lobby and ended matches, leave, and controls whose label states on or off are returned as
    // they are.
    if (!control || control->command == MeetingCommand::leave || control->isOn) {
        return match;
    }
    // A neutral label: the state is the check box's or toggle's own value.
    if (kind != "AXCheckBox" && kind != "AXToggle") {
        return std::nullopt;
    }
    // A missing value compares unequal to both 0 and 1, so it gives none, as does any other
    // number.
    const auto value = source.integer(element, "AXValue");
    if (value != 0 && value != 1) {
        return std::nullopt;
    }
    // For example, a Teams "microphone" check box with value 1 gives toggleMic, on.
    return BrowserCallLabels::Match::of({control->command, *value == 1});
}

template <class E>
std::optional<BrowserMeetingProbe::Scan<E>> BrowserMeetingProbe::scanControls(
    const AXSource<E>& source, const E& webArea, BrowserMeetingService service,
    const InTime& inTime) {
    Scan<E> scan;
    std::vector<E> stack;
    // The walk starts from the area's children; the area itself is not classified.
    pushChildren(source, webArea, stack, [](E child) { return child; });
    int count = 0;
    while (!stack.empty()) {
        E element = std::move(stack.back());
        stack.pop_back();
        if (!inTime()) {
            return std::nullopt;  // a half-read page is never taken for one without a call
        }
        // Past the element limit, the controls found so far count as a complete scan, unlike a
        // time-out.
        if (++count > controlSearchLimit) {
            return scan;
        }
        std::string role = roleOf(source, element);
        if (role == webAreaRole) {
            // A nested web area's whole subtree is skipped.
            continue;  // a frame inside the page
        }
        const bool control = isControlRole(role);
        auto match = classify(source, element, std::move(role), service);
        if (!match) {
            // A control with an unknown label is a leaf, while other elements are descended into.
            // A matched element is never descended into.
            if (!control) {
                pushChildren(source, element, stack, [](E child) { return child; });
            }
            continue;
        }
        switch (match->kind) {
            case BrowserCallLabels::Match::Kind::lobby:
                scan.lobby = true;
                break;
            case BrowserCallLabels::Match::Kind::ended:
                scan.ended = true;
                break;
            case BrowserCallLabels::Match::Kind::control:
                // `try_emplace` keeps the first element found for each command, with its state;
                // later duplicates are ignored.
                scan.controls.try_emplace(match->control.command, element, match->control.isOn);
                break;
        }
        // The walk stops early once every command has an element.
        if (scan.controls.size() == MeetingCommand::allCases().size()) {
            return scan;
        }
    }
    return scan;
}

template <class E>
BrowserMeetingProbe::Result<E> BrowserMeetingProbe::probe(const AXSource<E>& source,
                                                          std::int32_t pid, MeetingBrowser browser,
                                                          double deadline, const Now& now) {
    using Outcome = MeetingProbe::Outcome;
    // An invalid pid, this program's own process, or missing trust gives the default result
    // without touching the source.
    if (pid < 1 || source.ownProcessID() == pid || !source.isTrusted()) {
        return {};
    }
    // `inTime` captures `deadline` and `now` by reference; it is used only while this call runs.
    const InTime inTime = [&] { return now() < deadline; };
    const auto areas = webAreas(source, pid, inTime);
    std::optional<MeetingCall> fallback;
    for (const E& area : areas) {
        if (!inTime()) {
            return {Outcome::timedOut(pid), std::nullopt, true};
        }
        auto service = BrowserMeetingURL::service(source.url(area, "AXURL"));
        if (!service) {
            continue;
        }
        auto scan = scanControls(source, area, *service, inTime);
        if (!scan) {
            // A scan cut off by the deadline reports timedOut rather than no call.
            return {Outcome::timedOut(pid), std::nullopt, true};
        }
        const auto& controls = scan->controls;
        const auto mic = controls.find(MeetingCommand::toggleMic);
        const auto camera = controls.find(MeetingCommand::toggleCamera);
        const bool canLeave = controls.contains(MeetingCommand::leave);
        bool found = false;
        if (*service == BrowserMeetingService::teams) {
            // Teams needs both a leave control and a microphone control.
            found = canLeave && mic != controls.end();
        } else if (canLeave) {
            // Only the first Meet page without controls becomes the fallback. Later areas are
            // still scanned, and one with a found call wins.
            found = true;  // even over the lobby: the call is on
        } else if (!scan->lobby && !scan->ended && controls.empty() && !fallback) {
            // A Meet page whose controls are hidden still holds a call.
            fallback = MeetingCall{.app = MeetingApp::browser(BrowserMeetingService::meet, browser),
                                   .pid = pid,
                                   .mic = MicState::unknown,
                                   .camera = CameraState::unknown,
                                   .canLeave = false,
                                   .hasControls = false};
        }
        if (!found) {
            continue;
        }
        // Every found call has a leave control, so `canLeave` is true here.
        MeetingCall call{
            .app = MeetingApp::browser(*service, browser),
            .pid = pid,
            .mic = micState(mic == controls.end() ? std::nullopt : mic->second.second),
            .camera = cameraState(camera == controls.end() ? std::nullopt : camera->second.second),
            .canLeave = true,
            .hasControls = true};
        // Only the element handles are kept for later presses; the states are dropped.
        BrowserControls<E> kept{*service, {}};
        for (const auto& [command, entry] : controls) {
            kept.elements.emplace(command, entry.first);
        }
        return {Outcome::call(call), std::move(kept), true};
    }
    // The fallback is used only when no area held a found call.
    if (fallback) {
        return {Outcome::call(*fallback), std::nullopt, true};
    }
    // With time left this is noCall, otherwise timedOut. The last field is whether any web area
    // was found.
    return {inTime() ? Outcome::noCall() : Outcome::timedOut(pid), std::nullopt, !areas.empty()};
}

template <class E>
bool BrowserMeetingProbe::stillMatches(const AXSource<E>& source, const E& element,
                                       std::int32_t pid, BrowserMeetingService service,
                                       MeetingCommand command) {
    // A kept element must still belong to the same process.
    if (source.owner(element) != pid) {
        return false;
    }
    // The element is classified again from its current label. Only the command is compared, so a
    // control whose state flipped since the probe still matches.
    auto match = classify(source, element, std::nullopt, service);
    const BrowserCallLabels::Control* control = match ? match->asControl() : nullptr;
    return control && control->command == command;
}

template <class E>
PressResult BrowserMeetingProbe::press(const AXSource<E>& source, std::int32_t pid,
                                       MeetingBrowser browser, MeetingCommand command,
                                       const std::optional<BrowserControls<E>>& cached,
                                       double deadline, const Now& now) {
    // Past the deadline, the press fails before any accessibility work.
    if (!(now() < deadline)) {
        return PressResult::failed;
    }
    if (cached) {
        const E* element = cached->element(command);
        if (element && stillMatches(source, *element, pid, cached->service, command)) {
            // A kept element that still matches is pressed without a new probe.
            return MeetingProbe::pressResult(source.pressOutcome(*element));
        }
    }
    // The fresh probe shares the same deadline, and its controls are not handed back to the
    // caller.
    auto fresh = probe(source, pid, browser, deadline, now);
    if (fresh.controls) {
        const E* element = fresh.controls->element(command);
        if (element && stillMatches(source, *element, pid, fresh.controls->service, command)) {
            return MeetingProbe::pressResult(source.pressOutcome(*element));
        }
    }
    // notFound means time remained but no element for the command matched; failed means the
    // deadline passed.
    return now() < deadline ? PressResult::notFound : PressResult::failed;
}

// Explicitly instantiates each template member for an element type, so the definitions can stay in
// this file.
#define VZ_BROWSER_PROBE_INSTANTIATE(E)                                                            \
    template BrowserMeetingProbe::Result<E> BrowserMeetingProbe::probe<E>(                         \
        const AXSource<E>&, std::int32_t, MeetingBrowser, double, const Now&);                     \
    template PressResult BrowserMeetingProbe::press<E>(                                            \
        const AXSource<E>&, std::int32_t, MeetingBrowser, MeetingCommand,                          \
        const std::optional<BrowserControls<E>>&, double, const Now&);                             \
    template std::vector<E> BrowserMeetingProbe::webAreas<E>(const AXSource<E>&, std::int32_t,     \
                                                             const InTime&);                       \
    template std::optional<BrowserMeetingProbe::Scan<E>> BrowserMeetingProbe::scanControls<E>(     \
        const AXSource<E>&, const E&, BrowserMeetingService, const InTime&);                       \
    template std::optional<BrowserCallLabels::Match> BrowserMeetingProbe::classify<E>(             \
        const AXSource<E>&, const E&, std::optional<std::string>, BrowserMeetingService);          \
    template bool BrowserMeetingProbe::stillMatches<E>(const AXSource<E>&, const E&, std::int32_t, \
                                                       BrowserMeetingService, MeetingCommand);

// One instantiation per element type used: AXUIElement and AXNodeElement.
VZ_BROWSER_PROBE_INSTANTIATE(AXUIElement)
VZ_BROWSER_PROBE_INSTANTIATE(AXNodeElement)

#undef VZ_BROWSER_PROBE_INSTANTIATE

}  // namespace vz
