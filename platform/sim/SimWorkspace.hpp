#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "platform/api/Workspace.hpp"

namespace vz {

// A workspace in memory: installed applications by bundle id, the application in front, and a
// record of every link and application opened and every activation. Switches make opening fail.
class SimWorkspace final : public Workspace {
  public:
    void openURL(const std::string& url, OpenCompletion done) override;
    std::optional<std::string> applicationPath(const std::string& bundleID) const override;
    void openApplication(const std::string& path, OpenCompletion done) override;
    std::optional<std::int32_t> frontmostApplicationPID() const override;
    void activate(std::int32_t pid) override;

    void install(const std::string& bundleID, const std::string& path);
    void setFrontmost(std::optional<std::int32_t> pid);
    // Opening a link fails without a reason, or with the given one.
    void setOpenURLFails(bool fails);
    void setOpenURLError(std::optional<std::string> error);
    // The error every launch reports; none: launches succeed.
    void setOpenApplicationError(std::optional<std::string> error);

    std::vector<std::string> openedURLs() const;
    std::vector<std::string> openedApplications() const;
    std::vector<std::int32_t> activations() const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> installed_;
    std::optional<std::int32_t> frontmost_;
    std::optional<std::string> openURLError_;
    std::optional<std::string> openApplicationError_;
    std::vector<std::string> openedURLs_;
    std::vector<std::string> openedApplications_;
    std::vector<std::int32_t> activations_;
};

}  // namespace vz
