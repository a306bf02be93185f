#pragma once

#include <functional>

namespace vz {

// Whether this process may read other apps' menus: the session offers an accessibility bus and
// its accessibility support is switched on. A watch learns this asynchronously and keeps the
// answer, so that asking costs nothing and never waits on another process.
class AtspiTrustWatch {
  public:
    struct Status {
        // Whether the session bus has answered yet.
        bool known = false;
        // Whether the session offers an accessibility bus.
        bool busOffered = false;
        // Whether the session's accessibility support is on (either of its two switches).
        bool enabled = false;

        bool trusted() const { return busOffered && enabled; }
        bool operator==(const Status&) const = default;
    };
    using Observer = std::function<void(const Status&)>;
    // What asking to switch the support on did.
    enum class Enabling { alreadyOn, switchedOn, refused, noBus };

    virtual ~AtspiTrustWatch() = default;

    // What was last learned; never waits.
    virtual Status status() const = 0;
    // `observer` is told of every change of the status, on the watch's own thread. It is
    // replaced by the next call, and never called once the watch is destroyed.
    virtual void setObserver(Observer observer) = 0;
    // Asks the session to switch its accessibility support on, once the status is known and the
    // support is off, and returns at once; `done` is told on the watch's own thread what came
    // of it.
    virtual void enable(std::function<void(Enabling)> done) = 0;
};

}  // namespace vz
