#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "platform/api/Workspace.hpp"

namespace vz {

// A workspace in memory: installed applications by bundle id, the running applications, the
// application in front, and a record of every link and application opened and every activation.
// Switches make opening fail. Notices go to the observers at once, on the thread that made the
// change (tests make changes on their main thread).
class SimWorkspace final : public Workspace {
  public:
    bool openURL(const std::string& url) override;
    std::optional<std::string> applicationPath(const std::string& bundleID) const override;
    void openApplication(const std::string& path, OpenCompletion done) override;
    std::optional<std::int32_t> frontmostApplicationPID() const override;
    // Brings the application to the front (an activation notice when it was not).
    void activate(std::int32_t pid) override;
    std::vector<RunningApplication> runningApplications() const override;
    ObserverToken addObserver(Observer observer) override;
    void removeObserver(ObserverToken token) override;

    void install(const std::string& bundleID, const std::string& path);
    // Puts the application in front; an activation notice when it changed to an application.
    void setFrontmost(std::optional<std::int32_t> pid);
    // The application starts running (a launch notice).
    void launch(const RunningApplication& application);
    // The application ends (a termination notice); it is no longer in front.
    void terminate(std::int32_t pid);
    void setOpenURLFails(bool fails);
    // The error every launch reports; none: launches succeed.
    void setOpenApplicationError(std::optional<std::string> error);

    std::vector<std::string> openedURLs() const;
    std::vector<std::string> openedApplications() const;
    std::vector<std::int32_t> activations() const;

  private:
    // Changes the front application under the lock; answers the notice to send, if any.
    std::optional<Notice> front(std::optional<std::int32_t> pid);
    void notify(const Notice& notice);

    mutable std::mutex mutex_;
    std::map<std::string, std::string> installed_;
    std::map<std::int32_t, RunningApplication> running_;
    std::optional<std::int32_t> frontmost_;
    bool openURLFails_ = false;
    std::optional<std::string> openApplicationError_;
    std::vector<std::string> openedURLs_;
    std::vector<std::string> openedApplications_;
    std::vector<std::int32_t> activations_;
    ObserverToken nextToken_ = 0;
    std::map<ObserverToken, Observer> observers_;
};

}  // namespace vz
