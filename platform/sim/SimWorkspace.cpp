/*
 * Stands in for the workspace, with all state held under one mutex. The installed map links bundle
 * ids to paths, frontmost_ is the app in front, and each open and activation is appended to a log
 * that tests read back as copies. Opening a link or an application checks a stored error. With
 * none, the call is logged and reported as success; with one, it is not logged and the error is
 * reported.
 */
#include "platform/sim/SimWorkspace.hpp"

namespace vz {

void SimWorkspace::openURL(const std::string& url, OpenCompletion done) {
    std::optional<std::string> error;
    {
        std::lock_guard lock(mutex_);
        error = openURLError_;
        if (!error) {
            openedURLs_.push_back(url);
        }
    }
    // The completion runs after the lock is released, on the caller's thread, so it may call back
    // into this object without deadlocking; an empty completion is skipped.
    if (done) {
        done(error ? Expected<void, std::string>(unexpected(*error))
                   : Expected<void, std::string>());
    }
}

std::optional<std::string> SimWorkspace::applicationPath(const std::string& bundleID) const {
    std::lock_guard lock(mutex_);
    const auto found = installed_.find(bundleID);
    if (found == installed_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void SimWorkspace::openApplication(const std::string& path, OpenCompletion done) {
    std::optional<std::string> error;
    {
        std::lock_guard lock(mutex_);
        error = openApplicationError_;
        if (!error) {
            openedApplications_.push_back(path);
        }
    }
    if (done) {
        done(error ? Expected<void, std::string>(unexpected(*error))
                   : Expected<void, std::string>());
    }
}

std::optional<std::int32_t> SimWorkspace::frontmostApplicationPID() const {
    std::lock_guard lock(mutex_);
    return frontmost_;
}

void SimWorkspace::activate(std::int32_t pid) {
    std::lock_guard lock(mutex_);
    // Unlike setFrontmost, an activation is also logged, so tests can tell set-up state from what
    // the code asked for.
    activations_.push_back(pid);
    frontmost_ = pid;
}

void SimWorkspace::install(const std::string& bundleID, const std::string& path) {
    std::lock_guard lock(mutex_);
    installed_[bundleID] = path;
}

void SimWorkspace::setFrontmost(std::optional<std::int32_t> pid) {
    std::lock_guard lock(mutex_);
    frontmost_ = pid;
}

void SimWorkspace::setOpenURLFails(bool fails) {
    // true stores an error with no text, which still makes the completion receive an unexpected
    // value; false clears the error.
    setOpenURLError(fails ? std::optional<std::string>("") : std::nullopt);
}

void SimWorkspace::setOpenURLError(std::optional<std::string> error) {
    std::lock_guard lock(mutex_);
    openURLError_ = std::move(error);
}

void SimWorkspace::setOpenApplicationError(std::optional<std::string> error) {
    std::lock_guard lock(mutex_);
    openApplicationError_ = std::move(error);
}

std::vector<std::string> SimWorkspace::openedURLs() const {
    std::lock_guard lock(mutex_);
    return openedURLs_;
}

std::vector<std::string> SimWorkspace::openedApplications() const {
    std::lock_guard lock(mutex_);
    return openedApplications_;
}

std::vector<std::int32_t> SimWorkspace::activations() const {
    std::lock_guard lock(mutex_);
    return activations_;
}

}  // namespace vz
