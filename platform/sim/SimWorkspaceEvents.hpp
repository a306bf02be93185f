#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/WorkspaceEvents.hpp"
#include "platform/sim/SimDesktop.hpp"

namespace vz {

// The workspace notices of a simulated desktop. The desktop's apps are the running applications,
// in process-id order. Tests bring an app to front, launch and end apps through this object, and
// each of those calls the observers at once, on the caller's thread (the main thread in tests).
class SimWorkspaceEvents final : public WorkspaceEvents {
  public:
    explicit SimWorkspaceEvents(std::shared_ptr<SimDesktop> desktop);

    std::vector<RunningApplication> runningApplications() const override;
    std::optional<RunningApplication> frontmostApplication() const override;
    ObserverId addObserver(Event event, Observer observer) override;
    void removeObserver(ObserverId id) override;

    // Brings a running app to front and announces it; an unknown pid changes nothing.
    void activate(std::int32_t pid);
    // Starts an app on the desktop and announces the launch; none when the pid is taken.
    SimApp* launch(std::int32_t pid, std::optional<std::string> bundleID, std::string name);
    // Ends an app and announces it; the front app that ends leaves no app in front.
    void terminate(std::int32_t pid);
    // Puts an app in front without announcing it (the state at start-up).
    void setFrontmost(std::optional<std::int32_t> pid);
    // Announces an activation of an application as given, running or not (this program's own
    // activation, for instance).
    void announce(Event event, const RunningApplication& application);

    std::size_t observerCount() const;

  private:
    std::optional<RunningApplication> describe(std::int32_t pid) const;

    std::shared_ptr<SimDesktop> desktop_;
    mutable std::mutex mutex_;
    std::optional<std::int32_t> frontmost_;
    ObserverId nextId_ = 1;
    std::map<ObserverId, std::pair<Event, Observer>> observers_;
};

}  // namespace vz
