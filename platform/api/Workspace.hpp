#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/RunningApplications.hpp"

namespace vz {

// The desktop's workspace: opening links and applications, the application in front and bringing
// one forward (the running applications themselves are RunningApplications), and notices of
// applications coming to the front, starting and ending. Callable from any thread; completions
// may arrive on any thread.
class Workspace {
  public:
    // None on success, else what went wrong.
    using OpenCompletion = std::function<void(std::optional<std::string> error)>;

    // One change among the running applications.
    struct Notice {
        enum class Kind : std::uint8_t {
            // The application came to the front.
            activated,
            launched,
            terminated,
        };
        Kind kind = Kind::activated;
        // For `terminated`, the application as it was last known.
        RunningApplication application;

        bool operator==(const Notice&) const = default;
    };
    using Observer = std::function<void(const Notice&)>;
    using ObserverToken = std::uint64_t;

    virtual ~Workspace() = default;

    // Hands the link to the application that opens it; false when that failed.
    virtual bool openURL(const std::string& url) = 0;
    // Where the application with this bundle id is installed; none when it is not.
    virtual std::optional<std::string> applicationPath(const std::string& bundleID) const = 0;
    // Launches (or brings forward) the application at the path.
    virtual void openApplication(const std::string& path, OpenCompletion done) = 0;

    virtual std::optional<std::int32_t> frontmostApplicationPID() const = 0;
    // Brings the application forward.
    virtual void activate(std::int32_t pid) = 0;

    // The applications running now, in no particular order.
    virtual std::vector<RunningApplication> runningApplications() const = 0;
    // Calls `observer` with every change from now on, on the main thread, until the token is
    // removed; once removeObserver has returned on the main thread it is not called again.
    virtual ObserverToken addObserver(Observer observer) = 0;
    virtual void removeObserver(ObserverToken token) = 0;
};

}  // namespace vz
