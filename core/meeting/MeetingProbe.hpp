#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/accessibility/AXSource.hpp"
#include "core/accessibility/PressResult.hpp"
#include "core/meeting/MeetingApp.hpp"
#include "core/meeting/MeetingCall.hpp"
#include "core/meeting/MeetingCommand.hpp"
#include "core/meeting/MeetingTitles.hpp"
#include "core/meeting/RunningApp.hpp"

namespace vz {

// Reading the state of a call from a desktop meeting app's menus, pressing the menu item that
// carries out a meeting command, and merging the outcomes of one poll. Synchronous and without
// state: the detector runs each walk on the meeting process's own queue, under a deadline it
// passes in with the clock to test it against. Times are seconds on one time line (the
// detector's); a clock that answers +infinity stops a walk at its next test.
//
// The walks are defined for the element types of the sources that exist (the desktop's elements
// and in-memory nodes); a source with another element type adds its instantiation in
// MeetingProbe.cpp.
struct MeetingProbe {
    MeetingProbe() = delete;

    using Now = std::function<double()>;

    // What probing one process found.
    struct Outcome {
        struct TimedOut {
            std::int32_t pid = 0;
            bool operator==(const TimedOut&) const = default;
        };
        struct NoCall {
            bool operator==(const NoCall&) const = default;
        };

        std::variant<NoCall, MeetingCall, TimedOut> value;

        static Outcome call(MeetingCall call) { return Outcome{call}; }
        // The probe of that process did not finish in time (or gave way to a press).
        static Outcome timedOut(std::int32_t pid) { return Outcome{TimedOut{pid}}; }
        static Outcome noCall() { return Outcome{NoCall{}}; }

        const MeetingCall* asCall() const { return std::get_if<MeetingCall>(&value); }
        std::optional<std::int32_t> timedOutPID() const {
            const auto* timedOut = std::get_if<TimedOut>(&value);
            return timedOut ? std::optional(timedOut->pid) : std::nullopt;
        }
        bool isNoCall() const { return std::holds_alternative<NoCall>(value); }

        bool operator==(const Outcome&) const = default;
    };

    // The standard time limit of a probe, in seconds.
    static constexpr double deadline = 0.5;
    // At most this many menu items are read in one walk.
    static constexpr int itemLimit = 399;

    // Receives the kind of an enabled meeting item, its element and its normalised title;
    // answers true to stop the walk.
    template <class E>
    using Visitor = std::function<bool(MeetingTitles::Item, const E&, const std::string&)>;

    // Walks the app's menus (not the system menu) and one submenu level below items that are no
    // meeting items and no lists of personal content, handing every enabled meeting item to the
    // visitor. Answers whether the walk came to its end (or the visitor stopped it); false when
    // the deadline, the item limit or a missing menu bar cut it short.
    template <class E>
    static bool visitMeetingItems(const AXSource<E>& source, std::int32_t pid, double deadline,
                                  const Now& now, const Visitor<E>& visitor);

    // The call in a desktop meeting app. No call for a pid that is not above 0 or is this
    // process's, an untrusted source or a web meeting (browsers are probed by the page);
    // timed out when the deadline cut the walk short.
    template <class E>
    static Outcome probe(const AXSource<E>& source, const RunningApp& app, MeetingApp kind,
                         double deadline, const Now& now);

    // Presses the menu item of the command: for the microphone the first mute or unmute item,
    // for the camera the first stop or start video item, for leaving the first leave item that
    // does not end the meeting for everyone ("end …"), else the first one that does. Never
    // presses an element another process owns (not found).
    template <class E>
    static PressResult press(const AXSource<E>& source, std::int32_t pid, MeetingCommand command,
                             double deadline, const Now& now);

    // What a meeting press reports for the source's press outcome: accepted is pressed,
    // unconfirmed stays unconfirmed, refused is failed.
    static PressResult pressResult(AXPressOutcome outcome);

    // The call of one poll: the best-ranked call found (the earliest among equals); without
    // one, the previous call in its checking form when its process timed out, else none.
    static std::optional<MeetingCall> merge(const std::vector<Outcome>& outcomes,
                                            const std::optional<MeetingCall>& previous);
};

}  // namespace vz
