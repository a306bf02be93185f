#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vz {

// An object on the accessibility bus: the connection that serves it and its object path.
struct AtspiRef {
    std::string bus;
    std::string path;

    bool operator==(const AtspiRef&) const = default;
};

// One question to the accessibility bus.
struct AtspiCall {
    enum class Kind : std::uint8_t {
        children,      // the object's children, a list of refs
        role,          // its role number
        name,          // its name, a text
        description,   // its description, a text
        states,        // its state bits, one 64-bit set
        childCount,    // the number of its children
        keyBinding,    // the key binding of its first action, a text
        doAction,      // performs its first (default) action; true when the app accepted it
        applications,  // the applications registered on the bus, a list of refs (no target)
        processID,     // the process that owns the connection `target.bus` (no path)
        // The objects below it with the focused state, in tree order, at most
        // `maxFocusedObjects`: one question the app answers itself, where it offers it
        // (a list of refs; an app without it answers vanished).
        focusedObjects,
        documentAddress,  // the address of the document it shows, a text ("" when none)
        extents,          // its box on the screen, an AtspiBox
    };
    static constexpr int maxFocusedObjects = 16;

    Kind kind = Kind::role;
    AtspiRef target;
};

// Where an object is drawn on the screen, in pixels.
struct AtspiBox {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const AtspiBox&) const = default;
};

// Why a call has no answer.
enum class AtspiFailure : std::uint8_t {
    timedOut,     // no answer within the time limit
    vanished,     // the object, its connection or the method does not exist (any more)
    refused,      // any other error the app or the bus answered
    unreachable,  // the accessibility bus is not connected
};

// The answer to one call: a failure, or the value of the call's kind.
using AtspiReply = std::variant<AtspiFailure, bool, std::int64_t, std::uint64_t, std::string,
                                std::vector<AtspiRef>, AtspiBox>;

// The value of a reply when it is of that kind; null otherwise.
template <class T>
const T* replyAs(const AtspiReply& reply) {
    return std::get_if<T>(&reply);
}

// The connection to the desktop's accessibility bus and to the session bus's accessibility
// status. Calls block their thread; a batch is sent at once and waited for together, so that it
// costs about one round trip, and each call of it waits at most the time limit given.
class AtspiTransport {
  public:
    virtual ~AtspiTransport() = default;

    // Whether the accessibility bus can be reached (connecting to it when not yet connected).
    virtual bool isReachable() = 0;
    // Whether the session's accessibility support is switched on; none when the session bus
    // does not answer.
    virtual std::optional<bool> isEnabled() = 0;
    // Switches the session's accessibility support on; false when that failed.
    virtual bool enable() = 0;
    // Sends every call, then waits for all answers, each for at most `timeout` seconds. The
    // answers are in the order of the calls.
    virtual std::vector<AtspiReply> call(std::span<const AtspiCall> calls, float timeout) = 0;
};

}  // namespace vz
