#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "platform/api/Workspace.hpp"

namespace vz {

// A workspace in memory: installed applications by bundle id, running applications, the one in
// front, and a record of every link and application opened and every activation. Switches make
// opening fail; an application launch can be held back until the test completes it.
class SimWorkspace final : public Workspace {
  public:
    explicit SimWorkspace(std::int32_t ownPID = 42) : ownPID_(ownPID) {}

    bool openURL(const std::string& url) override;
    std::optional<std::string> applicationPath(const std::string& bundleID) const override;
    void openApplication(const std::string& path, OpenCompletion done) override;
    std::optional<Application> runningApplication(std::int32_t pid) const override;
    std::optional<std::int32_t> frontmostApplicationPID() const override;
    void activate(std::int32_t pid) override;
    std::int32_t ownProcessIdentifier() const override { return ownPID_; }

    void install(const std::string& bundleID, const std::string& path);
    void addRunning(Application application);
    void terminate(std::int32_t pid);
    void setFrontmost(std::optional<std::int32_t> pid);
    void setOpenURLFails(bool fails);
    // The error every launch reports; none: launches succeed.
    void setOpenApplicationError(std::optional<std::string> error);

    std::vector<std::string> openedURLs() const;
    std::vector<std::string> openedApplications() const;
    std::vector<std::int32_t> activations() const;

  private:
    mutable std::mutex mutex_;
    std::int32_t ownPID_;
    std::map<std::string, std::string> installed_;
    std::map<std::int32_t, Application> running_;
    std::optional<std::int32_t> frontmost_;
    bool openURLFails_ = false;
    std::optional<std::string> openApplicationError_;
    std::vector<std::string> openedURLs_;
    std::vector<std::string> openedApplications_;
    std::vector<std::int32_t> activations_;
};

}  // namespace vz
