#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/api/Expected.hpp"

namespace vz {

// The desktop's workspace: opening links and applications, the application in front and bringing
// one forward (the running applications themselves are RunningApplications). Callable from any
// thread; completions may arrive on any thread.
class Workspace {
  public:
    // Success, or what went wrong: a clause in this desktop's words that ends in a full stop; it
    // may be empty where nothing more can be said.
    using OpenCompletion = std::function<void(Expected<void, std::string> opened)>;

    virtual ~Workspace() = default;

    // Hands the link to the application that opens it; `done` (which may be empty) gets
    // success, or a clause saying why not in this desktop's words (it follows a colon).
    virtual void openURL(const std::string& url, OpenCompletion done) = 0;
    // Where the application with this bundle id is installed; none when it is not.
    virtual std::optional<std::string> applicationPath(const std::string& bundleID) const = 0;
    // Launches (or brings forward) the application at the path.
    virtual void openApplication(const std::string& path, OpenCompletion done) = 0;

    virtual std::optional<std::int32_t> frontmostApplicationPID() const = 0;
    // Brings the application forward.
    virtual void activate(std::int32_t pid) = 0;
};

}  // namespace vz
